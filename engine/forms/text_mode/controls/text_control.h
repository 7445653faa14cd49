#pragma once

#include "engine/forms/text_mode/controls/item_control.h"

extern const ControlMethods TextControlMethods;

// A text statement: dimmed, never focused, and with its second text in the value column.
class TextControl : public ItemControl {
 public:
  TextControl() : ItemControl(TextControlMethods) {}

  EFI_STATUS Initialize(const ControlRecord& record) override;
  EFI_STATUS SetFocus(bool) override { return EFI_UNSUPPORTED; }
  uint16_t GetControlHeight(const FrameLayout& frame) override;

  // Nothing keeps that text as it is.
  void SetStrings(std::optional<std::u16string> prompt, std::optional<std::u16string> second);

 private:
  EFI_STATUS DrawItem(uint8_t attribute) override;
  EFI_STATUS OnAction(ActionObject& action) override;

  // A driver may rewrite them at any time.
  void ReadStrings();
  size_t SecondWidth(size_t width) const;

  std::optional<std::u16string> prompt_;
  std::u16string second_;
};
