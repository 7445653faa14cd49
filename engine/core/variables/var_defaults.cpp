/*
 * Builds the two default lists that loading defaults later draws on. Both start as one read of
 * storage, take the defaults that the questions declare and are then overlaid by a stored image
 * each, so a later layer wins wherever it has data. At boot the orders are replaced afterwards by
 * the platform's own, and the stored language is noted for a discard to restore. The steps work on
 * the lists in the shared cache object and rely on entries having the same index as the variable
 * table.
 */
#include "engine/core/variables/var_defaults.h"

#include <algorithm>

#include "engine/core/boot/legacy_bios.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/lib/device_paths.h"
#include "engine/core/variables/nvar_store.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/tables.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/legacy_dev_order.h"
#include "platform/vendor/post_variables.h"

namespace {

constexpr size_t kNoVarOffset = 0xFFFF;

// The questions of these variables hold a choice, not the variable's own bytes.
bool IsEditedByChoice(VarIndex index) {
  return index == EngineVarLanguage || index == EngineVarBootOrder ||
         index == EngineVarLegacyDevOrder;
}

// Lays the values of a store image over a list.
void ApplyDefaultImage(const char16_t* name, VarCacheList& list) {
  const Bytes image = ReadVariable(name, kDefaultImagesGuid).value_or(Bytes());
  const NvarStore store = NvarStoreInit(image);
  for (VarIndex index = 0; index < list.size(); ++index) {
    const auto head = NvarFind(EngineForms().VariableTable[index].name,
                               EngineForms().VariableTable[index].guid, store);
    if (!head) continue;
    Bytes value = ToBytes(NvarGetData(*head, store));
    // The leading password fields keep the bytes already in the list, which come from storage
    // because password questions take no defaults. The image supplies only what follows them.
    if (index == EngineVarPassword) {
      const size_t kept = std::min({kPasswordFieldsSize, list[index].size(), value.size()});
      std::copy_n(list[index].begin(), kept, value.begin());
    }
    // A value shorter than the entry covers only its start: 6 bytes over an entry of 8 leave the
    // last two as they were.
    VarCacheWrite(list, index, 0, value);
  }
}

// The manufacturing entry is emptied, and so is the standard one when no default order was read.
// CopyDefault finds no bytes in an empty entry and leaves the current order alone.
void SetDefaultOrder(VarIndex index, Bytes standard) {
  if (index >= EngineVarCache().VarCacheStdDefaults.size()) return;
  EngineVarCache().VarCacheMfgDefaults[index].clear();
  EngineVarCache().VarCacheStdDefaults[index] = std::move(standard);
}

// USB sticks and fixed disks are two groups of the same type.
bool StartsWithUsbDevice(const LegacyDevOrderGroup& group, const BbsInfo& bbs) {
  if (group.entries.empty()) return false;
  // The first entry decides for the whole group. An index beyond the device table counts as not
  // USB.
  const size_t device = LegacyDevOrderGroup::IndexOf(group.entries.front());
  return device < bbs.devices.size() && DevicePathIsUsb(bbs.devices[device].DeviceHandle);
}

// Two hard disk groups match only if both or neither start with a USB device; for other types the
// type alone decides.
bool IsSameGroup(const LegacyDevOrderGroup& a, const LegacyDevOrderGroup& b, const BbsInfo& bbs) {
  return a.type == b.type && (a.type != static_cast<uint32_t>(BbsDeviceType::kHardDisk) ||
                              StartsWithUsbDevice(a, bbs) == StartsWithUsbDevice(b, bbs));
}

}  // namespace

bool ControlTakesDefaults(const ControlRecord& control) {
  if (!control.opcode || !control.opcode->IsQuestion()) return false;
  // Variable 0 also stands for none.
  const bool has_store = control.variable != EngineVarSetup ||
                         control.opcode->As<EFI_IFR_QUESTION>().Question.VarStoreId != 0;
  return has_store && IfrGetVarOffset(control) != kNoVarOffset &&
         control.type != ControlType::kPassword;
}

