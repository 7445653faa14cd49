#include "gui/toolkit/controls/button.h"

#include "gui/toolkit/controls/item_label.h"

namespace {

// Around an icon beside the text.
constexpr int32_t kLeadingGap = 2;
constexpr int32_t kSecondPartOffset = 5;  // From the width of the first part to the second's x.
constexpr int32_t kGapsTotal = 9;

constexpr int32_t kWrappedTextPadding = 4;
constexpr uint32_t kActiveMarkAlpha = 0x14000000;
constexpr uint32_t kRgbMask = 0x00FFFFFF;

int32_t Centred(int32_t room, int32_t extent) { return room / 2 - extent / 2; }

}  // namespace

CButton::CButton(CView* parent)
    : CResponsiveItem(parent),
      icon_(CView::Create(GetContentView())),
      face_(CView::Create(GetContentView())),
      label_(CreateItemLabel(face_, TextVerticalAlign::kCenter)),
      face_opacity_(face_->GetAlpha()) {
  SetClassId(&kClassId);
  label_->GetView()->SetAutoSize(true);
  label_->GetView()->SetAutoHeight(true);
  GetView()->SetFocusable(true);
}

void CButton::MakePart(std::function<void()> action) {
  SetFocusable(false);
  report_when_not_focusable_ = true;
  on_activated = std::move(action);
}

void CButton::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  for (const LayoutProperty& property : properties) ApplyProperty(property);
  ApplyItemFont(*this, *label_);

  CView* view = GetView();
  CView* text = label_->GetView();
  uint32_t& background = GetLook(Look::kNormal).background_color;
  if (background == 0) background = view->GetBackgroundColor();
  if (label_background_ == 0) label_background_ = text->GetBackgroundColor();
  face_opacity_ = face_->GetAlpha();
  text->SetHeight(view->GetHeight());
  text->SetWidth(view->GetWidth() - text->GetX());
}

void CButton::ApplyProperty(const LayoutProperty& property) {
  CView* text = label_->GetView();
  switch (property.Id()) {
    case Prop::kHorizontalAlign:
      text->SetHorizontalAlign(property.As<ViewAlign>());
      break;
    case Prop::kVerticalAlign:
      text->SetVerticalAlign(property.As<ViewAlign>());
      break;
    case Prop::kAutoHeight:
      text->SetAutoSize(false);
      face_->SetAutoHeight(true);
      break;
    case Prop::kAutoSize:
      text->SetAutoSize(property.AsBool());
      break;
    case Prop::kWrapLabel:
      text->SetAutoSize(false);
      text->SetAutoHeight(true);
      break;
    case Prop::kLabelX:
      text->SetX(property.AsInt());
      break;
    case Prop::kFaceAutoSize:
      face_->SetAutoSize(property.AsBool());
      break;
    case Prop::kIconSize:
      icon_->SetSize(property.AsInt(), property.AsInt());
      break;
    case Prop::kButtonWidth:
      button_width_ = property.AsInt();
      GetView()->SetWidth(button_width_);
      break;
    case Prop::kIconPlacement:
      icon_placement_ = property.As<IconPlacement>();
      break;
    case Prop::kActivateOnFocus:
      activate_on_focus_ = property.AsBool();
      break;
    case Prop::kLabelBackground:
      label_background_ = property.AsColor();
      break;
    case Prop::kFocusLabelBackground:
      focused_label_background_ = property.AsColor();
      break;
    case Prop::kReportWhenNotFocusable:
      report_when_not_focusable_ = property.AsBool();
      break;
    case Prop::kReportPointerEvents:
      report_pointer_events_ = property.AsBool();
      break;
    default:
      break;
  }
}

void CButton::SetValue(ItemValue value, size_t size) {
  CSetupItem::SetValue(std::move(value), size);
  if (const auto text = GuiValueToText(GetValue(), GetValueType())) SetLabelText(*text);
}

void CButton::SetLabelText(std::u16string_view text) {
  switch (icon_placement_) {
    case IconPlacement::kAbove:
      return LayOutIconAbove(text);
    case IconPlacement::kLeft:
    case IconPlacement::kRight:
      return LayOutIconBeside(text);
    default:
      return LayOutTextAlone(text);
  }
}

bool CButton::HasIcon() const {
  for (size_t look = 0; look < kLookCount; ++look) {
    if (GetLook(static_cast<Look>(look)).icon.Exists()) return true;
  }
  return false;
}

void CButton::LayOutIconAbove(std::u16string_view text) {
  CView* label = label_->GetView();
  label->SetWidth(button_width_);
  label_->SetText(text);
  if (!HasIcon()) return;

  // A framed face keeps its text as far from the frame's bottom as the frame lies inside the view.
  const int32_t below_text = GetView()->GetBordered() && !text.empty() ? GetFrameInset() : 0;
  GetView()->SetSize(button_width_, icon_->GetHeight() + label->GetHeight() + below_text);
  icon_->SetPosition(Centred(button_width_, icon_->GetWidth()), 0);
  face_->SetPosition(0, icon_->GetHeight());
  face_->SetSize(button_width_, label->GetHeight());
  label->SetPosition(Centred(button_width_, label->GetWidth()), 0);
}

