#include "engine/forms/loader/formset_updates.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/variables/var_cache.h"
#include "engine/core/variables/var_defaults.h"
#include "engine/forms/ifr/formset_parser.h"
#include "engine/forms/ifr/table_builder.h"
#include "engine/forms/loader/hii_packages.h"
#include "engine/forms/loader/loader.h"
#include "engine/forms/questions/link_targets.h"
#include "engine/forms/questions/refresh_events.h"
#include "engine/forms/tables.h"
#include "engine/front_end.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/list_variables.h"

namespace {

std::array<VarCacheList*, 3> CacheLists() {
  VarCache& cache = EngineVarCache();
  return {&cache.VarCacheCurrent, &cache.VarCacheStdDefaults, &cache.VarCacheMfgDefaults};
}

std::vector<PageRecord*> PagesOf(EFI_HII_HANDLE handle) {
  std::vector<PageRecord*> pages;
  for (PageRecord& page : EngineForms().PageTable) {
    if (page.page_id != kRootPageId && page.handle == handle) pages.push_back(&page);
  }
  return pages;
}

// Reads the handle's variables that have no value yet: the new ones, and those that it has taken
// over from a formset that is gone.
void LoadNewVariables(EFI_HII_HANDLE handle, size_t previous_count) {
  const std::deque<VariableRecord>& variables = EngineForms().VariableTable;
  for (VarIndex index = 0; index < variables.size(); ++index) {
    const bool taken_over = variables[index].handle == handle &&
                            index < EngineVarCache().VarCacheCurrent.size() &&
                            EngineVarCache().VarCacheCurrent[index].empty();
    if (index < previous_count && !taken_over) continue;
    const Bytes value = VarReadByIndex(index);
    for (VarCacheList* list : CacheLists()) {
      if (index < list->size() &&
          (list == &EngineVarCache().VarCacheCurrent || index >= previous_count)) {
        (*list)[index] = value;
      }
    }
  }
}

// A replacement may bring further questions without storage, which start at their defaults.
void ExtendTemporaryValues(const FormSetPackage& package) {
  if (!package.temporary_variable) return;
  const VarIndex index = *package.temporary_variable;
  const ByteView initial = EngineForms().VariableTable[index].initial_value;
  for (VarCacheList* list : CacheLists()) {
    const size_t known = index < list->size() ? (*list)[index].size() : initial.size();
    if (known < initial.size()) VarCacheWrite(*list, index, known, initial.subspan(known));
  }
}

void ReselectPage() {
  const std::optional<ShownForm> shown =
      std::exchange(EngineForms().form_to_reselect, std::nullopt);
  if (!shown) return;
  for (const PageRecord* page : PagesOf(shown->handle)) {
    if (page->form_id == shown->form_id) return AdvancedModeShowPage(page->page_id);
  }
  AdvancedModeShowPage(EngineForms().DynamicPageParentId);
}

void CloseUpdate() {
  FormsEngine& forms = EngineForms();
  forms.FormSetUpdateHandle = nullptr;
  for (PageRecord& page : forms.PageTable) page.withdrawn = false;
}

// The driver may come back under another handle, and then takes these stores again. That may be
// for another device, which must not get this one's values.
void UnbindVariables(EFI_HII_HANDLE handle) {
  std::deque<VariableRecord>& variables = EngineForms().VariableTable;
  for (VarIndex index = 0; index < variables.size(); ++index) {
    VariableRecord& variable = variables[index];
    if (variable.handle != handle) continue;
    variable.handle = nullptr;
    if (index < EngineVarCache().VarCacheCurrent.size() && !VarIsDirectNvram(index, variable)) {
      EngineVarCache().VarCacheCurrent[index].clear();
    }
  }
}

void FormSetReparse(FormSetPackage& package) {
  FormSetParse(package);
  SetupTablesFinish();
  ExtendTemporaryValues(package);
  GuiPagesRebindFormSet();
}

}  // namespace

void FormSetParse(FormSetPackage& package) {
  package.dynamic = !EFI_ERROR(IfrParseFormSet(package)) && !FormSetIsStatic(package.identity.guid);
}

