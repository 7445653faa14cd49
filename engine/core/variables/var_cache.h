// While setup runs, edits go into a cache of all engine variables. Saving writes the cache back,
// discarding rebuilds it from storage, and loading defaults copies a default list into it.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/variables/engine_variables.h"
#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

struct VariableRecord;

// A copy of one variable's value; empty when it has none.
using VarCacheEntry = Bytes;

// One entry for each engine variable; empty while the list does not exist.
using VarCacheList = std::vector<VarCacheEntry>;

struct VarCache {
  VarCacheList VarCacheCurrent;
  VarCacheList VarCacheMfgDefaults;
  VarCacheList VarCacheStdDefaults;

  // What storage held when it was last read. Asking every driver for its values is slow.
  VarCacheList start_up_copy;
  // One read of every variable that nothing has written since.
  VarCacheList stored_read;

  // The language as it was stored when the defaults were built; a discard goes back to it.
  std::string EngineLanguageCopy;

  // The variables whose damage the log has told of (VarReportDamaged).
  std::vector<std::u16string> reported_damaged;

  // What the edits of the values have done.
  bool SettingsModifiedFlag = false;  // A setting has been changed in the cache.
  bool ResetRequiredFlag = false;     // Leaving setup must reset the machine.
  bool KeepResetFlag = false;         // A discard must not withdraw that reset.
};

// The driver's one cache. The forms engine, the boot manager, the hook table's defaults and both
// browsers read and change the same values, mostly from calls that carry no context of their own.
VarCache& EngineVarCache();

// Storage.

// The stored value of a variable; empty when it cannot be read.
Bytes VarReadByIndex(VarIndex index);

// Stores a value and reloads the variable's cache entry. `data` may be that entry.
[[nodiscard]] EFI_STATUS VarWriteByIndex(VarIndex index, ByteView data);

// Cached values.

// Reads `size` bytes of the current value, or of the standard default. What lies beyond the value
// reads as zero, and so does everything on failure. The language reads as its u16 index.
EFI_STATUS VarCacheGetValue(VarIndex index, size_t offset, size_t size, void* value,
                            bool from_defaults = false);

template <typename T>
  requires std::is_trivially_copyable_v<T>
T VarCacheGet(VarIndex index, size_t offset = 0) {
  T value{};
  VarCacheGetValue(index, offset, sizeof value, &value);
  return value;
}

// Changes the current value as a question does: a language index becomes its code and is stored at
// once, and a position of an order list rearranges the whole list. A change to a setting runs
// HOOK_VALUE_CHANGED and sets SettingsModifiedFlag.
EFI_STATUS VarCacheSetValue(VarIndex index, size_t offset, size_t size, const void* value);

template <typename T>
  requires std::is_trivially_copyable_v<T>
EFI_STATUS VarCacheSet(VarIndex index, size_t offset, const T& value) {
  return VarCacheSetValue(index, offset, sizeof value, &value);
}

// The same conversion and cache write, with nothing stored and nobody told.
EFI_STATUS VarCacheSetValueQuiet(VarIndex index, size_t offset, size_t size, const void* value);

// Reads or writes raw bytes of any list. An entry without a value is loaded by a read, and grows
// under a write.
enum class VarAccess { kRead = 0, kWrite = 1 };
EFI_STATUS VarCacheAccess(VarAccess mode, VarCacheList& list, VarIndex index, size_t offset,
                          size_t size, void* buffer);
EFI_STATUS VarCacheWrite(VarCacheList& list, VarIndex index, size_t offset, ByteView data);

// The first `size` bytes of the current value; all of it when `size` is 0 or too large.
Bytes VarCacheGetCopy(VarIndex index, size_t size = 0);

// The current value, or the stored one when the cache has none.
Bytes VarGetCachedOrStored(VarIndex index);

// Building the lists.

// Replaces an entry by the stored value, unless that cannot be read.
void VarCacheEntryReload(VarCacheEntry& entry, VarIndex index);

// Reloads one entry of the current cache, building the cache first when there is none.
void VarCacheRefresh(VarIndex index);

// Makes a list of what storage held at start-up.
[[nodiscard]] EFI_STATUS VarCacheBuildList(VarCacheList& list);

// Drops the start-up copy, so that the next list is built from storage. The current cache stays.
void VarCacheFreeList();

// Every variable just as VarReadByIndex gave it. The next list is built from this one read instead
// of asking every driver once more, unless a variable is written before.
[[nodiscard]] const VarCacheList& VarReadAllStored();
// A variable has been written: the read above no longer says what storage holds.
void VarForgetStoredRead();

// Rebuilds the current cache, taking values that storage lacks from `fill`.
[[nodiscard]] EFI_STATUS VarCacheLoad(const VarCacheList* fill = nullptr);

// Frees the current cache and the start-up copy.
void VarCacheRelease();

// The variable whose varstore id is kResetPendingVarStoreId, or null.
VariableRecord* VarFindStoreIdF017(VarIndex* index);
