// Reading and changing cached values.
#include "engine/core/variables/var_cache.h"

#include <algorithm>

#include "engine/core/boot/order_edit.h"
#include "engine/core/engine_state.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/post/language_list.h"
#include "engine/forms/tables.h"
#include "engine/forms/text_mode/application.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace {

VarCache the_cache;

struct VarRange {
  VarIndex first;
  VarIndex last;
};

// Counters, selections and the like: changing them leaves nothing to save.
constexpr VarRange kHousekeepingVariables[] = {{4, 4}, {9, 15}, {17, 20}, {22, 22}, {24, 30}};

// The ranges include both ends: 15 and 17 are housekeeping, while 16 lies between two ranges and
// counts as a setting.
bool IsSetting(VarIndex index) {
  return std::none_of(std::begin(kHousekeepingVariables), std::end(kHousekeepingVariables),
                      [&](VarRange range) { return index >= range.first && index <= range.last; });
}

// The variables that a question edits by a 16-bit choice rather than byte for byte.
bool IsSpecial(VarIndex index) {
  return index == EngineVarLanguage || index == EngineVarBootOrder ||
         index == EngineVarDriverOrder || index == EngineVarLegacyDevOrder;
}

// The whole new value of a special variable; nothing for a choice that does not exist.
std::optional<Bytes> VarPrepareSpecialValue(VarIndex index, size_t offset, ByteView value) {
  // A value of one byte is read as that byte; of a longer one only the first two bytes count.
  const auto choice =
      static_cast<uint16_t>(ByteReader(value).Unsigned(std::min(value.size(), sizeof(uint16_t))));
  switch (index) {
    case EngineVarBootOrder:
      return BootOrderSetEntry(choice, offset);
    case EngineVarDriverOrder:
      return DriverOrderSetEntry(choice, offset);
    case EngineVarLegacyDevOrder:
      return BbsOrderSetEntry(choice, offset);
    default:
      // With three languages the choices are 0 to 2; a choice of 3 gives nothing, and the caller
      // reports an invalid parameter.
      if (choice >= EnginePost().LanguageList.size()) return std::nullopt;
      return ByteWriter().Asciiz(EnginePost().LanguageList[choice].code).Take();
  }
}

// A code that the list lacks counts as its first language.
uint16_t LanguageIndexOf(ByteView value) {
  // The code ends at the first zero byte, or with the value if it has none, so both forms compare
  // equal.
  const std::string code(value.begin(), std::find(value.begin(), value.end(), 0));
  for (size_t i = 0; i < EnginePost().LanguageList.size(); ++i) {
    if (EnginePost().LanguageList[i].code == code) return static_cast<uint16_t>(i);
  }
  return 0;
}

// A list grows with the variable table.
VarCacheEntry& EntryOf(VarCacheList& list, VarIndex index) {
  // Callers check the index against the variable table first; otherwise the resize would not reach
  // it. The resize may move the entries, so references taken earlier do not survive it.
  if (index >= list.size()) list.resize(EngineForms().VariableTable.size());
  return list[index];
}

// The value of an entry, which is loaded when it has none; empty when it cannot be.
ByteView LoadedValue(VarCacheList& list, VarIndex index) {
  if (index >= EngineForms().VariableTable.size()) return {};
  if (EntryOf(list, index).empty()) {
    // Read into a local first and look the entry up again, so that no reference into the list is
    // held across the read.
    Bytes stored = VarReadByIndex(index);
    EntryOf(list, index) = std::move(stored);
  }
  return list[index];
}

EFI_STATUS CopyPadded(ByteView value, size_t offset, size_t size, void* buffer) {
  if (!buffer || size == 0) return EFI_INVALID_PARAMETER;
  // An offset past the end leaves nothing to copy, and the buffer stays zero. A value of 3 bytes
  // read at offset 2 for 4 bytes gives its last byte and three zeros, and still succeeds: only an
  // empty value is a failure.
  const ByteView rest = value.subspan(std::min(offset, value.size()));
  std::memset(buffer, 0, size);
  std::copy_n(rest.begin(), std::min(size, rest.size()), static_cast<uint8_t*>(buffer));
  return value.empty() ? EFI_INVALID_PARAMETER : EFI_SUCCESS;
}

}  // namespace

