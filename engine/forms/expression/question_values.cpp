#include "engine/forms/expression/question_values.h"

#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/tables.h"

namespace {

// An ordered list is no number.
ExprStackEntry NumberOf(const ControlRecord* question) {
  const bool has_number = question && IfrGetStorageWidth(question->opcode) != 0;
  return ExprStackEntry::Uint64(has_number ? ControlGetNumber(*question) : 0);
}

// The question that a check belongs to: the nearest control before it that is not itself a check.
const ControlRecord* OwnerOfCheck(PageId page_id, const IfrOp* check) {
  const PageRecord* page = PageFind(page_id);
  if (!page) return nullptr;
  const ControlRecord* owner = nullptr;
  for (const ControlRecord* control : page->controls) {
    if (!control->IsCheck()) owner = control;
    if (control->IsCheck() && control->condition == check) return owner;
  }
  return nullptr;
}

}  // namespace

EFI_STATUS ExprGetQuestionValue(uint16_t question_id, PageId page_id, ExprStackEntry* value) {
  const PageRecord* page = PageFind(page_id);
  if (!page || !page->IsLive()) return EFI_NOT_FOUND;
  *value = NumberOf(FormSetFindQuestion(page_id, question_id));
  return EFI_SUCCESS;
}

EFI_STATUS ExprGetThisValue(const ControlRecord& context, const IfrOp* active_check,
                            ExprStackEntry* value) {
  const ControlRecord* question =
      active_check ? OwnerOfCheck(context.page_id, active_check) : &context;
  if (!question) return EFI_UNSUPPORTED;
  if (!active_check || question->type != ControlType::kString) {
    *value = NumberOf(question);
    return EFI_SUCCESS;
  }

  std::u16string text = StoredText(ControlGetValue(*question).value_or(Bytes()));
  if (text.empty()) return EFI_NOT_STARTED;
  *value = ExprStackEntry::String(std::move(text));
  return EFI_SUCCESS;
}

EFI_STATUS ExprSetQuestionValue(const ControlRecord& question, const ExprStackEntry& value) {
  const Bytes bytes = value.ToStorage(ControlGetStorageWidth(question));
  return ControlGetValue(question) == bytes ? EFI_SUCCESS : ControlSetValue(question, bytes);
}
