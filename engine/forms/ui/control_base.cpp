#include "engine/forms/ui/control_base.h"

#include "engine/core/hii/hii_strings.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/conditions.h"
#include "engine/forms/ui/cell_text.h"

EFI_STATUS ControlBase::Initialize(const ControlRecord& record) {
  if (!record.opcode || !record.Has(kControlUsable)) return EFI_UNSUPPORTED;
  record_ = record;
  return EFI_SUCCESS;
}

EFI_STATUS ControlBase::Draw() { return methods_.Draw ? methods_.Draw(*this) : OnDraw(); }

EFI_STATUS ControlBase::HandleAction(ActionObject& action) {
  return methods_.HandleAction ? methods_.HandleAction(*this, action) : OnAction(action);
}

void ControlBase::SetPositionViaControlBase(uint16_t column, uint16_t row) {
  column_ = column;
  row_ = row;
}

void ControlBase::SetDimensionsViaControlBase(uint16_t width, uint16_t height) {
  width_ = width;
  height_ = height;
}

void ControlBase::SetAttributesViaControlBase(uint8_t foreground, uint8_t background) {
  if (foreground != 0) foreground_ = foreground;
  if (background != 0) background_ = background;
}

void ControlBase::NormaliseColours() {
  constexpr uint8_t kForegroundBits = 0x0F;
  constexpr uint8_t kBackgroundBits = 0xF0;
  const uint8_t attribute = Attribute();
  foreground_ = attribute & kForegroundBits;
  background_ = attribute & kBackgroundBits;
}

ScreenRect ControlBase::Bounds() const {
  return {column_, row_, column_ + CellsLess(width_, 1), row_ + CellsLess(height_, 1)};
}

EFI_STATUS ControlBase::ControlSetFocusChecked(bool on) {
  if (on && ControlEvalCondition(record_) != ControlCondResult::kNone) return EFI_UNSUPPORTED;
  has_focus_ = on;
  return EFI_SUCCESS;
}

EFI_STATUS ControlBase::DrawCondition() const {
  switch (ControlEvalCondition(record_)) {
    case ControlCondResult::kNone:
      return EFI_SUCCESS;
    case ControlCondResult::kGrayedOut:
      return kDrawnGrayedOut;
    default:
      return EFI_UNSUPPORTED;
  }
}

bool ControlBase::Contains(const ActionMouseData& mouse) const {
  return mouse.column >= column_ && mouse.column - column_ < width_ && mouse.row >= row_ &&
         mouse.row - row_ < height_;
}

bool ControlBase::IsSelectedBy(const ActionObject& action) const {
  return action.Code() == ActionCode::kSelect && (action.IsKey() || Contains(action.mouse));
}

std::u16string ControlBase::Prompt() const {
  return HiiGetStringById(record_.handle, IfrGetPromptId(record_.opcode)).value_or(u" ");
}

void ControlBase::DrawText(size_t column, size_t width, std::u16string_view text,
                           uint8_t attribute) const {
  if (height_ > 1) {
    ScreenDrawWrappedText(column, row_, width, height_, text, attribute);
  } else {
    ScreenDrawText(column, row_, attribute, CutToWidth(text, width));
  }
}
