// Building the current cache from storage.
#include <algorithm>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_options.h"
#include "engine/core/engine_state.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/tables.h"
#include "platform/vendor/legacy_dev_order.h"

namespace {

// What storage held when it was last read. Asking every driver for its values is slow.
VarCacheList start_up_copy;
// One read of every variable that nothing has written since.
VarCacheList stored_read;

// A driver that does not answer still gets a value of the size that its forms declare.
Bytes OrBlank(VarIndex index, Bytes value) {
  const VariableRecord& variable = VariableTable[index];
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
  for (LegacyDevOrderGroup& group : LegacyDevOrderGroups(order).groups) {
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

}  // namespace

void VarCacheEntryReload(VarCacheEntry& entry, VarIndex index) {
  Bytes stored = VarReadByIndex(index);
  if (!stored.empty()) entry = std::move(stored);
}

void VarCacheRefresh(VarIndex index) {
  if (index >= VariableTable.size()) return;
  if (VarCacheCurrent.empty() && EFI_ERROR(VarCacheLoad())) return;
  if (index >= VarCacheCurrent.size()) VarCacheCurrent.resize(VariableTable.size());
  VarCacheEntryReload(VarCacheCurrent[index], index);
}

EFI_STATUS VarCacheBuildList(VarCacheList& list) {
  if (VariableTable.empty()) return EFI_NOT_READY;
  if (start_up_copy.size() != VariableTable.size() || PostState <= POST_STATE_ENTER_SETUP) {
    VarCacheList stored =
        stored_read.size() == VariableTable.size() ? std::move(stored_read) : VarReadAllStored();
    stored_read.clear();
    for (VarIndex index = 0; index < stored.size(); ++index) {
      stored[index] = OrBlank(index, std::move(stored[index]));
    }
    start_up_copy = std::move(stored);
  }
  list = start_up_copy;

  // Drivers' formsets come and go at any time.
  if (EngineVarDynamicPageCount < list.size()) {
    VarCacheEntryReload(list[EngineVarDynamicPageCount], EngineVarDynamicPageCount);
  }
  return EFI_SUCCESS;
}

void VarCacheFreeList() {
  start_up_copy = VarCacheList();
  VarForgetStoredRead();
}

const VarCacheList& VarReadAllStored() {
  VarCacheList stored;
  for (VarIndex index = 0; index < VariableTable.size(); ++index) {
    stored.push_back(VarReadByIndex(index));
  }
  stored_read = std::move(stored);
  return stored_read;
}

void VarForgetStoredRead() { stored_read = VarCacheList(); }

EFI_STATUS VarCacheLoad(const VarCacheList* fill) {
  if (!VarCacheCurrent.empty()) VarCacheRelease();
  VarCacheList list;
  RETURN_IF_ERROR(VarCacheBuildList(list));
  for (size_t index = 0; fill && index < std::min(list.size(), fill->size()); ++index) {
    if (list[index].empty()) list[index] = (*fill)[index];
  }
  ApplyEditedForms(list);
  VarCacheCurrent = std::move(list);
  return EFI_SUCCESS;
}

void VarCacheRelease() {
  VarCacheCurrent = VarCacheList();
  VarCacheFreeList();
}