void CButton::LayOutIconBeside(std::u16string_view text) {
  CView* view = GetView();
  CView* label = label_->GetView();
  if (face_->GetAutoSize()) {
    label->SetWidth(button_width_);
  } else {
    const int32_t room = view->GetWidth() - kSecondPartOffset - icon_->GetWidth();
    face_->SetWidth(room);
    label->SetWidth(room);
  }
  label_->SetText(text);
  if (!HasIcon()) return view->SetWidth(label->GetWidth());

  if (face_->GetAutoSize()) view->SetWidth(icon_->GetWidth() + label->GetWidth() + kGapsTotal);
  face_->SetWidth(label->GetWidth());
  const bool icon_first = icon_placement_ == IconPlacement::kLeft;
  CView* first = icon_first ? icon_ : face_;
  CView* second = icon_first ? face_ : icon_;
  first->SetX(kLeadingGap);
  second->SetX(first->GetWidth() + kSecondPartOffset);
  label->SetY(Centred(view->GetHeight(), label->GetHeight()));
  if (icon_->GetHeight() < view->GetHeight()) {
    icon_->SetY(Centred(view->GetHeight(), icon_->GetHeight()));
  }
}

void CButton::LayOutTextAlone(std::u16string_view text) {
  CView* view = GetView();
  CView* label = label_->GetView();
  if (face_->GetAutoSize()) {
    label->SetWidth(button_width_);
    label_->SetText(text);
    view->SetWidth(label->GetWidth());
    return;
  }
  label_->SetText(text);
  if (view->GetAutoHeight() && label->GetHeight() > view->GetHeight()) {
    view->SetHeight(label->GetHeight() + kWrappedTextPadding);
  }
}

void CButton::Activate() {
  ReportActivation();
  UpdateAppearance();
}

void CButton::ReportActivation() {
  if (report_pointer_events_) ReportPointerLeft();
  if (!GetView()->GetFocusable() && !report_when_not_focusable_) return;
  Notify(on_activated);
}

void CButton::UpdateAppearance() {
  CSetupItem::UpdateAppearance();
  const Look look = GetShownLook();
  if (look == Look::kNormal && HasActiveMark()) return ShowActiveMark();
  ShowLook(look);
}

void CButton::ShowLook(Look look) {
  if (!GetLook(look).picture.ShowOn(face_)) {
    if (look == Look::kNormal && face_->GetShowImage()) face_->SetShowImage(false);
    ShowBackground(look);
  }
  face_->SetAlpha(face_opacity_);
  ShowTextColor(*label_, GetLook(look).text_color);
  ShowLabelBackground(look);
  ShowIcon(look);
}

// A faint echo of the focus look, on the tab whose page has the focus.
void CButton::ShowActiveMark() {
  const ItemLook& focus = GetLook(Look::kFocus);
  if (!focus.picture.ShowOn(face_) && focus.background_color != 0) {
    GetView()->SetBackgroundColor((focus.background_color & kRgbMask) | kActiveMarkAlpha);
  }
  ShowTextColor(*label_, active_mark_text_color_);
  ShowLabelBackground(Look::kFocus);
  ShowIcon(Look::kFocus);
}

void CButton::ShowLabelBackground(Look look) {
  if (look == Look::kDisabled) return;
  const bool focused = look == Look::kFocus || look == Look::kHoverFocus;
  if (focused && focused_label_background_ == 0) return;
  label_->GetView()->SetBackgroundColor(focused ? focused_label_background_ : label_background_);
}

void CButton::ShowIcon(Look look) {
  if (icon_placement_ >= IconPlacement::kLeft && icon_placement_ <= IconPlacement::kAbove) {
    GetLook(look).icon.ShowOn(icon_);
  }
}

void CButton::OnClick(const PointerEvent&) {
  // The click has given the button the focus, and that has activated it already.
  if (IsInteractive() && !activate_on_focus_) Activate();
}

void CButton::OnPointerEnter(const PointerEvent& event) {
  if (!TakesPointerEnter()) return;
  CResponsiveItem::OnPointerEnter(event);
  CComponent::OnPointerEnter(event);
  if (report_pointer_events_) ReportPointerEntered();
}

void CButton::OnPointerLeave(const PointerEvent& event) {
  if (!TakesPointerLeave()) return;
  CResponsiveItem::OnPointerLeave(event);
  CComponent::OnPointerLeave(event);
  if (report_pointer_events_) ReportPointerLeft();
}

void CButton::OnFocusGained() {
  CSetupItem::OnFocusGained();
  if (!activate_on_focus_) {
    if (ReportsEvents()) Notify(on_focus_changed, true);
  } else if (IsInteractive()) {
    Activate();
  }
  UpdateAppearance();
}

void CButton::OnFocusLost() {
  CSetupItem::OnFocusLost();
  hovered_ = false;
  if (report_pointer_events_) ReportPointerLeft();
  if (ReportsEvents()) Notify(on_focus_changed, false);
  UpdateAppearance();
}

void CButton::OnWidthChanged() {
  CControl::OnWidthChanged();
  face_->SetWidth(GetContentView()->GetWidth());
}

void CButton::OnHeightChanged() {
  CControl::OnHeightChanged();
  face_->SetHeight(GetContentView()->GetHeight());
}

void CButton::OnActiveMarkChanged() {
  CControl::OnActiveMarkChanged();
  UpdateAppearance();
}
