#include "engine/forms/text_mode/controls/date_time_control.h"

#include "engine/core/lib/print.h"
#include "engine/core/lib/wide_string.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/ui/cell_text.h"

EFI_STATUS DateTimeControl::SetFocus(bool on) {
  if (!on || !has_focus_) field_ = 0;
  return ControlSetFocusChecked(on);
}

uint16_t DateTimeControl::DateTimeGetHeight(const FrameLayout& frame) const {
  return PromptHeight(Prompt(), frame);
}

EFI_TIME DateTimeControl::Read() const {
  EFI_TIME value;
  DateTimeControlGetValue(record_, &value);
  return value;
}

bool DateTimeControl::Write(const EFI_TIME& value) const {
  return !EFI_ERROR(DateTimeControlSetValue(record_, value));
}

std::u16string DateTimeControl::FieldText(const EFI_TIME& value, size_t field) const {
  return LibFormat(u"%0*d", DigitsOf(field), GetField(value, field));
}

void DateTimeControl::DrawFields(const EFI_TIME& value, std::u16string_view lead,
                                 char16_t separator, uint8_t attribute) const {
  ScreenFillRect(Bounds(), Attribute());
  DrawPrompt(Prompt(), attribute);

  const uint8_t plain = has_focus_ ? Attribute() : attribute;
  size_t column = ValueColumn();
  const auto draw = [&](std::u16string_view text, uint8_t colours) {
    ScreenDrawText(column, row_, colours, text);
    column += StrCells(text);
  };
  draw(u'[' + std::u16string(lead), plain);
  for (size_t field = 0; field < kFieldCount; ++field) {
    const bool edited = has_focus_ && field == field_;
    draw(edited && IsEditing() ? typed_ : FieldText(value, field),
         edited ? EditAttribute() : plain);
    draw(std::u16string(1, field + 1 < kFieldCount ? separator : u']'), plain);
  }
}

EFI_STATUS DateTimeControl::OnAction(ActionObject& action) {
  return Serve(action, Contains(action.mouse));
}

EFI_STATUS DateTimeControl::OnActionInRow(ActionObject& action) {
  return Serve(action, action.mouse.row == row_);
}

EFI_STATUS DateTimeControl::Serve(const ActionObject& action, bool pointer_on_control) {
  if (action.IsTimer()) return Refresh();
  if (!IsEditable() || action.kind == ActionKind::kNone) return EFI_UNSUPPORTED;
  ActionCode code = action.Code();
  if (action.IsMouse() && (code != ActionCode::kSelect || !pointer_on_control)) {
    code = ActionCode::kNone;
  }

  switch (code) {
    case ActionCode::kSelect:
    case ActionCode::kTab:
      if (CommitField()) field_ = (field_ + 1) % kFieldCount;
      return EFI_SUCCESS;
    case ActionCode::kShiftTab:
      if (CommitField()) field_ = (field_ + kFieldCount - 1) % kFieldCount;
      return EFI_SUCCESS;
    case ActionCode::kPlus:
    case ActionCode::kMinus:
      if (CommitField()) Step(code == ActionCode::kPlus);
      return EFI_SUCCESS;
    case ActionCode::kAbort:
      if (!IsEditing()) return EFI_UNSUPPORTED;
      CancelEdit();
      return EFI_SUCCESS;
    case ActionCode::kDigit:
      ShiftIn(action.key.unicode_char);
      return Draw();
    default:
      CommitField();
      return EFI_UNSUPPORTED;
  }
}

// The edit stays open, so that the driver hears of the step with the next commit.
void DateTimeControl::Step(bool up) {
  EFI_TIME value = Read();
  StepField(value, up);
  typed_ = FieldText(value, field_);
  popup_open_ = true;
}

void DateTimeControl::ShiftIn(char16_t digit) {
  if (!IsEditing()) typed_ = FieldText(Read(), field_);
  typed_ = typed_.substr(typed_.size() + 1 - DigitsOf(field_)) + digit;
  popup_open_ = true;
}

// False when the control is gone afterwards.
bool DateTimeControl::CommitField() {
  if (!IsEditing()) return true;
  popup_open_ = false;
  EFI_TIME value = Read();
  SetField(value, field_, static_cast<unsigned>(StrToNumberBase(typed_, NumberBase::kDecimal)));

  const bool in_variable = DateTimeControlGetStorage(record_) == DateTimeStorage::kVariable;
  CallbackValues values;
  if (in_variable) values.CallbackOldValue = CallbackSaveOldValue(record_);
  Write(value);
  return !in_variable || NotifyDriver(values);
}
