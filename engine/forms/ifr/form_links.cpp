#include "engine/forms/ifr/form_links.h"

#include "engine/forms/tables.h"

namespace {

bool IsLinkWithin(const IfrOp& op, const EFI_GUID& formset) {
  if (op.Code() != EFI_IFR_REF_OP) return false;
  const EFI_GUID target = op.As<EFI_IFR_REF4>().FormSetId;
  return target == EFI_GUID{} || target == formset;
}

// Pages that link to each other can end up as each other's parents.
void BreakCycles(std::span<const FormPage> forms) {
  const PageId first = forms.front().page->page_id;
  std::vector<bool> reaches_first(EngineForms().PageTable.size());
  reaches_first[first] = true;
  for (const FormPage& form : forms) {
    PageId ancestor = form.page->page_id;
    for (size_t steps = 0; !reaches_first[ancestor] && steps < forms.size(); ++steps) {
      ancestor = EngineForms().PageTable[ancestor].parent_page_id;
    }
    if (!reaches_first[ancestor]) form.page->parent_page_id = first;
    reaches_first[form.page->page_id] = true;
  }
}

}  // namespace

FormLinkMap::FormLinkMap(std::span<const FormPage> forms) {
  for (const auto [form, page] : forms) pages_.emplace(page->form_id, page->page_id);
}

FormLinkMap FormSetBuildFormLinks(const EFI_GUID& formset, std::span<const FormPage> forms) {
  FormLinkMap links(forms);
  const PageId first = forms.front().page->page_id;
  for (const auto [form, page] : forms) {
    page->parent_page_id = page->page_id == first ? kRootPageId : first;
  }

  for (const auto [form, page] : forms) {
    for (const IfrOp& op : form->Descendants()) {
      if (!IsLinkWithin(op, formset)) continue;
      const PageId target = links.FormIdToPageId(op.As<EFI_IFR_REF4>().FormId);
      if (target == kRootPageId || target == first || target == page->page_id) continue;
      EngineForms().PageTable[target].parent_page_id = page->page_id;
    }
  }
  BreakCycles(forms);
  return links;
}

PageId FormLinkMap::FormIdToPageId(uint16_t form_id) const {
  const auto found = pages_.find(form_id);
  return found == pages_.end() ? kRootPageId : found->second;
}
