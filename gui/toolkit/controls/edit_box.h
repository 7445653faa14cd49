#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "gui/toolkit/controls/number_rules.h"
#include "gui/toolkit/controls/responsive_item.h"
#include "gui/toolkit/text/label.h"

// Edits a text, a password or a number in place. Only input within the limits of the option record
// reaches the callback; a password reaches it character by character.
class CEditBox : public CResponsiveItem {
 public:
  explicit CEditBox(CView* parent);

  // The committed value: the text, or the number of a numeric box. A password is not committed so.
  std::function<void(const ItemValue&)> on_changed;
  // Before each character that the box takes, the first backspace of an edit, and each step of a
  // number by '+', '-' or the wheel; the owner may bind another value from it.
  std::function<void()> on_typing;
  // A character typed into a password, which the box appends only if this returns true.
  std::function<bool(char16_t)> on_password_character;
  // Backspace in a password, after the box took its last character away.
  std::function<void()> on_password_backspace;
  // The whole of a password, when it is committed.
  std::function<void(std::u16string_view)> on_password_committed;

  CLabel* GetLabel() const { return label_; }
  CView* GetChildHostView() override { return label_->GetView(); }

  void ApplyLayoutProperties(LayoutProperties properties) override;
  // Also takes the limits from the option record, which must therefore be bound first.
  void SetValueType(ItemValueType type) override;
  void SetValue(ItemValue value, size_t size = 0) override;
  void UpdateAppearance() override;

  bool OnKey(ActionCode code) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  ~CEditBox() override;
  bool HasTypedCallbacks() const override {
    return on_changed || on_typing || on_password_character || on_password_backspace ||
           on_password_committed || CResponsiveItem::HasTypedCallbacks();
  }

 private:
  bool IsPassword() const { return GetValueType() == ItemValueType::kPassword; }
  bool IsEditable() const { return IsInteractive() && GetValue() && limits_.max_length != 0; }
  bool IsFull() const { return buffer_.size() >= limits_.max_length; }

  bool Edit(ActionCode code);
  bool TypeCharacter();
  bool TypePasswordCharacter();
  bool TypeSpace();
  bool Backspace();
  bool PlusOrMinus(ActionCode code);
  bool TurnWheel(bool up);
  void StepNumber(bool up);
  bool Append(char16_t character);

  void Commit();
  void CommitPassword();
  void CommitText();
  void CommitNumber();
  void CommitIfLeft();
  bool TakesPasswordCharacter(char16_t character);
  bool MoveToNextField();

  void SetBuffer(std::u16string_view text);
  void SetNumber(uint64_t number);
  void ShowText(std::u16string_view text);
  void OpenOverlay();

  CLabel* label_;
  std::u16string display_text_;  // The committed value.
  std::u16string buffer_;        // What is being typed.
  ItemTextLimits limits_;
  std::optional<NumberRules> number_;
  // Leaving the box and '+' and '-' commit, and the first character replaces the whole text.
  bool commit_on_leave_ = false;
  bool editing_ = false;  // Since the first change after the last commit.
};
