// Building the current cache from storage.
#include <algorithm>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_options.h"
#include "engine/core/engine_state.h"
#include "engine/core/variables/damaged_variables.h"
#include "engine/core/variables/nvar_store.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/tables.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/legacy_dev_order.h"
#include "platform/vendor/list_variables.h"

namespace {

// A driver that does not answer still gets a value of the size that its forms declare.
Bytes OrBlank(VarIndex index, Bytes value) {
  const VariableRecord& variable = EngineForms().VariableTable[index];
  if (value.empty() && !VarIsDirectNvram(index, variable)) value.resize(variable.size);
  return value;
}

void MarkDisabledOptions(Bytes& order, BootOptionRecord* (*find)(uint16_t), uint16_t marker) {
  for (size_t at = 0; const auto number = LoadAs<uint16_t>(order, at); at += sizeof marker) {
    const BootOptionRecord* option = find(*number);
    if (option && !option->IsActive() && !option->IsHidden()) {
      std::memcpy(&order[at], &marker, sizeof marker);
    }
  }
}

// Whatever follows a damaged group stays as it is.
void MarkDisabledDevices(Bytes& order) {
  ByteWriter marked;
  LegacyDevOrderGroups groups(order);
  if (groups.damaged) {
    VarReportDamaged(kLegacyDevOrderName, "a group runs past its end, so it is left as it is");
  }
  for (LegacyDevOrderGroup& group : groups.groups) {
    for (uint16_t& entry : group.entries) {
      if (!LegacyDevOrderGroup::IsEnabled(entry)) entry = EngineBootManager().BootDisabledMarker;
    }
    group.AppendTo(marked);
  }
  std::copy_n(marked.View().begin(), marked.Size(), order.begin());
}

// The forms edit the three orders with a marker in every disabled position.
void ApplyEditedForms(VarCacheList& list) {
  const BootManager& boot = EngineBootManager();
  if (EngineVarBootOrder < list.size()) {
    MarkDisabledOptions(list[EngineVarBootOrder], BootFindOption, boot.BootDisabledMarker);
  }
  if (EngineVarDriverOrder < list.size()) {
    MarkDisabledOptions(list[EngineVarDriverOrder], DriverFindOption, boot.DriverDisabledMarker);
  }
  if (EngineVarLegacyDevOrder < list.size()) MarkDisabledDevices(list[EngineVarLegacyDevOrder]);
}

// The board's own variables come with a standard default, and only their owner writes them: a
// stored value of another size than its forms declare was written by someone else, or lost its
// end, and none of its fields can be trusted. The default stands in for it.
// The password variable is left out: an older firmware stored a shorter one, which the start-up
// completes with the passwords that it holds.
void ReplaceDamaged(VarIndex index, Bytes& value, const NvarStore& defaults) {
  const VariableRecord& variable = EngineForms().VariableTable[index];
  if (index == EngineVarPassword || variable.size == 0 || value.size() == variable.size ||
      !VarIsDirectNvram(index, variable)) {
    return;
  }
  const std::optional<NvarRecord> head = NvarFind(variable.name, variable.guid, defaults);
  if (!head) return;
  VarReportDamaged(variable.name, value.empty()
                                      ? "empty, so the standard defaults stand in"
                                      : "of the wrong size, so the standard defaults stand in");
  const ByteView standard = NvarGetData(*head, defaults);
  value.assign(variable.size, 0);
  std::copy_n(standard.begin(), std::min(standard.size(), value.size()), value.begin());
  // Stored at once, so that the next start, and the board's drivers before it, find it sound.
  const uint32_t attributes = variable.attributes ? variable.attributes : kNonVolatileRuntime;
  (void)WriteVariable(variable.name.c_str(), variable.guid, attributes, value);
}

}  // namespace

void VarCacheEntryReload(VarCacheEntry& entry, VarIndex index) {
  Bytes stored = VarReadByIndex(index);
  if (!stored.empty()) entry = std::move(stored);
}

void VarCacheRefresh(VarIndex index) {
  if (index >= EngineForms().VariableTable.size()) return;
  VarCacheList& current = EngineVarCache().VarCacheCurrent;
  if (current.empty() && EFI_ERROR(VarCacheLoad())) return;
  if (index >= current.size()) current.resize(EngineForms().VariableTable.size());
  VarCacheEntryReload(current[index], index);
}

EFI_STATUS VarCacheBuildList(VarCacheList& list) {
  if (EngineForms().VariableTable.empty()) return EFI_NOT_READY;
  VarCache& cache = EngineVarCache();
  if (cache.start_up_copy.size() != EngineForms().VariableTable.size() ||
      EnginePost().PostState <= POST_STATE_ENTER_SETUP) {
    VarCacheList stored = cache.stored_read.size() == EngineForms().VariableTable.size()
                              ? std::move(cache.stored_read)
                              : VarReadAllStored();
    cache.stored_read.clear();
    for (VarIndex index = 0; index < stored.size(); ++index) {
      stored[index] = OrBlank(index, std::move(stored[index]));
    }
    cache.start_up_copy = std::move(stored);
  }
  list = cache.start_up_copy;

  // Drivers' formsets come and go at any time.
  if (EngineVarDynamicPageCount < list.size()) {
    VarCacheEntryReload(list[EngineVarDynamicPageCount], EngineVarDynamicPageCount);
  }
  return EFI_SUCCESS;
}

void VarCacheFreeList() {
  EngineVarCache().start_up_copy = VarCacheList();
  VarForgetStoredRead();
}

const VarCacheList& VarReadAllStored() {
  const Bytes image = ReadVariable(kStdDefaultsName, kDefaultImagesGuid).value_or(Bytes());
  const NvarStore defaults = NvarStoreInit(image);
  VarCacheList stored;
  stored.reserve(EngineForms().VariableTable.size());
  for (VarIndex index = 0; index < EngineForms().VariableTable.size(); ++index) {
    ReplaceDamaged(index, stored.emplace_back(VarReadByIndex(index)), defaults);
  }
  VarCacheList& stored_read = EngineVarCache().stored_read;
  stored_read = std::move(stored);
  return stored_read;
}

void VarForgetStoredRead() { EngineVarCache().stored_read = VarCacheList(); }

EFI_STATUS VarCacheLoad(const VarCacheList* fill) {
  if (!EngineVarCache().VarCacheCurrent.empty()) {
    // What storage holds is still what the last read found, unless something was written since:
    // the defaults have just been built from that read, and the cache is built from it too.
    VarCacheList stored = std::move(EngineVarCache().stored_read);
    VarCacheRelease();
    EngineVarCache().stored_read = std::move(stored);
  }
  VarCacheList list;
  RETURN_IF_ERROR(VarCacheBuildList(list));
  for (size_t index = 0; fill && index < std::min(list.size(), fill->size()); ++index) {
    if (list[index].empty()) list[index] = (*fill)[index];
  }
  ApplyEditedForms(list);
  EngineVarCache().VarCacheCurrent = std::move(list);
  return EFI_SUCCESS;
}

void VarCacheRelease() {
  EngineVarCache().VarCacheCurrent = VarCacheList();
  VarCacheFreeList();
}
