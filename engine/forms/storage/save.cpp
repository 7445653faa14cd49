#include "engine/forms/storage/save.h"

#include <map>

#include "engine/core/boot/order_save.h"
#include "engine/core/engine_state.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/lib/events.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/loader/loader.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/conditions.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/storage/config_access.h"
#include "engine/forms/tables.h"
#include "platform/uefi/variables.h"

namespace {

using QuestionsByVariable = std::map<VarIndex, std::vector<const ControlRecord*>>;

// A store whose driver is gone, or that no formset ever declared, has nowhere to go.
bool HasStorage(VarIndex index) {
  const VariableRecord& variable = EngineForms().VariableTable[index];
  if (variable.Has(kVariableNeverWritten)) return false;
  return VarIsDirectNvram(index, variable) || FormSetIsLive(variable.handle);
}

// Every variable is written, edited or not, and some always refuse. That loses nothing while the
// value is still the stored one or, where none can be read, the blank or the default that stood in
// for it.
bool IsUnedited(VarIndex index, const Bytes& value) {
  const Bytes stored = VarReadByIndex(index);
  if (!stored.empty()) return value == stored;
  const VarCacheList& defaults = EngineVarCache().VarCacheStdDefaults;
  Bytes standard = index < defaults.size() ? defaults[index] : Bytes();
  standard.resize(value.size());
  return value == standard || value == Bytes(value.size());
}

EFI_STATUS SaveVariable(VarIndex index) {
  if (index == EngineVarBootOrder) return BootSaveBootOrder();
  if (index == EngineVarDriverOrder) return DriverSaveDriverOrder();
  if (index == EngineVarLegacyDevOrder) return BbsSaveLegacyDevOrder();

  const Bytes value = VarCacheGetCopy(index);
  if (value.empty() || !HasStorage(index)) return EFI_SUCCESS;
  const EFI_STATUS status = VarWriteByIndex(index, value);
  return EFI_ERROR(status) && !IsUnedited(index, value) ? status : EFI_SUCCESS;
}

// The pages that one walk has reached. Each walk has its own, so none needs emptying.
class VisitedPages {
 public:
  explicit VisitedPages(size_t page_count) : visited_(page_count) {}

  bool PageVisitedContains(PageId page_id) const {
    return page_id < visited_.size() && visited_[page_id];
  }
  void PageVisitedAdd(PageId page_id) {
    if (page_id < visited_.size()) visited_[page_id] = true;
  }

 private:
  std::vector<bool> visited_;
};

// The questions of a page and of all pages that its links lead to, each page visited once.
EFI_STATUS CollectPageTree(PageId start, QuestionsByVariable* questions) {
  size_t count = 0;
  RETURN_IF_ERROR(PageGetControlCount(start, &count));
  if (!EngineForms().PageTable[start].IsLive()) return EFI_NOT_FOUND;

  // A link to a form that does not exist leads to the root page, and so to everything.
  VisitedPages visited(EngineForms().PageTable.size());
  visited.PageVisitedAdd(kRootPageId);
  visited.PageVisitedAdd(start);
  for (std::vector<PageId> waiting = {start}; !waiting.empty();) {
    const PageRecord& page = EngineForms().PageTable[waiting.back()];
    waiting.pop_back();
    for (const ControlRecord* control : page.controls) {
      const PageId target = control->target_page_id;
      if (control->IsLink() && control->opcode && PageFind(target) &&
          !visited.PageVisitedContains(target)) {
        visited.PageVisitedAdd(target);
        waiting.push_back(target);
      }
      if (ControlGetStorageWidth(*control) != 0 && !VarHasEditedForm(control->variable)) {
        (*questions)[control->variable].push_back(control);
      }
    }
  }
  return EFI_SUCCESS;
}

// The question's bytes in a stored variable; empty when the variable is too short for them.
MutableByteView PlaceOf(const ControlRecord& question, Bytes& stored) {
  const size_t offset = IfrGetVarOffset(question);
  const size_t width = ControlGetStorageWidth(question);
  if (!RangeFits(offset, width, stored.size())) return {};
  return MutableByteView(stored).subspan(offset, width);
}

// Unlike VarWriteByIndex() this leaves the cache alone, which holds other pages' edits too.
EFI_STATUS StoreVariable(VarIndex index, ByteView value) {
  const VariableRecord& variable = EngineForms().VariableTable[index];
  if (!VarIsDirectNvram(index, variable)) return VarWriteViaConfig(variable, value);
  const uint32_t attributes = variable.attributes != 0 ? variable.attributes : kNonVolatileRuntime;
  return WriteVariable(variable.name.c_str(), variable.guid, attributes, value);
}

}  // namespace

bool VarHasEditedForm(uint32_t index) {
  return index == EngineVarLanguage || index == EngineVarBootOrder ||
         index == EngineVarLegacyDevOrder || index == EngineVarDriverOrder;
}

EFI_STATUS SaveAllSetupVariables() {
  if (FormsCheckNoSubmitIf()) return EFI_ABORTED;
  SignalEventByGuid(SaveBeginEventGuid);
  if (VarIndex index = 0; EngineVarCache().ResetRequiredFlag && VarFindStoreIdF017(&index)) {
    VarCacheSet<uint16_t>(index, 0, 1);
  }

  EFI_STATUS result = EFI_SUCCESS;
  for (VarIndex index = 0; index < EngineForms().VariableTable.size(); ++index) {
    const EFI_STATUS status = SaveVariable(index);
    if (!EFI_ERROR(result)) result = status;
  }

  HookRun(HOOK_BOOT_OPTIONS_SAVED);
  SignalEventByGuid(SaveEndEventGuid);
  return result;
}

// A variable is written once, with all the tree's values: its driver may judge them together.
EFI_STATUS PageTreeSaveValues(PageId page_id) {
  QuestionsByVariable tree;
  RETURN_IF_ERROR(CollectPageTree(page_id, &tree));
  EFI_STATUS result = EFI_SUCCESS;
  for (const auto& [index, questions] : tree) {
    Bytes stored = HasStorage(index) ? VarReadByIndex(index) : Bytes();
    if (stored.empty()) continue;
    for (const ControlRecord* question : questions) {
      const MutableByteView place = PlaceOf(*question, stored);
      const std::optional<Bytes> value = ControlGetValue(*question);
      if (value && !place.empty()) std::copy(value->begin(), value->end(), place.begin());
    }
    const EFI_STATUS status = StoreVariable(index, stored);
    if (!EFI_ERROR(result)) result = status;
  }
  return result;
}

EFI_STATUS PageTreeReloadValues(PageId page_id) {
  QuestionsByVariable tree;
  RETURN_IF_ERROR(CollectPageTree(page_id, &tree));
  for (const auto& [index, questions] : tree) {
    Bytes stored = VarReadByIndex(index);
    for (const ControlRecord* question : questions) {
      const ByteView place = PlaceOf(*question, stored);
      if (place.empty() || !ControlGetValue(*question)) continue;
      RETURN_IF_ERROR(VarCacheWrite(EngineVarCache().VarCacheCurrent, index,
                                    IfrGetVarOffset(*question), place));
    }
  }
  return EFI_SUCCESS;
}
