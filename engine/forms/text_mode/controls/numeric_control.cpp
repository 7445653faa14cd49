#include "engine/forms/text_mode/controls/numeric_control.h"

#include "engine/core/variables/var_cache.h"
#include "engine/forms/dialogs/message_box.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/values.h"
#include "platform/base/text.h"
#include "strings/common.h"

EFI_STATUS NumericControl::Initialize(const ControlRecord& record) {
  RETURN_IF_ERROR(EditControl::Initialize(record));
  range_ = NumericRange::Of(*record.opcode);
  text_ = range_.NumericFormatValue(CurrentValue());
  return EFI_SUCCESS;
}

uint16_t NumericControl::GetControlHeight(const FrameLayout& frame) {
  return PromptHeight(Prompt(), frame);
}

// The default stands in for a stored value out of range, which stays until the user commits one.
uint64_t NumericControl::CurrentValue() const {
  uint64_t value = ControlGetNumber(record_);
  if (range_.NumericIsOutOfRange(value)) {
    VarCacheGetValue(record_.variable, IfrGetVarOffset(record_), range_.width, &value,
                     /*from_defaults=*/true);
  }
  return range_.Clamp(value);
}

EFI_STATUS NumericControl::DrawItem(uint8_t attribute) {
  if (!IsEditing()) text_ = range_.NumericFormatValue(CurrentValue());
  return EditControl::DrawItem(attribute);
}

EFI_STATUS NumericControl::OnAction(ActionObject& action) {
  if (action.IsTimer()) return Refresh();
  if (!IsEditable()) return EFI_UNSUPPORTED;
  const ActionCode code = CodeOf(action);
  if (action.IsMouse() && Contains(action.mouse) && code != ActionCode::kSelect) {
    return EFI_UNSUPPORTED;
  }

  switch (code) {
    case ActionCode::kSelect:
      CommitText();
      return EFI_SUCCESS;
    case ActionCode::kPlus:
    case ActionCode::kMinus:
      return Step(action, code == ActionCode::kPlus);
    case ActionCode::kBackspace:
    case ActionCode::kAbort:
      return EditControl::OnAction(action);
    case ActionCode::kLetter:
    case ActionCode::kDigit:
      return IsDigit(action.key.unicode_char) ? EditControl::OnAction(action) : EFI_UNSUPPORTED;
    default:
      // The frame goes on to use the key, an arrow for one.
      if (IsEditing()) CommitText();
      return EFI_UNSUPPORTED;
  }
}

bool NumericControl::IsDigit(char16_t character) const {
  const int digit = HexDigitValue(character);
  return digit >= 0 && (digit < 10 || range_.base == NumberBase::kHexadecimal);
}

EFI_STATUS NumericControl::Step(ActionObject& action, bool up) {
  if (range_.step == 0 || IsEditing()) {
    return range_.IsSigned() ? EditControl::OnAction(action) : EFI_UNSUPPORTED;  // A sign.
  }
  const uint64_t value = CurrentValue();
  const uint64_t next = range_.Step(value, up);
  if (next != value) ReportNumber(next);
  return EFI_SUCCESS;
}

void NumericControl::CommitText() {
  if (const auto value = IsEditing() ? range_.Parse(text_) : CurrentValue()) {
    return ReportNumber(*value);
  }
  MessageBoxRun({Str::kError, Str::kInvalidInputRange}, MessageBoxType::kOk);
  Undo();
}

void NumericControl::ReportNumber(uint64_t value) {
  text_ = range_.NumericFormatValue(value);
  CancelEdit();
  ReportValue(AsBytes(value).first(range_.width));
}

EFI_STATUS NumericControl::NumericControlRefreshOnly(ControlBase& control, ActionObject& action) {
  return action.IsTimer() ? static_cast<NumericControl&>(control).Refresh() : EFI_UNSUPPORTED;
}
