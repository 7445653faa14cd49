#include "board/post/variables.h"

#include <algorithm>
#include <string_view>

#include "platform/base/byte_writer.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"

namespace board {
namespace {

constexpr std::string_view kLanguages[] = {"en-US", "fr-FR", "zh-cht", "chs",  "ja-JP",
                                           "de-DE", "es-ES", "ru-RU",  "ko-KR"};

Bytes TextValue(std::string_view text) { return ByteWriter().Asciiz(text).Take(); }

Bytes LanguageCodes() {
  std::string codes;
  for (const std::string_view language : kLanguages)
    codes.append(codes.empty() ? "" : ";").append(language);
  return TextValue(codes);
}

struct Shadow {
  std::u16string_view name;
  Bytes value;  // Empty while the variable does not exist.
};

std::vector<Shadow> shadows;
EFI_RUNTIME_SERVICES stock;
ScopedEvent exit_boot_services;

Shadow* FindShadow(const char16_t* name, const EFI_GUID* guid) {
  if (!name || !guid || *guid != kGlobalVariableGuid) return nullptr;
  const auto shadow = std::ranges::find(shadows, std::u16string_view(name), &Shadow::name);
  return shadow != shadows.end() ? &*shadow : nullptr;
}

EFI_STATUS GetVariable(const char16_t* name, const EFI_GUID* guid, uint32_t* attributes,
                       size_t* size, void* data) {
  const Shadow* shadow = FindShadow(name, guid);
  if (!shadow || !size) return stock.GetVariable(name, guid, attributes, size, data);
  if (shadow->value.empty()) return EFI_NOT_FOUND;
  if (attributes) *attributes = kVolatileRuntime;
  if (std::exchange(*size, shadow->value.size()) < shadow->value.size())
    return EFI_BUFFER_TOO_SMALL;
  if (!data) return EFI_INVALID_PARAMETER;
  std::ranges::copy(shadow->value, static_cast<uint8_t*>(data));
  return EFI_SUCCESS;
}

EFI_STATUS SetVariable(const char16_t* name, const EFI_GUID* guid, uint32_t attributes, size_t size,
                       const void* data) {
  Shadow* shadow = FindShadow(name, guid);
  if (!shadow) return stock.SetVariable(name, guid, attributes, size, data);
  if (size != 0 && !data) return EFI_INVALID_PARAMETER;
  shadow->value = ToBytes({static_cast<const uint8_t*>(data), size});
  return EFI_SUCCESS;
}

void UseVariableServices(decltype(&GetVariable) get, decltype(&SetVariable) set) {
  gRT->GetVariable = get;
  gRT->SetVariable = set;
  RenewTableCrc(gRT->Hdr);
}

EFI_STATUS SettleLanguage() {
  constexpr char16_t kName[] = u"PlatformLang";
  const std::optional<Bytes> current = ReadVariable(kName, kGlobalVariableGuid);
  for (const std::string_view language : kLanguages) {
    if (current == TextValue(language)) return EFI_SUCCESS;
  }
  return WriteVariable(kName, kGlobalVariableGuid, kNonVolatileRuntime, TextValue(kLanguages[0]));
}

EFI_STATUS DescribeOptionalItems() {
  SiBoardItemControlVariable items = {};
  if (ReadVariable(items.kName, items.kGuid)) return EFI_SUCCESS;
  items.boot_menu_hot_key = 1;
  items.post_key_hint = 1;
  items.show_drive_master_password = 1;
  items.internet_update = 1;
  return WriteVariable(items.kName, items.kGuid, items.kAttributes, AsBytes(items));
}

}  // namespace

EFI_STATUS InstallShadowedVariables() {
  if (gRT->GetVariable == GetVariable) return EFI_ALREADY_STARTED;
  shadows = {{u"PlatformLangCodes", LanguageCodes()},
             {u"OsIndicationsSupported", {}},
             {u"BootOptionSupport", {}}};
  stock = *gRT;
  // The board's code is gone once an operating system has taken the memory.
  RETURN_IF_ERROR(exit_boot_services.CreateInGroup(kEventGroupExitBootServices, [] {
    UseVariableServices(stock.GetVariable, stock.SetVariable);
  }));
  UseVariableServices(GetVariable, SetVariable);
  return EFI_SUCCESS;
}

EFI_STATUS InstallBoardVariables() {
  RETURN_IF_ERROR(SettleLanguage());
  return DescribeOptionalItems();
}

}  // namespace board
