#include "engine/forms/ifr/table_builder.h"

#include <algorithm>

#include "engine/forms/form_strings.h"
#include "engine/forms/tables.h"

namespace {

constexpr size_t kMaxVariables = 299;
constexpr size_t kMaxControlsPerPage = 0xFFFE;

// The text-mode menu leaves a wider gap after this many links.
constexpr size_t kLinksInFirstGroup = 7;

// The blank line of the root page is its first compiled control.
void RootPageAddSeparator(PageRecord& root) {
  if (!root.controls.empty() && !root.controls.front()->IsLink()) {
    root.controls.push_back(root.controls.front());
  }
}

}  // namespace

bool FormSetIsStatic(const EFI_GUID& guid) {
  return std::ranges::count(EngineForms().StaticFormSetGuidList, guid) > 0;
}

void SetupTablesClear() {
  FormsEngine& forms = EngineForms();
  forms.free_controls.clear();
  forms.PageTable.clear();
  forms.ControlTable.clear();
  forms.VariableTable.clear();
  forms.FormSetRecordTable.clear();
  forms.SpecialGuidList.clear();
  forms.StaticFormSetGuidList.clear();
}

uint16_t FormSetRecordAppend(const FormSetRecord& record) {
  std::deque<FormSetRecord>& formsets = EngineForms().FormSetRecordTable;
  formsets.push_back(record);
  return static_cast<uint16_t>(formsets.size() - 1);
}

uint16_t FormSetRecordFindOrAdd(const FormSetRecord& record) {
  const std::deque<FormSetRecord>& formsets = EngineForms().FormSetRecordTable;
  const auto found = std::find(formsets.begin(), formsets.end(), record);
  if (found == formsets.end()) return FormSetRecordAppend(record);
  return static_cast<uint16_t>(found - formsets.begin());
}

uint32_t VariableTableAppend(VariableRecord variable) {
  std::deque<VariableRecord>& variables = EngineForms().VariableTable;
  variables.push_back(std::move(variable));
  if (variables.size() == kMaxVariables + 1) {
    ShowUnrecoverableError(u"Reached KUV Maximum supported variables");
  }
  return static_cast<uint32_t>(variables.size() - 1);
}

PageRecord* PageTableAppend() {
  std::deque<PageRecord>& pages = EngineForms().PageTable;
  if (pages.size() == kNoPage) return nullptr;
  PageRecord& page = pages.emplace_back();
  page.page_id = static_cast<PageId>(pages.size() - 1);
  return &page;
}

PageRecord* PageReuseWithdrawnSlot(const EFI_GUID& formset, uint16_t form_id) {
  for (PageRecord& page : EngineForms().PageTable) {
    if (page.IsLive() || page.page_id == kRootPageId) continue;
    if (page.form_id != form_id || PageFormSetGuid(page) != formset) continue;
    PageOverwriteSlot(page);
    return &page;
  }
  return nullptr;
}

void PageOverwriteSlot(PageRecord& slot) {
  PageRecord* const pages[] = {&slot};
  PagesReleaseControls(pages);
  const PageId page_id = slot.page_id;
  slot = {};
  slot.page_id = page_id;
}

ControlRecord& ControlTableAppend(ControlRecord control) {
  FormsEngine& forms = EngineForms();
  if (forms.free_controls.empty()) return forms.ControlTable.emplace_back(std::move(control));
  ControlRecord& slot = *forms.free_controls.back();
  forms.free_controls.pop_back();
  return slot = std::move(control);
}

ControlRecord& PageAppendEntry(PageRecord& page, ControlRecord control) {
  control.page_id = page.page_id;
  control.key = static_cast<uint16_t>(page.controls.size());
  page.controls.push_back(&ControlTableAppend(std::move(control)));
  if (page.controls.size() == kMaxControlsPerPage) {
    ShowUnrecoverableError(u"Reached KUV Maximum supported Controls");
  }
  return *page.controls.back();
}

void PagesReleaseControls(std::span<PageRecord* const> pages) {
  for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
    std::vector<ControlRecord*>& controls = (*page)->controls;
    for (ControlRecord* control : controls) control->handle = nullptr;
    std::vector<ControlRecord*>& free_controls = EngineForms().free_controls;
    free_controls.insert(free_controls.end(), controls.rbegin(), controls.rend());
    controls.clear();
  }
}

void RootPageAddLink(const PageRecord& target, uint16_t prompt) {
  PageRecord& root = EngineForms().PageTable[kRootPageId];
  ControlRecord* link = nullptr;
  size_t link_count = 0;
  for (ControlRecord* control : root.controls) {
    if (!control->IsLink()) continue;
    ++link_count;
    if (!control->handle && control->target_page_id == target.page_id) link = control;
  }

  if (!link) {
    RootPageAddSeparator(root);
    if (link_count == kLinksInFirstGroup) RootPageAddSeparator(root);
    link = &PageAppendEntry(root, {});
  }
  link->type = ControlType::kLink;
  link->handle = target.handle;
  link->flags = kControlUsable;
  link->target_page_id = target.page_id;
  if (prompt != 0) RootLinkBind(*link, target.handle, prompt, 0);
}

void RootPageWithdrawLinks(EFI_HII_HANDLE handle) {
  for (ControlRecord* control : EngineForms().PageTable[kRootPageId].controls) {
    if (!control->IsLink() || control->handle != handle) continue;
    control->handle = nullptr;
    control->flags &= ~kControlUsable;
  }
}

void RootLinkBind(ControlRecord& link, EFI_HII_HANDLE handle, uint16_t prompt, uint16_t help) {
  EFI_IFR_REF4 ref{};
  ref.Header = {.OpCode = EFI_IFR_REF_OP, .Length = kIfrRefLength, .Scope = false};
  ref.Question.Header = {.Prompt = prompt, .Help = help};
  link.ifr = std::make_shared<const Bytes>(ToBytes(AsBytes(ref).first(kIfrRefLength)));
  link.opcode = IfrOp::At(link.ifr->data());
  link.handle = handle;
  link.prompt = prompt;
  link.help = help;
}
