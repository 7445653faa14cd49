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

// The nearest control before a check that is not itself one.
const ControlRecord* OwnerOfCheck(const ControlRecord& check) {
  const PageRecord* page = PageFind(check.page_id);
  if (!page) return nullptr;
  const ControlRecord* owner = nullptr;
  for (const ControlRecord* control : page->controls) {
    if (!control->IsCheck()) owner = control;
    if (control->IsCheck() && control->condition == check.condition) return owner;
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

EFI_STATUS ExprGetThisValue(const ControlRecord& context, ExprStackEntry* value) {
  const ControlRecord* question = context.IsCheck() ? OwnerOfCheck(context) : &context;
  if (!question) return EFI_UNSUPPORTED;
  if (!context.IsCheck() || question->type != ControlType::kString) {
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
