#pragma once

#include <optional>

#include "engine/forms/ui/popup_control.h"
#include "platform/base/secret_text.h"

// A popup with one text field. Enter reports the text, Esc reports nothing.
class PopupEditControl : public PopupControl {
 public:
  PopupEditControl() : PopupControl(RewritableControlMethods.PopupEditControlMethods) {
    wrap_title_ = true;
  }

  // Both keep as much of the text as fits.
  EFI_STATUS Initialize(const ControlRecord& question) override;
  void InitializeField(std::u16string title, size_t max_length);

  EFI_STATUS SetFocus(bool on) override { return PopupSetFocus(on); }
  void SetMaskMode(bool masked) { masked_ = masked; }
  void SetText(std::u16string_view text);

  const SecretText& Text() const { return text_; }
  // The text, or one mask character for each of its characters.
  std::u16string ShownText() const;

  // Runs the popup until the user ends it. True when the text was confirmed.
  bool PopupEditModalLoop();

 private:
  EFI_STATUS OnDraw() override;
  EFI_STATUS OnAction(ActionObject& action) override;

  EFI_STATUS PopupSetFocus(bool on);
  size_t EditRows() const;
  void Type(const ActionObject& action);
  void KeepOriginal();
  void Confirm();
  void Cancel();

  SecretText text_;
  std::optional<SecretText> original_;  // From before the first change.
  bool masked_ = false;
  size_t cursor_column_ = 0;
  size_t cursor_row_ = 0;
};

// Asks for a text of up to `max_length` characters. Nothing when the user cancels.
std::optional<SecretText> PopupEditRun(std::u16string title, size_t max_length,
                                       std::u16string_view text, bool masked = false);
