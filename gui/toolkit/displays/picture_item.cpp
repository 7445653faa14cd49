#include "gui/toolkit/displays/picture_item.h"

CPictureItem::CPictureItem(CView* parent)
    : CResponsiveItem(parent),
      picture_view_(CView::Create(GetContentView())),
      hover_view_(CView::Create(GetContentView())) {}

void CPictureItem::ApplyLayoutProperties(LayoutProperties properties) {
  CResponsiveItem::ApplyLayoutProperties(properties);
  const kit::Color background = GetLook(Look::kNormal).background_color;
  if (background != 0) picture_view_->SetBackgroundColor(background);
  UpdateAppearance();
}

void CPictureItem::UpdateAppearance() {
  const bool disabled = GetState() == ItemState::kDisabled;
  GetLook(disabled ? Look::kDisabled : Look::kNormal).picture.ShowOn(picture_view_);
  const bool shows_hover =
      !disabled && hovered_ && GetLook(Look::kHover).picture.ShowOn(hover_view_);
  if (!shows_hover) hover_view_->SetShowImage(false);
}

void CPictureItem::OnWidthChanged() {
  CResponsiveItem::OnWidthChanged();
  for (CView* view : {picture_view_, hover_view_}) view->SetWidth(GetContentView()->GetWidth());
}

void CPictureItem::OnHeightChanged() {
  CResponsiveItem::OnHeightChanged();
  for (CView* view : {picture_view_, hover_view_}) view->SetHeight(GetContentView()->GetHeight());
}
