#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "tests/fake/faults.h"
#include "tests/fake/hii_database.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

using Protocol = EFI_HII_STRING_PROTOCOL;

enum StringBlock : uint8_t {
  kEnd = 0x00,
  kUcs2 = 0x14,
  kDuplicate = 0x20,
  kSkip2 = 0x21,
  kSkip1 = 0x22,
};

constexpr size_t kLanguageWindowSize = 32;
constexpr size_t kLanguageOffset = 46;
constexpr StringId kLanguageNameId = 1;

LanguageStrings* FindLanguage(RegisteredList& list, std::string_view language) {
  for (LanguageStrings& own : list.languages) {
    if (own.Primary() == language) return &own;
  }
  return nullptr;
}

StringId HighestId(const RegisteredList& list) {
  StringId highest = 0;
  for (const LanguageStrings& own : list.languages) {
    if (!own.strings.empty()) highest = std::max(highest, own.strings.rbegin()->first);
  }
  return highest;
}

EFI_STATUS NewString(Protocol*, EFI_HII_HANDLE handle, StringId* id, const char* language,
                     const char16_t*, const char16_t* text, const void*) {
  if (!id || !language || !text) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(Enter(Call::kSetString));
  RegisteredList* list = FindList(handle);
  if (!list) return EFI_NOT_FOUND;
  if (!FindLanguage(*list, language)) list->languages.push_back({language, {}});
  *id = HighestId(*list) + 1;
  FindLanguage(*list, language)->strings[*id] = text;
  return EFI_SUCCESS;
}

EFI_STATUS SetString(Protocol*, EFI_HII_HANDLE handle, StringId id, const char* language,
                     const char16_t* text, const void*) {
  if (id == 0 || !language || !text) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(Enter(Call::kSetString));
  RegisteredList* list = FindList(handle);
  if (!list || !FindLanguage(*list, language) || id > HighestId(*list)) return EFI_NOT_FOUND;
  FindLanguage(*list, language)->strings[id] = text;
  return EFI_SUCCESS;
}

EFI_STATUS GetString(Protocol*, const char* language, EFI_HII_HANDLE handle, StringId id,
                     char16_t* text, size_t* size, void**) {
  if (id == 0 || !language || !size || (!text && *size != 0)) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(Enter(Call::kGetString));
  RegisteredList* list = FindList(handle);
  if (!list) return EFI_NOT_FOUND;
  const LanguageStrings* wanted = FindLanguage(*list, language);
  if (wanted && wanted->strings.contains(id)) {
    return CopyOut(ByteWriter().Utf16z(wanted->strings.at(id)).View(), size, text);
  }
  const bool elsewhere = std::any_of(list->languages.begin(), list->languages.end(),
                                     [&](const auto& own) { return own.strings.contains(id); });
  return elsewhere ? EFI_INVALID_LANGUAGE : EFI_NOT_FOUND;
}

EFI_STATUS GetLanguages(Protocol*, EFI_HII_HANDLE handle, char* languages, size_t* size) {
  RETURN_IF_ERROR(Enter(Call::kGetLanguages));
  const RegisteredList* list = FindList(handle);
  if (!list || list->languages.empty()) return EFI_NOT_FOUND;
  std::string all;
  for (const LanguageStrings& own : list->languages) all += own.languages + ';';
  all.back() = '\0';
  return CopyOut(AsBytes(all), size, languages);
}

constexpr Protocol kProtocol = {
    NewString, GetString, SetString, GetLanguages,
    [](Protocol*, EFI_HII_HANDLE, const char*, char*, size_t*) { return EFI_UNSUPPORTED; }};

}  // namespace

LanguageStrings ParseStringPackage(ByteView package) {
  ByteReader in(package);
  in.Skip(sizeof(EFI_HII_PACKAGE_HEADER) + sizeof(uint32_t));
  const uint32_t first_block = in.U32();
  in.Seek(kLanguageOffset);
  LanguageStrings result = {in.Asciiz(), {}};
  in.Seek(first_block);
  StringId id = 1;
  while (const uint8_t block = in.U8()) {
    if (block == kUcs2) {
      result.strings[id++] = in.Utf16z();
    } else if (block == kDuplicate) {
      result.strings[id++] = result.strings[in.U16()];
    } else if (block == kSkip1 || block == kSkip2) {
      id += block == kSkip1 ? in.U8() : in.U16();
    } else {
      Fatal("a kind of string block that the fake does not know");
    }
  }
  if (!in.Ok()) Fatal("a string package without its end");
  return result;
}

Bytes StringPackage(std::string_view language, const StringTable& strings) {
  ByteWriter blocks;
  StringId next = 1;
  for (const auto& [id, text] : strings) {
    if (id > next) blocks.U8(kSkip2).U16(id - next);
    blocks.U8(kUcs2).Utf16z(text);
    next = id + 1;
  }
  blocks.U8(kEnd);

  const size_t header_size = kLanguageOffset + language.size() + 1;
  ByteWriter out;
  out.U24(header_size + blocks.Size())
      .U8(EFI_HII_PACKAGE_STRINGS)
      .U32(header_size)
      .U32(header_size);
  out.Fill(kLanguageWindowSize).U16(kLanguageNameId).Asciiz(language);
  return out.Append(blocks.View()).Take();
}

void InstallHiiStrings() { Publish(nullptr, Protocol::kGuid, &kProtocol); }

}  // namespace fake
