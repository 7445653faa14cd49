#include "gui/toolkit/displays/transition_image.h"

namespace {

constexpr uint32_t kTransitionMs = 400;

}  // namespace

CTransitionImage::CTransitionImage(CView* parent)
    : CResponsiveItem(parent),
      front_view_(CView::Create(GetContentView())),
      back_view_(CView::Create(GetContentView())),
      animation_(this, kTransitionMs, GuiEaseLinear) {}

void CTransitionImage::SetImageIndex(uint16_t image_id) {
  ItemPicture& picture = GetLook(Look::kNormal).picture;
  if (picture.id != 0) back_view_->SetImageResource(picture.package, picture.id);
  picture.id = image_id;
  picture.ShowOn(front_view_);
}

void CTransitionImage::StartTransition() {
  if (IsInTransition()) {
    animation_.Stop();
    OnAnimationEnd(0);
  }
  running_effect_ = effect_;
  front_view_->SetShowImage(true);
  back_view_->SetShowImage(true);
  OnAnimationProgress(0, 0);
  animation_.Start();
}

void CTransitionImage::ApplyLayoutProperties(LayoutProperties properties) {
  CResponsiveItem::ApplyLayoutProperties(properties);
  GetView()->SetShowImage(false);
  const ItemPicture& picture = GetLook(Look::kNormal).picture;
  picture.ShowOn(front_view_);
  if (IsInTransition()) return;
  picture.ShowOn(back_view_);
  back_view_->SetShowImage(false);
}

void CTransitionImage::UpdateAppearance() {
  if (GetState() != ItemState::kDisabled && !hovered_) {
    GetLook(Look::kNormal).picture.ShowOn(front_view_);
  }
}

void CTransitionImage::OnClick(const PointerEvent&) {
  if (!IsInteractive()) return;
  Notify(on_activated);
}

void CTransitionImage::OnWidthChanged() {
  CResponsiveItem::OnWidthChanged();
  for (CView* view : {front_view_, back_view_}) view->SetWidth(GetContentView()->GetWidth());
}

void CTransitionImage::OnHeightChanged() {
  CResponsiveItem::OnHeightChanged();
  for (CView* view : {front_view_, back_view_}) view->SetHeight(GetContentView()->GetHeight());
}

void CTransitionImage::OnAnimationProgress(uint32_t, double p) {
  const int32_t full_width = GetContentView()->GetWidth();
  if (running_effect_ == Effect::kWipe) {
    back_view_->SetAlpha(0);
    front_view_->SetWidth(GuiInterpolate(0, full_width, p));
  } else {
    back_view_->SetAlpha(static_cast<uint8_t>(GuiInterpolate(kit::kOpaque, 0, p)));
    front_view_->SetX(GuiInterpolate(full_width, 0, p));
  }
}

void CTransitionImage::OnAnimationEnd(uint32_t id) {
  OnAnimationProgress(id, 1);
  back_view_->SetShowImage(false);
}
