// Lookups in the forms tables that the engine keeps (FormsEngine, engine/forms/forms_engine.h).
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/forms/forms_engine.h"
#include "engine/forms/records.h"

// Null for an id or index beyond the table.
PageRecord* PageFind(size_t page_id);
VariableRecord* VariableFind(size_t index);

const EFI_GUID& PageFormSetGuid(const PageRecord& page);

// EFI_NOT_READY without tables, EFI_NOT_FOUND for a page that is not live, EFI_INVALID_PARAMETER
// for a page or position out of range.
[[nodiscard]] EFI_STATUS PageGetControl(PageId page_id, size_t position, ControlRecord** control);
[[nodiscard]] EFI_STATUS PageGetControlCount(PageId page_id, size_t* count);

// The first live page of a formset, and the live page of one of its forms.
PageRecord* PageFindByFormSetGuid(const EFI_GUID& formset);
PageRecord* PageFindByFormSetFormId(const EFI_GUID& formset, uint16_t form_id);

// The position of a question on a page.
std::optional<size_t> PageFindControlByQuestionId(PageId page_id, uint16_t question_id);

// A question on this page or, failing that, on any other page of the same formset.
ControlRecord* FormSetFindQuestion(PageId page_id, uint16_t question_id);

// The variable behind a varstore id of the control's formset.
std::optional<uint32_t> VarFindByVarStoreId(uint16_t varstore_id, const ControlRecord& control);
// The variable of this GUID that is named "Setup" or "setup".
std::optional<uint32_t> VarFindSetupByGuid(const EFI_GUID& guid);

// Whether a variable is a plain UEFI variable, rather than one that its driver reads and writes.
bool VarIsDirectNvram(size_t index, const VariableRecord& variable);
