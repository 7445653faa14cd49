// What the controls and popups of the text-mode interface have in common.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/screen/screen_draw.h"
#include "engine/forms/records.h"
#include "engine/forms/ui/frame_layout.h"
#include "engine/forms/ui/object_base.h"

class ControlBase;

// One for each class of control. A routine put into `Draw` or `HandleAction` stands in for the
// class's own OnDraw or OnAction, in all of its controls.
struct ControlMethods {
  std::unique_ptr<ControlBase> (*Create)();  // Null when memory is short.
  EFI_STATUS (*Draw)(ControlBase&) = nullptr;
  EFI_STATUS (*HandleAction)(ControlBase&, ActionObject&) = nullptr;
};

// The classes whose tables the graphical setup rewrites: DateTimeAdaptForGui once, when it starts,
// and the text box while it runs. A class's table is shared by all of its controls, so there is one
// of each for the whole driver; the other classes' tables are constant.
struct RewritableMethods {
  ControlMethods DateControlMethods;
  ControlMethods TimeControlMethods;
  ControlMethods NumericControlMethods;
  ControlMethods PopupEditControlMethods;
};
extern RewritableMethods RewritableControlMethods;

template <typename Control>
std::unique_ptr<ControlBase> CreateControl() {
  return std::unique_ptr<ControlBase>(new (std::nothrow) Control);
}

// Fillers for any slot of a ControlMethods.
template <typename... Args>
EFI_STATUS StubReturnSuccess(Args...) {
  return EFI_SUCCESS;
}
template <typename... Args>
EFI_STATUS StubReturnUnsupported(Args...) {
  return EFI_UNSUPPORTED;
}

// What Draw returns for a control that it has drawn grayed out.
inline constexpr EFI_STATUS kDrawnGrayedOut = 3;
inline constexpr uint8_t kGrayedForeground = 0x08;

// Counts timer actions down to a question's next periodic refresh.
class RefreshCountdown {
 public:
  void Start(const ControlRecord& question) { left_ = period_ = question.RefreshPeriod(); }

  // True each time that the period has passed; never for a question without one.
  bool Tick() {
    if (period_ == 0 || --left_ != 0) return false;
    left_ = period_;
    return true;
  }

 private:
  uint8_t period_ = 0;
  uint8_t left_ = 0;
};

class ControlBase : public ObjectBase {
 public:
  // Takes a copy of the record. EFI_UNSUPPORTED for one that has no opcode or is not usable.
  virtual EFI_STATUS Initialize(const ControlRecord& record);

  EFI_STATUS Draw() final;
  EFI_STATUS HandleAction(ActionObject& action) final;

  EFI_STATUS SetCallback(Callback callback) override {
    return SetCallbackViaControlBase(std::move(callback));
  }
  virtual EFI_STATUS SetFocus(bool) { return EFI_UNSUPPORTED; }
  virtual void SetPosition(uint16_t column, uint16_t row) {
    SetPositionViaControlBase(column, row);
  }
  virtual void SetDimensions(uint16_t width, uint16_t height) {
    SetDimensionsViaControlBase(width, height);
  }
  // A 0 leaves that colour as it is.
  virtual void SetAttributes(uint8_t foreground, uint8_t background) {
    SetAttributesViaControlBase(foreground, background);
  }
  // A colour scheme may give a whole attribute as the foreground: each nibble goes to its colour.
  void NormaliseColours();
  // The rows that the control needs in this frame; at least 1.
  virtual uint16_t GetControlHeight(const FrameLayout&) { return 1; }

  const ControlRecord& Record() const { return record_; }
  ControlRecord& Record() { return record_; }
  uint16_t Column() const { return column_; }
  uint16_t Row() const { return row_; }
  uint16_t Width() const { return width_; }
  uint16_t Height() const { return height_; }
  ScreenRect Bounds() const;
  bool Contains(const ActionMouseData& mouse) const;
  uint8_t Foreground() const { return foreground_; }
  uint8_t Background() const { return background_; }
  uint8_t Attribute() const { return foreground_ | background_; }
  bool HasFocus() const { return has_focus_; }

  // While a control has a popup or an edit open, its frame serves no other.
  bool IsPopupOpen() const { return popup_open_; }
  void SetPopupOpen(bool open) { popup_open_ = open; }
  // Closes it, and reports nothing.
  virtual void CancelEdit() { popup_open_ = false; }
  void SetFrameType(FrameType type) { frame_type_ = type; }

 protected:
  explicit ControlBase(const ControlMethods& methods) : methods_(methods) {}

  // What every control and popup does with these, unless its class says otherwise; an override
  // that adds to them calls them.
  EFI_STATUS SetCallbackViaControlBase(Callback callback) {
    return SetCallbackViaObjectBase(std::move(callback));
  }
  void SetPositionViaControlBase(uint16_t column, uint16_t row);
  void SetDimensionsViaControlBase(uint16_t width, uint16_t height);
  void SetAttributesViaControlBase(uint8_t foreground, uint8_t background);

  virtual EFI_STATUS OnDraw() { return EFI_SUCCESS; }
  virtual EFI_STATUS OnAction(ActionObject&) { return EFI_UNSUPPORTED; }

  // The SetFocus of a question: refused while any condition of it holds.
  EFI_STATUS ControlSetFocusChecked(bool on);

  // What Draw has to return: EFI_SUCCESS, kDrawnGrayedOut, or EFI_UNSUPPORTED for a hidden control.
  EFI_STATUS DrawCondition() const;

  // Enter, or a mouse event inside the control that means the same.
  bool IsSelectedBy(const ActionObject& action) const;

  // The question's prompt; one blank when it has none.
  std::u16string Prompt() const;
  // Draws in `width` cells from `column` on: cut on a control of one row, wrapped on a taller one.
  void DrawText(size_t column, size_t width, std::u16string_view text, uint8_t attribute) const;

  ControlRecord record_;
  uint16_t column_ = 0;
  uint16_t row_ = 0;
  uint16_t width_ = 0;
  uint16_t height_ = 0;
  uint8_t foreground_ = 0;
  uint8_t background_ = 0;  // In the high nibble.
  bool has_focus_ = false;
  bool popup_open_ = false;
  FrameType frame_type_ = FrameType::kMain;

 private:
  const ControlMethods& methods_;
};
