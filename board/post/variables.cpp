#include "board/post/variables.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/base/byte_writer.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"

namespace board {
namespace {

constexpr std::string_view kLanguages[] = {"en-US", "fr-FR", "zh-cht", "chs",  "ja-JP",
                                           "de-DE", "es-ES", "ru-RU",  "ko-KR"};

// At every start the stock firmware replaces a language that it does not know, so the board keeps
// a copy of the last choice.
constexpr char16_t kLanguageName[] = u"PlatformLang";
constexpr char16_t kKeptLanguageName[] = u"BoardLanguage";
constexpr EFI_GUID kKeptLanguageGuid = "9B2F6C41-7D58-4A3E-B190-6E4C85D2A7F3"_guid;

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
  if (!shadow) {
    RETURN_IF_ERROR(stock.SetVariable(name, guid, attributes, size, data));
    if (*guid != kGlobalVariableGuid || std::u16string_view(name) != kLanguageName)
      return EFI_SUCCESS;
    return stock.SetVariable(kKeptLanguageName, &kKeptLanguageGuid, kNonVolatileBoot, size, data);
  }
  if (size != 0 && !data) return EFI_INVALID_PARAMETER;
  shadow->value = ToBytes({static_cast<const uint8_t*>(data), size});
  return EFI_SUCCESS;
}

void UseVariableServices(decltype(&GetVariable) get, decltype(&SetVariable) set) {
  LibRuntimeServices->GetVariable = get;
  LibRuntimeServices->SetVariable = set;
  RenewTableCrc(LibRuntimeServices->Hdr);
}

bool IsOffered(const std::optional<Bytes>& code) {
  return std::ranges::any_of(kLanguages,
                             [&code](auto language) { return code == TextValue(language); });
}

// The languages that the stock firmware itself knows, past the board's shadow when there is one.
std::string StockLanguageCodes() {
  const auto get = stock.GetVariable ? stock.GetVariable : LibRuntimeServices->GetVariable;
  constexpr char16_t kCodesName[] = u"PlatformLangCodes";
  size_t size = 0;
  if (get(kCodesName, &kGlobalVariableGuid, nullptr, &size, nullptr) != EFI_BUFFER_TOO_SMALL)
    return {};
  std::string codes(size, '\0');
  if (EFI_ERROR(get(kCodesName, &kGlobalVariableGuid, nullptr, &size, codes.data()))) return {};
  codes.resize(std::min(size, codes.find('\0')));
  return codes;
}

bool StockKnows(const Bytes& code) {
  const std::string codes = StockLanguageCodes();
  for (std::string_view rest = codes; !rest.empty();) {
    const std::string_view known = rest.substr(0, rest.find(';'));
    if (code == TextValue(known)) return true;
    rest.remove_prefix(std::min(known.size() + 1, rest.size()));
  }
  return false;
}

// The stock firmware puts its own default in place of a language that it does not know before the
// board starts, and its default is one of ours. So a kept choice that the stock firmware does not
// know wins over whatever stands in PlatformLang; one that it knows was left alone, and a
// different PlatformLang was chosen since, by whoever could write it while the board was away.
EFI_STATUS SettleLanguage() {
  const std::optional<Bytes> current = ReadVariable(kLanguageName, kGlobalVariableGuid);
  const std::optional<Bytes> kept = ReadVariable(kKeptLanguageName, kKeptLanguageGuid);
  // Only a value that is there is offered.
  // NOLINTBEGIN(bugprone-unchecked-optional-access)
  if (IsOffered(kept) && current != kept && (!IsOffered(current) || !StockKnows(*kept)))
    return WriteVariable(kLanguageName, kGlobalVariableGuid, kNonVolatileRuntime, *kept);
  // NOLINTEND(bugprone-unchecked-optional-access)
  if (IsOffered(current)) return EFI_SUCCESS;
  return WriteVariable(kLanguageName, kGlobalVariableGuid, kNonVolatileRuntime,
                       TextValue(kLanguages[0]));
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
  if (LibRuntimeServices->GetVariable == GetVariable) return EFI_ALREADY_STARTED;
  shadows = {{u"PlatformLangCodes", LanguageCodes()},
             {u"OsIndicationsSupported", {}},
             {u"BootOptionSupport", {}}};
  stock = *LibRuntimeServices;
  // The board's code is gone once an operating system has taken the memory.
  RETURN_IF_ERROR(exit_boot_services.CreateInGroup(EFI_EVENT_GROUP_EXIT_BOOT_SERVICES, [] {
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