void PageApplyControlDefaults(uint32_t page_id, VarIndex first) {
  const PageRecord* page = PageFind(page_id);
  if (!page || !page->IsLive()) return;
  for (const ControlRecord* control : page->controls) {
    const VarIndex index = control->variable;
    // Raw default bytes would overwrite the text of the language or the entries of an order, so
    // those variables are passed over.
    if (index < first || IsEditedByChoice(index) || !ControlTakesDefaults(*control)) continue;
    const size_t offset = IfrGetVarOffset(*control);
    // A question without a default brings no data, which VarCacheWrite refuses, so the value from
    // storage stays in the list.
    VarCacheWrite(EngineVarCache().VarCacheMfgDefaults, index, offset,
                  control->defaults.manufacturing);
    VarCacheWrite(EngineVarCache().VarCacheStdDefaults, index, offset, control->defaults.standard);
  }
}

EFI_STATUS VarBuildDefaultLists() {
  if (EngineForms().VariableTable.empty()) return EFI_NOT_READY;
  // This is a copy: the read itself stays in the cache object, where the next VarCacheBuildList
  // can pick it up.
  VarCacheList stored = VarReadAllStored();
  EngineVarCache().VarCacheMfgDefaults = stored;
  EngineVarCache().VarCacheStdDefaults = std::move(stored);

  for (uint32_t page = 0; page < EngineForms().PageTable.size(); ++page)
    PageApplyControlDefaults(page, 0);
  ApplyDefaultImage(kStdDefaultsName, EngineVarCache().VarCacheStdDefaults);
  ApplyDefaultImage(kMfgDefaultsName, EngineVarCache().VarCacheMfgDefaults);
  return EFI_SUCCESS;
}

EFI_STATUS VarLoadBootDefaults() {
  // A failure does not end the function. While the lists do not exist, SetDefaultOrder does
  // nothing, but the language is still noted and the hook still runs.
  const EFI_STATUS status = VarBuildDefaultLists();

  const Bytes language = VarReadByIndex(EngineVarLanguage);
  EngineVarCache().EngineLanguageCopy.assign(language.begin(),
                                             std::find(language.begin(), language.end(), 0));

  const auto read = [](const char16_t* name, const EFI_GUID& guid) {
    return ReadVariable(name, guid).value_or(Bytes());
  };
  // The orders come after the build, because the images may have filled these entries too.
  SetDefaultOrder(EngineVarBootOrder, read(kDefaultBootOrderName, kDefaultBootOrderGuid));
  SetDefaultOrder(EngineVarDriverOrder, read(kDefaultDriverOrderName, kDefaultDriverOrderGuid));
  SetDefaultOrder(
      EngineVarLegacyDevOrder,
      LegacyDevOrderMergeDefault(read(kDefaultLegacyDevOrderName, kDefaultLegacyDevOrderGuid)));
  HookRun(HOOK_DEFAULTS_BUILT);
  return status;
}

Bytes LegacyDevOrderMergeDefault(ByteView defaults) {
  if (defaults.empty()) return {};
  const std::optional<BbsInfo> bbs = BbsGetInfo();
  const Bytes current = ReadVariable(kLegacyDevOrderName, kLegacyDevicesGuid).value_or(Bytes());
  const LegacyDevOrderGroups candidates(defaults);
  // Without comparable orders the result is empty, and the variable then has no default order.
  if (!bbs || current.size() != defaults.size() || candidates.damaged) return {};

  ByteWriter merged;
  // The current order gives the sequence of the groups and the default gives their entries:
  // current groups A, B and default groups B, A result in the default's A followed by its B.
  for (const LegacyDevOrderGroup& group : LegacyDevOrderGroups(current).groups) {
    const auto match = std::find_if(
        candidates.groups.begin(), candidates.groups.end(),
        [&](const LegacyDevOrderGroup& candidate) { return IsSameGroup(group, candidate, *bbs); });
    if (match != candidates.groups.end()) match->AppendTo(merged);
  }
  // A group without a counterpart is dropped, which makes the result too short. If 8 of 20 bytes
  // are missing this way, the 12 that remain are discarded and the current order is returned
  // unchanged.
  return merged.Size() == current.size() ? merged.Take() : current;
}
