#include "gui/toolkit/controls/check_box.h"

#include "pictures.h"
#include "platform/kit/color.h"

namespace {

constexpr Look kUnticked = Look::kNormal;
constexpr Look kTicked = Look::kHover;
constexpr Look kFocusMark = Look::kFocus;
constexpr Look kTickedUnderPointer = Look::kHoverFocus;

constexpr uint8_t kDisabledAlpha = 110;

}  // namespace

CCheckBox::CCheckBox(CView* parent)
    : CResponsiveItem(parent),
      picture_view_(CView::Create(GetContentView())),
      focus_mark_view_(CView::Create(GetContentView())) {
  GetLook(kUnticked).picture.id = Pic::kCheckBox;
  GetLook(kTicked).picture.id = Pic::kCheckBoxTicked;
  GetLook(kFocusMark).picture.id = Pic::kCheckBoxFocus;
  GetLook(kTickedUnderPointer).picture.id = Pic::kCheckBoxTickedHover;
}

void CCheckBox::SetTicked(bool ticked) {
  ticked_ = ticked;
  UpdateAppearance();
}

void CCheckBox::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  const uint32_t background = GetLook(Look::kNormal).background_color;
  if (background != 0) picture_view_->SetBackgroundColor(background);
}

void CCheckBox::Activate() {
  NotifyActivated(on_activated);
  UpdateAppearance();
}

void CCheckBox::UpdateAppearance() {
  const Look look = GetShownLook();
  if (look == Look::kHover || look == Look::kHoverFocus) {
    ShowPicture(picture_view_, ticked_ ? kTickedUnderPointer : kFocusMark);
  } else if (ticked_) {
    ShowPicture(picture_view_, kTicked);
  } else {
    ShowPicture(picture_view_, look == Look::kFocus ? kFocusMark : kUnticked);
  }
  // There is no picture for a disabled box.
  picture_view_->SetAlpha(look == Look::kDisabled ? kDisabledAlpha : kit::kOpaque);

  const bool marked = look == Look::kFocus && ticked_;
  focus_mark_view_->SetVisible(marked);
  if (marked) ShowPicture(focus_mark_view_, kFocusMark);
}

void CCheckBox::ShowPicture(CView* view, Look picture) const {
  ItemPicture image;
  image.package = GetLook(Look::kNormal).picture.package;
  image.id = GetLook(picture).picture.id;
  image.ShowOn(view);
}

void CCheckBox::OnClick(const PointerEvent&) {
  if (IsInteractive()) Activate();
}

void CCheckBox::OnWidthChanged() {
  CControl::OnWidthChanged();
  picture_view_->SetWidth(GetContentView()->GetWidth());
  focus_mark_view_->SetWidth(GetContentView()->GetWidth());
}

void CCheckBox::OnHeightChanged() {
  CControl::OnHeightChanged();
  picture_view_->SetHeight(GetContentView()->GetHeight());
  focus_mark_view_->SetHeight(GetContentView()->GetHeight());
}
