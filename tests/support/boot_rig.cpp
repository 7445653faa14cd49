#include "tests/support/boot_rig.h"

#include "engine/core/boot/boot_options.h"
#include "engine/core/variables/var_cache.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"
#include "platform/vendor/ui_plugin.h"

// What the plug-in noted belongs to the test that installed it.
BootRig::BootRig() {
  fake::PowerOn();
  messages_.clear();
  granted_level_ = 0;
  prompts_ = 0;
}

void BootRig::Start() {
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
}

void BootRig::StartAndEnumerate() {
  Start();
  ASSERT_EQ(BootEnumerateOptions(), EFI_SUCCESS);
  ASSERT_EQ(VarCacheLoad(), EFI_SUCCESS);
}

Bytes BootRig::PathOf(uint16_t number) {
  return DevicePathAppendFile(fake::PciPath(9), LoadOptionName(u"\\os", number));
}

void BootRig::AddOption(uint16_t number, uint32_t attributes, std::function<EFI_STATUS()> body) {
  StoreOption(LoadOptionName(u"Boot", number),
              {attributes, LoadOptionName(u"OS ", number), PathOf(number), {}});
  fake::AddImage(PathOf(number), [this, body](EFI_HANDLE) {
    booted_.push_back(
        ReadVariableAs<uint16_t>(u"BootCurrent", kGlobalVariableGuid).value_or(UINT16_MAX));
    return body ? body() : EFI_LOAD_ERROR;
  });
}

void BootRig::AddOperatingSystem(uint16_t number) {
  AddOption(number, LOAD_OPTION_ACTIVE, []() -> EFI_STATUS { hw::Halt(); });
}

void BootRig::StoreGlobal(const char16_t* name, ByteView value) {
  ASSERT_EQ(WriteVariable(name, kGlobalVariableGuid, kNonVolatileRuntime, value), EFI_SUCCESS);
}

void BootRig::StoreOption(const std::u16string& name, const LoadOption& option) {
  StoreGlobal(name.c_str(), SerializeLoadOption(option));
}

void BootRig::StoreOrder(const OptionOrder& order, const char16_t* name) {
  StoreGlobal(name, AsBytes(order));
}

void BootRig::StoreTimeout(uint16_t seconds) {
  using Timeout = BootTimeoutVariable;
  ASSERT_EQ(WriteVariable(Timeout::kName, Timeout::kGuid, Timeout::kAttributes, AsBytes(seconds)),
            EFI_SUCCESS);
}

void BootRig::StoreSettings(const ZankuvSetupVariable& settings) {
  ASSERT_EQ(WriteVariable(settings.kName, settings.kGuid, settings.kAttributes, AsBytes(settings)),
            EFI_SUCCESS);
}

void BootRig::InstallPlugin() {
  const auto note = [](const char16_t* title, const char16_t* message, auto...) {
    messages_.push_back(std::u16string(title) + u": " + message);
    return EFI_SUCCESS;
  };
  const auto succeed = [](auto...) { return EFI_SUCCESS; };

  static UiPluginProtocol plugin = {};
  plugin.ShowMessageBox = note;
  plugin.ShowMessageBoxEx = note;
  plugin.ShowTimedNotice = note;
  plugin.Initialize = succeed;
  plugin.ShareData = succeed;
  plugin.CheckPassword = [](UiPluginPrompt, size_t*) {
    ++prompts_;
    return granted_level_;
  };
  ASSERT_EQ(InstallProtocol(&plugin), EFI_SUCCESS);
}
