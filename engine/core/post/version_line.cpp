#include "engine/core/post/version_line.h"

#include <algorithm>
#include <string_view>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/print.h"
#include "engine/core/post/language_list.h"
#include "engine/core/post/post_state.h"
#include "engine/core/setup_data/setup_data.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/post_platform.h"

namespace {

constexpr std::string_view kBuiltInRecord = "2.17.1246.2019";

// The line prints its numbers in hexadecimal, so their digits are read that way too.
uint16_t ReadDigits(std::string_view digits) {
  uint16_t value = 0;
  for (const char digit : digits) value = static_cast<uint16_t>(value * 16 + (digit - '0'));
  return value;
}

void FormatFromRecord(std::u16string& text, std::string_view record) {
  text = LibFormat(text, ReadDigits(record.substr(0, 1)), ReadDigits(record.substr(2, 2)),
                   ReadDigits(record.substr(5, 4)), ReadDigits(record.substr(10, 4)));
}

}  // namespace

EFI_STATUS FormatVersionString(std::u16string& text) {
  auto* build = LocateProtocol<BuildInfoProtocol>();
  if (!build) return EFI_NOT_FOUND;
  const char* record = nullptr;
  RETURN_IF_ERROR(build->GetRecord(build, BuildInfoProtocol::kVersionRecord, &record));
  if (!record) return EFI_NOT_FOUND;
  // The record is read by position, so a short one leaves the line to the built-in numbers.
  const char* end = record + kBuiltInRecord.size();
  if (std::find(record, end, '\0') != end) return EFI_INVALID_PARAMETER;
  FormatFromRecord(text, {record, kBuiltInRecord.size()});
  return EFI_SUCCESS;
}

void FormatBuiltInVersionString(std::u16string& text) { FormatFromRecord(text, kBuiltInRecord); }

void PatchVersionStringsAllLangs() {
  const StringId id = CompiledSetupData().screen.version_line;
  for (const LanguageRecord& language : EnginePost().LanguageList) {
    auto line = HiiGetStringById(kEnginePackage, id, language.code);
    if (!line) return;
    if (EFI_ERROR(FormatVersionString(*line))) FormatBuiltInVersionString(*line);
    HiiSetStringForLanguage(kEnginePackage, id, language.code, *line);
  }
}
