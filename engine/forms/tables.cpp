#include "engine/forms/tables.h"

#include "engine/core/setup_data/setup_data.h"

namespace {

struct IndexRange {
  size_t first;
  size_t last;
};

// The engine variables that are plain UEFI variables whatever their stores declare.
constexpr IndexRange kDirectVariables[] = {{1, 15}, {22, 25}, {47, 54}};

std::optional<size_t> FindQuestion(const PageRecord& page, uint16_t question_id) {
  for (size_t position = 0; position < page.controls.size(); ++position) {
    const ControlRecord& control = *page.controls[position];
    if (control.question_id == question_id && control.opcode && control.opcode->IsQuestion()) {
      return position;
    }
  }
  return std::nullopt;
}

template <typename Predicate>
std::optional<uint32_t> FindVariable(Predicate matches) {
  const std::deque<VariableRecord>& variables = EngineForms().VariableTable;
  for (uint32_t index = 0; index < variables.size(); ++index) {
    if (matches(variables[index])) return index;
  }
  return std::nullopt;
}

}  // namespace

PageRecord* PageFind(size_t page_id) {
  std::deque<PageRecord>& pages = EngineForms().PageTable;
  return page_id < pages.size() ? &pages[page_id] : nullptr;
}

VariableRecord* VariableFind(size_t index) {
  std::deque<VariableRecord>& variables = EngineForms().VariableTable;
  return index < variables.size() ? &variables[index] : nullptr;
}

const EFI_GUID& PageFormSetGuid(const PageRecord& page) {
  static constexpr EFI_GUID kNone{};
  const std::deque<FormSetRecord>& formsets = EngineForms().FormSetRecordTable;
  return page.formset < formsets.size() ? formsets[page.formset].guid : kNone;
}

EFI_STATUS PageGetControl(PageId page_id, size_t position, ControlRecord** control) {
  size_t count = 0;
  RETURN_IF_ERROR(PageGetControlCount(page_id, &count));
  const PageRecord& page = EngineForms().PageTable[page_id];
  if (!page.IsLive()) return EFI_NOT_FOUND;
  if (position >= count) return EFI_INVALID_PARAMETER;
  *control = page.controls[position];
  return EFI_SUCCESS;
}

EFI_STATUS PageGetControlCount(PageId page_id, size_t* count) {
  if (EngineForms().PageTable.empty()) return EFI_NOT_READY;
  const PageRecord* page = PageFind(page_id);
  if (!page) return EFI_INVALID_PARAMETER;
  *count = page->controls.size();
  return EFI_SUCCESS;
}

PageRecord* PageFindByFormSetGuid(const EFI_GUID& formset) {
  for (PageRecord& page : EngineForms().PageTable) {
    if (page.page_id != kRootPageId && page.IsLive() && PageFormSetGuid(page) == formset) {
      return &page;
    }
  }
  return nullptr;
}

PageRecord* PageFindByFormSetFormId(const EFI_GUID& formset, uint16_t form_id) {
  for (PageRecord& page : EngineForms().PageTable) {
    if (page.IsLive() && page.form_id == form_id && PageFormSetGuid(page) == formset) return &page;
  }
  return nullptr;
}

std::optional<size_t> PageFindControlByQuestionId(PageId page_id, uint16_t question_id) {
  const PageRecord* page = PageFind(page_id);
  return page ? FindQuestion(*page, question_id) : std::nullopt;
}

ControlRecord* FormSetFindQuestion(PageId page_id, uint16_t question_id) {
  const PageRecord* home = PageFind(page_id);
  if (!home || !home->IsLive()) return nullptr;
  if (const auto position = FindQuestion(*home, question_id)) return home->controls[*position];
  for (const PageRecord& page : EngineForms().PageTable) {
    if (page.handle != home->handle || &page == home) continue;
    if (const auto position = FindQuestion(page, question_id)) return page.controls[*position];
  }
  return nullptr;
}

std::optional<uint32_t> VarFindByVarStoreId(uint16_t varstore_id, const ControlRecord& control) {
  return FindVariable([&](const VariableRecord& variable) {
    return control.handle && variable.handle == control.handle &&
           variable.varstore_id == varstore_id;
  });
}

std::optional<uint32_t> VarFindSetupByGuid(const EFI_GUID& guid) {
  return FindVariable([&](const VariableRecord& variable) {
    return variable.guid == guid && (variable.name == u"Setup" || variable.name == u"setup");
  });
}

bool VarIsDirectNvram(size_t index, const VariableRecord& variable) {
  if (variable.Has(kVariableEfiStore)) return true;
  // Another driver's store is not made direct by the number that it happens to get.
  if (index >= CompiledSetupData().variables.size()) return false;
  return std::any_of(
      std::begin(kDirectVariables), std::end(kDirectVariables),
      [index](IndexRange range) { return index >= range.first && index <= range.last; });
}