void PageTableFinish() {
  for (const PageRecord& page : EngineForms().PageTable) {
    for (ControlRecord* control : page.controls) RefResolveTarget(page, *control);
  }
}

void VariableTableFinish() {
  for (VarCacheList* list : CacheLists()) {
    if (!list->empty()) list->resize(EngineForms().VariableTable.size());
  }
}

void SetupTablesFinish() {
  PageTableFinish();
  VariableTableFinish();
}

void DynamicPageCountUpdate() {
  using Variable = DynamicPageCountVariable;
  FormsEngine& forms = EngineForms();
  forms.DynamicPageCount = std::ranges::count_if(
      forms.FormSetPackages, [](const FormSetPackage& package) { return package.dynamic; });
  const Variable value{.count = forms.DynamicPageCount};
  if (!EFI_ERROR(
          WriteVariable(Variable::kName, Variable::kGuid, Variable::kAttributes, AsBytes(value)))) {
    VarCacheRefresh(EngineVarDynamicPageCount);
  }
}

void DynamicFormSetAdd(EFI_HII_HANDLE handle, Bytes bytes) {
  if (FormSetIsLive(handle)) DynamicFormSetRemove(handle);
  if (EngineForms().FormSetUpdateHandle != handle) FormSetUpdateFinish();

  FormSetPackage* package = FormSetPackageFind(handle);
  if (!package) package = &EngineForms().FormSetPackages.emplace_back();
  package->handle = handle;
  if (EFI_ERROR(package->Adopt(std::move(bytes)))) {
    FormSetUpdateFinish();
    return;
  }

  const size_t previous_count = EngineForms().VariableTable.size();
  FormSetReparse(*package);
  CloseUpdate();
  // The count comes first: the list of drivers may be the page that is shown next.
  DynamicPageCountUpdate();
  VarCacheReloadForHandle(handle, previous_count);
}

void DynamicFormSetRemove(EFI_HII_HANDLE handle) {
  if (!FormSetIsLive(handle)) return;
  FormSetUpdateFinish();

  RefreshEventsClose(handle);
  const std::vector<PageRecord*> pages = PagesOf(handle);
  for (PageRecord* page : pages) {
    if (AdvancedModeWithdrawPage(page->page_id))
      EngineForms().form_to_reselect = {handle, page->form_id};
    page->handle = nullptr;
    page->withdrawn = true;
  }
  PagesReleaseControls(pages);
  RootPageWithdrawLinks(handle);

  FormSetPackage& package = *FormSetPackageFind(handle);
  package.ifr = nullptr;
  package.dynamic = false;
  EngineForms().FormSetUpdateHandle = handle;
  DynamicPageCountUpdate();
}

EFI_STATUS FormSetUpdateFinish() {
  if (EngineForms().PageTable.empty()) return EFI_UNSUPPORTED;
  if (!EngineForms().FormSetUpdatePending()) return EFI_SUCCESS;
  const EFI_HII_HANDLE handle = EngineForms().FormSetUpdateHandle;
  CloseUpdate();
  UnbindVariables(handle);
  FormSetPackage& package = *FormSetPackageFind(handle);
  package.temporary_variable.reset();
  package.temporary_slots.clear();
  SetupTablesFinish();
  ReselectPage();
  return EFI_SUCCESS;
}

bool FormSetUpdateHoldsScreen() { return EngineForms().form_to_reselect.has_value(); }

void FormSetUpdateAbandon() {
  EngineForms().FormSetUpdateHandle = nullptr;
  EngineForms().form_to_reselect.reset();
}

void VarCacheReloadForHandle(EFI_HII_HANDLE handle, size_t previous_count) {
  LoadNewVariables(handle, previous_count);
  for (PageRecord* page : PagesOf(handle)) {
    if (page->Has(kPageDynamic) && page->parent_page_id == kRootPageId) {
      page->parent_page_id = EngineForms().DynamicPageParentId;
    }
    AdvancedModeBuildPages(page->page_id, page->page_id + 1);
    PageApplyControlDefaults(page->page_id, previous_count);
  }
  ReselectPage();
}
