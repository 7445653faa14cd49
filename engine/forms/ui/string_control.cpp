#include "engine/forms/ui/string_control.h"

#include <algorithm>

#include "engine/core/hooks/hook_table.h"
#include "engine/core/screen/frame_helpers.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/core/screen/screen_style.h"
#include "engine/forms/dialogs/message_box.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/text_mode/application.h"
#include "engine/forms/ui/cell_text.h"
#include "engine/forms/ui/popup_edit_control.h"
#include "strings/common.h"

const ControlMethods StringControlMethods = {CreateControl<StringControl>};

namespace {

constexpr size_t kFrameMargins = 4;
constexpr size_t kGapAfterPrompt = 1;

}  // namespace

EFI_STATUS StringControl::Initialize(const ControlRecord& record) {
  RETURN_IF_ERROR(ControlBase::Initialize(record));
  colours_ = HookGetColourScheme();
  foreground_ = colours_.unselected_foreground;
  background_ = colours_.unselected_background;
  record_.help = IfrGetHelpId(record.opcode);
  prompt_width_ = EngineTextScreen().CurrentScreenStyle.ValueOffset();
  refresh_.Start(record);
  return EFI_SUCCESS;
}

uint16_t StringControl::GetControlHeight(const FrameLayout& frame) {
  return std::max(WrappedHeight(Prompt(), prompt_width_ - kGapAfterPrompt),
                  WrappedHeight(Value(), CellsLess(frame.width, kFrameMargins + prompt_width_)));
}

std::u16string StringControl::Value() const {
  return StoredText(ControlGetValue(record_).value_or(Bytes()));
}

EFI_STATUS StringControl::OnDraw() {
  const EFI_STATUS condition = DrawCondition();
  RETURN_IF_ERROR(condition);
  uint8_t attribute = Attribute();
  if (has_focus_) attribute = colours_.selected_background | colours_.selected_foreground;
  if (condition == kDrawnGrayedOut) attribute = background_ | kGrayedForeground;

  const size_t value_width = CellsLess(width_, prompt_width_);
  ScreenFillRect(Bounds(), attribute);
  DrawText(column_, prompt_width_ - kGapAfterPrompt, Prompt(), attribute);
  DrawText(column_ + prompt_width_, value_width,
           height_ > 1 ? Value() : Ellipsize(Value(), value_width), attribute);
  return condition;
}

EFI_STATUS StringControl::OnAction(ActionObject& action) {
  if (action.IsTimer()) return Refresh();
  if (record_.Has(kControlReadOnly) || !IsSelectedBy(action)) return EFI_UNSUPPORTED;
  return Edit();
}

EFI_STATUS StringControl::Refresh() {
  const PageObject* page = EngineForms().CurrentApplication
                               ? ApplicationCurrentPage(*EngineForms().CurrentApplication)
                               : nullptr;
  if (page && PageHasActiveControl(*page)) return EFI_UNSUPPORTED;
  return refresh_.Tick() ? ControlRefreshValue(record_) : EFI_UNSUPPORTED;
}

EFI_STATUS StringControl::Edit() {
  const ControlRecord question = record_;  // The form callback may rebuild the page.
  const std::optional<SecretText> text =
      PopupEditRun(Prompt(), IfrGetMaximum(question.opcode), Value());
  if (!text) return EFI_SUCCESS;
  if (text->Length() < IfrGetMinimum(question.opcode)) {
    MessageBoxRun({Str::kError, Str::kInvalidInputRange}, MessageBoxType::kOk);
    return EFI_ABORTED;
  }

  const CallbackValues values = {.CallbackOldValue = CallbackSaveOldValue(question)};
  RETURN_IF_ERROR(Report({.kind = ControlCallbackData::Kind::kValueChange,
                          .variable = question.variable,
                          .offset = IfrGetVarOffset(question),
                          .value = AsBytes(text->Padded())}));
  if (!question.Has(kControlCallback)) return EFI_SUCCESS;
  // A refusal leaves the old value in the cache.
  const EFI_STATUS status =
      ControlInvokeCallback(question, question.question_id, EngineAction::kChanging, values);
  return EFI_ERROR(status) ? EFI_ABORTED : EFI_SUCCESS;
}