EFI_STATUS VarCacheWrite(VarCacheList& list, VarIndex index, size_t offset, ByteView data) {
  // The range check keeps offset plus size from wrapping around, which the sum below relies on.
  if (index >= EngineForms().VariableTable.size() || data.empty() ||
      !RangeFits(offset, data.size(), SIZE_MAX)) {
    return EFI_INVALID_PARAMETER;
  }
  const Bytes copy = ToBytes(data);  // It may lie in the entry that is about to grow.
  VarCacheEntry& entry = EntryOf(list, index);
  // An entry grows but never shrinks: 2 bytes at offset 6 turn an entry of 4 bytes into one of 8,
  // while 2 bytes at offset 0 leave its length alone.
  if (!TryResize(entry, std::max(entry.size(), offset + copy.size()))) return EFI_INVALID_PARAMETER;
  std::copy(copy.begin(), copy.end(), entry.begin() + offset);
  return EFI_SUCCESS;
}

EFI_STATUS VarCacheAccess(VarAccess mode, VarCacheList& list, VarIndex index, size_t offset,
                          size_t size, void* buffer) {
  if (!buffer) return EFI_INVALID_PARAMETER;
  if (mode == VarAccess::kRead) return CopyPadded(LoadedValue(list, index), offset, size, buffer);
  return VarCacheWrite(list, index, offset, {static_cast<const uint8_t*>(buffer), size});
}

EFI_STATUS VarCacheGetValue(VarIndex index, size_t offset, size_t size, void* value,
                            bool from_defaults) {
  VarCache& cache = EngineVarCache();
  VarCacheList& chosen = from_defaults || cache.VarCacheCurrent.empty() ? cache.VarCacheStdDefaults
                                                                        : cache.VarCacheCurrent;
  // An empty list means that it does not exist, so the value is loaded into this local one instead
  // of filling a real list with blanks. It must outlive `cached`, which points into it.
  VarCacheList stored;  // Stands in while neither list exists.
  const ByteView cached = LoadedValue(chosen.empty() ? stored : chosen, index);
  // The cache holds the language as text, but questions want its index, so the offset is ignored
  // here. An empty language takes the plain path and fails with zeros.
  if (index != EngineVarLanguage || cached.empty()) return CopyPadded(cached, offset, size, value);
  return CopyPadded(AsBytes(LanguageIndexOf(cached)), 0, size, value);
}

EFI_STATUS VarCacheSetValueQuiet(VarIndex index, size_t offset, size_t size, const void* value) {
  if (index >= EngineForms().VariableTable.size() || !value || size == 0)
    return EFI_INVALID_PARAMETER;
  const Bytes data = ToBytes({static_cast<const uint8_t*>(value), size});
  // Without this an edit would create a list in which only the edited variable has a value, and
  // which would then pass for a complete cache.
  if (EngineVarCache().VarCacheCurrent.empty()) RETURN_IF_ERROR(VarCacheLoad());
  if (!IsSpecial(index))
    return VarCacheWrite(EngineVarCache().VarCacheCurrent, index, offset, data);

  std::optional<Bytes> converted = VarPrepareSpecialValue(index, offset, data);
  if (!converted) return EFI_INVALID_PARAMETER;
  // The entry is replaced rather than overwritten, since VarCacheWrite would leave the tail of a
  // longer language code behind a shorter one.
  EntryOf(EngineVarCache().VarCacheCurrent, index) = std::move(*converted);
  return EFI_SUCCESS;
}

EFI_STATUS VarCacheSetValue(VarIndex index, size_t offset, size_t size, const void* value) {
  RETURN_IF_ERROR(VarCacheSetValueQuiet(index, offset, size, value));
  EFI_STATUS status = EFI_SUCCESS;
  if (index == EngineVarLanguage) {
    if (EngineForms().CurrentApplication)
      ApplicationRequestRedraw(*EngineForms().CurrentApplication);
    // A failed store does not undo the cached choice; the status is handed back at the end.
    status = VarWriteByIndex(index, EngineVarCache().VarCacheCurrent[index]);
  }
  if (IsSetting(index)) {
    // The hook runs before the flag is set, so it still sees the flag as it was before this
    // change. Old and new values are not compared: writing the same value again counts as a
    // change.
    HookRun(HOOK_VALUE_CHANGED);
    EngineVarCache().SettingsModifiedFlag = true;
  }
  return status;
}

// Loads nothing: an entry without a value gives an empty result. The copy stays valid when the
// list is rebuilt.
Bytes VarCacheGetCopy(VarIndex index, size_t size) {
  if (index >= EngineVarCache().VarCacheCurrent.size()) return {};
  const ByteView value = EngineVarCache().VarCacheCurrent[index];
  return ToBytes(size == 0 ? value : value.first(std::min(size, value.size())));
}

// A value read from storage here is not put into the cache, unlike one read through
// VarCacheGetValue.
Bytes VarGetCachedOrStored(VarIndex index) {
  Bytes value = VarCacheGetCopy(index);
  return value.empty() ? VarReadByIndex(index) : value;
}

VarCache& EngineVarCache() { return the_cache; }
