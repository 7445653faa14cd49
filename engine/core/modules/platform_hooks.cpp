// Small members of the hooks through which other firmware modules follow the power-on flow,
// setup and the boot. Each does nothing when its module is absent.

#include <algorithm>

#include "engine/core/boot/launch.h"
#include "engine/core/lib/device_paths.h"
#include "engine/core/lib/events.h"
#include "engine/core/modules/cached_variable.h"
#include "engine/core/modules/module_hooks.h"
#include "engine/core/variables/damaged_variables.h"
#include "engine/core/variables/var_cache.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/protocols/file_system.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/module_protocols.h"
#include "platform/vendor/setup_service.h"
#include "platform/vendor/setup_variable.h"

namespace {

constexpr EFI_GUID kConInReadyGroup = "1BB13967-8B24-411B-9828-18D285A9CC4D"_guid;
constexpr EFI_GUID kUpdateCountGuid = "81C76078-BFDE-4368-9790-570914C01A65"_guid;
constexpr EFI_GUID kPcrBitmapGuid = "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid;
constexpr uint32_t kUpdateCountAttributes = kNonVolatileRuntime;

// Extended CMOS.
constexpr uint16_t kExtCmosIndexPort = 0x72;
constexpr uint16_t kExtCmosDataPort = 0x73;
constexpr uint8_t kExtCmosFlagsRegister = 0x84;
constexpr uint8_t kPreserveSettingsFlag = 1 << 1;

// The TPM's interface registers read all ones when no TPM answers.
constexpr uint64_t kTpmInterface = 0xFED40000;
constexpr uint8_t kNoTpm = 0xFF;
// Bytes of the TPM setup policy.
constexpr size_t kPolicyDeviceType = 23;
constexpr size_t kPolicyActiveBanks = 24;

// ATA.
constexpr size_t kIdentifySataCapabilities = 76;
constexpr size_t kIdentifySataFeatures = 78;
constexpr size_t kIdentifySecurity = 128;
constexpr uint16_t kIdentifyWordAbsent = 0xFFFF;  // A drive that does not report the word.
constexpr uint16_t kSoftwareSettingsPreservation = 1 << 6;
constexpr uint16_t kSecurityEnabled = 1 << 1;
constexpr uint16_t kSecurityLocked = 1 << 2;
// SET FEATURES, disable a SATA feature: software settings preservation.
constexpr uint8_t kSetFeatures = 0xEF;
constexpr uint8_t kDisableSataFeature = 0x90;
constexpr uint8_t kSettingsPreservationFeature = 6;
constexpr AtaBusProtocol::Command kDisablePreservation = {
    .command = kSetFeatures,
    .features = kDisableSataFeature,
    .sector_count = kSettingsPreservationFeature};

constexpr char16_t kLoaderFile[] = u"\\Boot\\bootmgfw.efi";

void SignalConInReady() {
  EFI_EVENT event = nullptr;
  if (EFI_ERROR(LibBootServices->CreateEventEx(
          EVT_NOTIFY_SIGNAL, TPL_CALLBACK, [](EFI_EVENT, void*) {}, nullptr, &kConInReadyGroup,
          &event))) {
    return;
  }
  LibBootServices->SignalEvent(event);
  LibBootServices->CloseEvent(event);
}

void OnConsoleInput(EFI_EVENT event, void*) {
  if (!LocateProtocol<EFI_SIMPLE_TEXT_INPUT_PROTOCOL>()) return;
  LibBootServices->CloseEvent(event);
  EngineModuleHooks().console_wait = nullptr;
  SignalConInReady();
}

bool IsFixedDisk(EFI_HANDLE volume) {
  const auto* block = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(volume);
  return block && block->Media && !block->Media->RemovableMedia;
}

bool HasFile(EFI_HANDLE volume, const std::u16string& path) {
  auto* file_system = HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(volume);
  EFI_FILE_PROTOCOL* root = nullptr;
  if (!file_system || EFI_ERROR(file_system->OpenVolume(file_system, &root))) return false;
  const FilePtr root_owner(root);
  EFI_FILE_PROTOCOL* file = nullptr;
  if (EFI_ERROR(root->Open(root, &file, path.c_str(), EFI_FILE_MODE_READ, 0))) return false;
  file->Close(file);
  return true;
}

}  // namespace

void ConInReadySignal() {
  if (LibSystemTable->ConIn) return SignalConInReady();
  if (EngineModuleHooks().console_wait) return;
  void* registration = nullptr;
  if (EFI_ERROR(LibBootServices->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnConsoleInput,
                                             nullptr, &EngineModuleHooks().console_wait)) ||
      EFI_ERROR(LibBootServices->RegisterProtocolNotify(&EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid,
                                                        EngineModuleHooks().console_wait,
                                                        &registration))) {
    EngineModuleHooks().console_wait = nullptr;
  }
}

void PendingResetPerform() {
  auto* pending = LocateProtocol<PendingResetProtocol>();
  if (!pending || !pending->data || pending->data[0] == 0) return;
  pending->data[0] = 0;
  LibRuntimeServices->ResetSystem(static_cast<EFI_RESET_TYPE>(pending->data[1]), EFI_SUCCESS, 0,
                                  nullptr);
  hw::Halt();
}

