#pragma once

#include "engine/forms/ui/control_base.h"

extern const ControlMethods SubtitleControlMethods;

// Static, word-wrapped text: a subtitle, a text frame of a page, the message of a message box.
class SubtitleControl : public ControlBase {
 public:
  SubtitleControl() : ControlBase(SubtitleControlMethods) {}

  EFI_STATUS Initialize(const ControlRecord& record) override;
  EFI_STATUS SetCallback(Callback) override { return EFI_UNSUPPORTED; }
  uint16_t GetControlHeight(const FrameLayout& frame) override;

  EFI_STATUS SetAlignment(ScreenAlignment alignment);
  // Shows another string, from its first line.
  void SetString(EFI_HII_HANDLE handle, StringId id);

  std::u16string Text() const;

 private:
  EFI_STATUS OnDraw() override;
  EFI_STATUS OnAction(ActionObject& action) override;

  void DrawScrollMarks(size_t line_count) const;

  ScreenAlignment alignment_ = ScreenAlignment::kLeft;
  size_t first_line_ = 0;
  RefreshCountdown refresh_;
};

// A record for a text that belongs to no form.
ControlRecord SubtitleRecordFor(EFI_HII_HANDLE handle, StringId text);
