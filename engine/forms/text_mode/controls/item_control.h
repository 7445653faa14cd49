// What the lines of a text-mode page share: a prompt, mostly a value beside it, and the ways of
// taking input and of reporting a change.
#pragma once

#include "engine/core/post/colour_scheme.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/ui/control_base.h"

class ItemControl : public ControlBase {
 public:
  EFI_STATUS Initialize(const ControlRecord& record) override;
  EFI_STATUS SetFocus(bool on) override { return ControlSetFocusChecked(on); }

 protected:
  using ControlBase::ControlBase;

  // Asks the control's conditions, and has DrawItem draw it unless they hide it.
  EFI_STATUS OnDraw() override;
  // `attribute` is that of the line: normal, focused or grayed out.
  virtual EFI_STATUS DrawItem(uint8_t attribute) = 0;

  uint8_t FocusedAttribute() const;
  uint8_t EditAttribute() const;

  size_t ValueColumn() const { return column_ + value_offset_; }
  // The cells from there to the right edge of a control of this width.
  size_t ValueWidth(size_t width) const;

  // The prompt of a line that has a value, which leaves the value column free.
  void DrawPrompt(std::u16string_view prompt, uint8_t attribute) const;
  uint16_t PromptHeight(std::u16string_view prompt, const FrameLayout& frame) const;
  // The same for a prompt that has the line to itself.
  uint16_t ControlGetPromptHeight(const FrameLayout& frame) const;

  bool IsEditable() const { return has_focus_ && !record_.Has(kControlReadOnly); }
  // What a key asks for, or a mouse event inside the control.
  ActionCode CodeOf(const ActionObject& action) const;

  // Serves a timer action by reading the value again when its period is over, and nothing on the
  // page is being edited.
  EFI_STATUS Refresh();
  // For a line without a value, which only wants to be drawn again.
  EFI_STATUS RefreshText() { return refresh_.Tick() ? EFI_SUCCESS : EFI_UNSUPPORTED; }

  // Sends a value to the variable cache alone.
  void StoreValue(ByteView value);
  // Sends it to the question's driver as well. False when the driver has done away with this
  // control, which then must not be touched.
  bool ReportValue(ByteView value);
  // The second half of that.
  bool NotifyDriver(const CallbackValues& values = {});
  // Whether the page of `question` still has its control.
  static bool Survives(const ControlRecord& question);

 private:
  ColourScheme colours_{};
  size_t value_offset_ = 0;
  RefreshCountdown refresh_;
};