void PostKeyModuleNotify() {
  if (auto* module = LocateProtocol<PostKeyModuleProtocol>()) module->CheckKeys(0);
}

void OsLoaderSetupNotify() {
  if (auto* loader = LocateProtocol<OsLoaderProtocol>()) loader->SetupEntered();
}

void BootPrepareNotify() {
  if (auto* notify = LocateProtocol<BootNotifyProtocol>()) notify->BeforeBoot();
}

void BootReturnNotify() {
  if (auto* notify = LocateProtocol<BootNotifyProtocol>()) notify->AfterBoot();
}

void UpdateCountVarIncrement() {
  const uint32_t count =
      ReadVariableExact<uint32_t>(u"SetUpdateCountVar", kUpdateCountGuid).value_or(0) + 1;
  (void)WriteVariable(u"SetUpdateCountVar", kUpdateCountGuid, kUpdateCountAttributes,
                      AsBytes(count));
}

void ExtCmosFlagClear() {
  hw::Out8(kExtCmosIndexPort, kExtCmosFlagsRegister);
  const uint8_t flags = hw::In8(kExtCmosDataPort);
  hw::Out8(kExtCmosIndexPort, kExtCmosFlagsRegister);
  hw::Out8(kExtCmosDataPort, flags & ~kPreserveSettingsFlag);
}

// Each byte goes in as an edit of the cache, so that the change counts as one of the user's.
void TpmSetupRefresh() {
  const SetupVariable* setup = CachedVariable<SetupVariable>();
  if (!setup) return;
  const uint8_t absent = setup->tpm_support != 0 && hw::MmioRead8(kTpmInterface) == kNoTpm;
  const auto* policy = LocateProtocol<TpmSetupPolicyProtocol>();
  if (!policy) return;
  const std::optional<Bytes> bitmap = ReadVariable(u"PCRBitmap", kPcrBitmapGuid);
  const uint8_t pcr_flags = bitmap && !bitmap->empty() ? bitmap->front() : 0;

  constexpr std::pair<size_t, size_t> kCopies[] = {
      {20, 19}, {17, 3}, {9, 4}, {16, 8}, {10, 9}, {11, 10}, {12, 11}, {14, 12}, {15, 13}, {19, 14},
  };
  const auto put = [](size_t offset, uint8_t value) {
    (void)VarCacheSetValue(EngineVarSetup, offset, sizeof value, &value);
  };
  for (const auto& [offset, from] : kCopies) put(offset, policy->bytes[from]);
  put(offsetof(SetupVariable, tpm_absent), absent);
  for (size_t bank = 0; bank < kPcrBankCount; ++bank) {
    put(offsetof(SetupVariable, tpm_supported_banks) + bank, pcr_flags & (1u << bank));
  }
  put(offsetof(SetupVariable, tpm_device_type), policy->bytes[kPolicyDeviceType]);
  const uint8_t active = policy->bytes[kPolicyActiveBanks];
  for (size_t bank = 0; bank + 1 < kPcrBankCount; ++bank) {
    put(offsetof(SetupVariable, tpm_active_banks) + bank, active & (1u << bank));
  }
  put(offsetof(SetupVariable, tpm_active_banks) + kPcrBankCount - 1,
      (active >> (kPcrBankCount - 1)) & 1);
}

void AtaDisableSettingsPreservation() {
  for (const EFI_HANDLE handle : LocateHandles(AtaBusProtocol::kGuid)) {
    auto* bus = HandleProtocol<AtaBusProtocol>(handle);
    if (!bus || !bus->devices) continue;
    for (size_t i = 0; i < bus->device_count; ++i) {
      const AtaBusProtocol::Device& device = bus->devices[i];
      const uint16_t* identify = device.identify;
      if (!identify || identify[kIdentifySataCapabilities] == kIdentifyWordAbsent) continue;
      const bool preserves = identify[kIdentifySataFeatures] & kSoftwareSettingsPreservation;
      const uint16_t security = identify[kIdentifySecurity];
      if (!preserves || !(security & kSecurityEnabled) || (security & kSecurityLocked)) continue;
      (void)bus->Execute(bus, device, kDisablePreservation);
    }
  }
}

void OsLoaderRedirect() {
  auto* loader = LocateProtocol<OsLoaderProtocol>();
  OsLoaderProtocol::Redirect redirect = {};
  if (!loader || EFI_ERROR(loader->GetRedirect(&redirect)) || redirect.enabled != 1 ||
      !loader->RedirectWanted()) {
    return;
  }
  const size_t length = std::find(std::begin(redirect.folder), std::end(redirect.folder), u'\0') -
                        std::begin(redirect.folder);
  const std::u16string path = u"EFI\\" + std::u16string(redirect.folder, length) + kLoaderFile;
  for (const EFI_HANDLE volume : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    if (!IsFixedDisk(volume) || !HasFile(volume, path)) continue;
    const Bytes file_path = DevicePathForFile(volume, path);
    EFI_HANDLE image = nullptr;
    if (EFI_ERROR(LibBootServices->LoadImage(true, gImageHandle, AsDevicePath(file_path), nullptr,
                                             0, &image))) {
      continue;
    }
    SignalEventByGuid(BootImageStartEventGuid);
    LibBootServices->StartImage(image, nullptr, nullptr);
  }
}
