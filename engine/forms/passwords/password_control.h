#pragma once

#include "engine/forms/ui/control_base.h"
#include "platform/base/secret_text.h"

extern const ControlMethods PasswordControlMethods;

// A password question on a text-mode page: its prompt, and the dialog that changes the password.
class PasswordControl : public ControlBase {
 public:
  PasswordControl() : ControlBase(PasswordControlMethods) {}

  EFI_STATUS Initialize(const ControlRecord& record) override;
  EFI_STATUS SetFocus(bool on) override { return ControlSetFocusChecked(on); }
  uint16_t GetControlHeight(const FrameLayout& frame) override;

 private:
  EFI_STATUS OnDraw() override;
  EFI_STATUS OnAction(ActionObject& action) override;

  void PasswordControlDialog();
  std::optional<SecretText> Ask(StringId prompt) const;
  bool AskCurrentPassword() const;
  std::optional<SecretText> AskNewPassword() const;

  uint8_t selected_attribute_ = 0;
};
