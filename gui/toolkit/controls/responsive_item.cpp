#include "gui/toolkit/controls/responsive_item.h"

void CResponsiveItem::SetState(ItemState state) {
  CSetupItem::SetState(state);
  if (state != ItemState::kHidden) UpdateAppearance();
}

void CResponsiveItem::OnPointerEnter(const PointerEvent& event) {
  if (!TakesPointerEnter()) return;
  CSetupItem::OnPointerEnter(event);
  UpdateAppearance();
}

void CResponsiveItem::OnPointerLeave(const PointerEvent& event) {
  if (!TakesPointerLeave()) return;
  CSetupItem::OnPointerLeave(event);
  UpdateAppearance();
}

void CResponsiveItem::OnFocusGained() {
  CSetupItem::OnFocusGained();
  UpdateAppearance();
}

void CResponsiveItem::OnFocusLost() {
  CSetupItem::OnFocusLost();
  UpdateAppearance();
}

void CResponsiveItem::ShowBackground(Look look) {
  const uint32_t color = GetLook(look).background_color;
  if (color != 0 || look == Look::kNormal) GetView()->SetBackgroundColor(color);
}

void CResponsiveItem::SetFillAndFrame(uint32_t fill_color, uint32_t frame_color) {
  if (fill_color == fill_color_ && frame_color == frame_color_) return;
  fill_color_ = fill_color;
  frame_color_ = frame_color;
  GetView()->MarkDirty();
}

bool CResponsiveItem::ActivateOnEnter(ActionCode code) {
  if (code != ActionCode::kSelect) return CSetupItem::OnKey(code);
  // A disabled item swallows the key, or the page would report it as an activation of its own.
  if (IsInteractive()) Activate();
  return true;
}

void CResponsiveItem::ReportPointerEntered() {
  if (ReportsEvents()) Notify(on_hover_changed, true);
}

void CResponsiveItem::ReportPointerLeft() {
  if (ReportsEvents()) Notify(on_hover_changed, false);
}
