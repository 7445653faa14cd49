#include "engine/forms/passwords/password_control.h"

#include "engine/core/hii/hii_strings.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/forms/dialogs/message_box.h"
#include "engine/forms/passwords/password_questions.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/ui/cell_text.h"
#include "engine/forms/ui/popup_edit_control.h"
#include "strings/common.h"
#include "strings/passwords.h"

const ControlMethods PasswordControlMethods = {CreateControl<PasswordControl>};

namespace {

void ShowError(StringId message) { MessageBoxRun({Str::kError, message}, MessageBoxType::kOk); }

bool ConfirmClearing() {
  return MessageBoxRun({Str::kWarning, Str::kClearOldPassword}, MessageBoxType::kYesNo) ==
         kMessageBoxFirstButton;
}

}  // namespace

EFI_STATUS PasswordControl::Initialize(const ControlRecord& record) {
  RETURN_IF_ERROR(ControlBase::Initialize(record));
  const ColourScheme colours = HookGetColourScheme();
  foreground_ = colours.unselected_foreground;
  background_ = colours.unselected_background;
  selected_attribute_ = colours.selected_background | colours.selected_foreground;
  record_.help = IfrGetHelpId(record.opcode);
  return EFI_SUCCESS;
}

uint16_t PasswordControl::GetControlHeight(const FrameLayout& frame) {
  return WrappedHeight(Prompt(), CellsLess(frame.width, 2));
}

EFI_STATUS PasswordControl::OnDraw() {
  const EFI_STATUS condition = DrawCondition();
  RETURN_IF_ERROR(condition);
  uint8_t attribute = has_focus_ ? selected_attribute_ : Attribute();
  if (condition == kDrawnGrayedOut) attribute = background_ | kGrayedForeground;
  DrawText(column_, width_, Prompt(), attribute);
  return condition;
}

EFI_STATUS PasswordControl::OnAction(ActionObject& action) {
  if (record_.Has(kControlReadOnly) || !IsSelectedBy(action)) return EFI_UNSUPPORTED;
  PasswordControlDialog();
  return EFI_SUCCESS;
}

std::optional<SecretText> PasswordControl::Ask(StringId prompt) const {
  std::optional<SecretText> text =
      PopupEditRun(EngineText(prompt), IfrGetMaximum(record_.opcode), {}, /*masked=*/true);
  if (text) PasswordNormalize(record_, *text);
  return text;
}

// A drive keeps its passwords to itself, so there is nothing here to compare with.
bool PasswordControl::AskCurrentPassword() const {
  if (PasswordIsDriveQuestion(record_) || !PasswordControlIsSet(record_)) return true;
  const std::optional<SecretText> text = Ask(Str::kEnterCurrentPassword);
  if (!text) return false;
  if (PasswordControlCompare(record_, text->View())) return true;
  ShowError(Str::kInvalidPassword);
  return false;
}

std::optional<SecretText> PasswordControl::AskNewPassword() const {
  const bool clearing_warns = PasswordControlIsSet(record_) && !PasswordIsDriveQuestion(record_);
  std::optional<SecretText> text = Ask(Str::kCreateNewPassword);
  while (text && text->IsEmpty() && clearing_warns) {
    if (ConfirmClearing()) return text;
    text = Ask(Str::kCreateNewPassword);
  }
  if (!text) return std::nullopt;
  if (!text->IsEmpty() && !PasswordLengthFits(record_, *text)) {
    ShowError(Str::kInvalidInputRange);
    return std::nullopt;
  }

  const std::optional<SecretText> confirmation = Ask(Str::kConfirmNewPassword);
  if (!confirmation) return std::nullopt;
  if (confirmation->View() == text->View()) return text;
  ShowError(Str::kInvalidPassword);
  return std::nullopt;
}

void PasswordControl::PasswordControlDialog() {
  if (!AskCurrentPassword()) return;
  const std::optional<SecretText> text = AskNewPassword();
  if (!text || !HasCallback()) return;

  const ControlRecord question = record_;  // The form callback may rebuild the page.
  SecretBytes old_value = CallbackSaveOldValue(question);
  const EFI_STATUS status = Report({.kind = ControlCallbackData::Kind::kPassword,
                                    .variable = question.variable,
                                    .offset = IfrGetVarOffset(question),
                                    .text = text->View()});
  if (EFI_ERROR(status) ||
      EFI_ERROR(PasswordAnnounce(question, text->View(), std::move(old_value)))) {
    ShowError(PasswordIsDriveQuestion(question) ? Str::kDriveRefusedPassword
                                                : Str::kPasswordNotStored);
  }
}
