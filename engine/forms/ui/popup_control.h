#pragma once

#include <optional>
#include <string>

#include "engine/forms/ui/control_base.h"
#include "engine/forms/ui/screen_underlay.h"

extern const ControlMethods PopupControlMethods;

// White on black: the selected button or entry.
inline constexpr uint8_t kPopupHighlight = 0x0F;

// A framed box in the middle of the screen. What it covers comes back when it is destroyed.
class PopupControl : public ControlBase {
 public:
  explicit PopupControl(const ControlMethods& methods = PopupControlMethods);
  ~PopupControl() override { Erase(); }

  EFI_STATUS SetFocus(bool) override { return EFI_SUCCESS; }

  const std::u16string& Title() const { return title_; }
  void SetTitle(std::u16string title) { title_ = std::move(title); }

  // Gives the title a strip of its own above the box, and `text`, if any, an area below it.
  void SetBodyText(std::u16string text) { body_text_ = std::move(text); }

  // Draws and flushes a popup that stays up while its caller goes on.
  void ShowModeless();

  // Takes the popup off the screen until it is drawn again.
  void Erase();

  // A click beside the popup, which dismisses it.
  bool IsClickOutside(const ActionObject& action) const;

 protected:
  // The frame and a blank on either side.
  static constexpr size_t kPadding = 4;
  // What a popup that is too wide leaves free of the screen.
  static constexpr size_t kScreenMargin = 10;

  EFI_STATUS OnDraw() override;

  // The cells between the sides of the frame.
  size_t InnerWidth() const;
  void DrawSeparator(size_t row) const;
  // Centres " text " on a row, over the frame if need be.
  void DrawCaption(size_t row, std::u16string_view text) const;

  // A title that is too long runs on into the box instead of being cut.
  bool wrap_title_ = false;

 private:
  void DrawTitleStrip() const;
  void DrawBodyText() const;

  std::u16string title_;
  std::optional<std::u16string> body_text_;
  std::optional<ScreenUnderlay> underlay_;
};
