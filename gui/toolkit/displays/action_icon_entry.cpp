/*
 * Builds a list entry from an icon, a face that carries the label, and a small zone at the right
 * end. Layout properties set sizes and the icon's side, SetValue then arranges the parts around
 * the text, and UpdateAppearance paints them for the current look. Keys and pointer presses end in
 * Ask, which hands one of two requests to on_activated. The pointer and focus handlers keep
 * in_zone_ current, as it decides which of the two zone pictures shows.
 */
#include "gui/toolkit/displays/action_icon_entry.h"

#include <utility>

#include "gui/toolkit/controls/item_label.h"
#include "platform/uefi/protocols/console.h"

namespace {

// Wider than the picture, to make it easier to hit. In a content 200 wide the picture covers 185
// to 195, while clicks count beyond 177 and up to 200.
constexpr int32_t kClickZoneWidth = 23;
constexpr int32_t kZoneSide = 10;
constexpr int32_t kZoneMargin = 5;

// With an icon: where the first of the two parts starts, what is added to its width to give the
// start of the second, and what the entry is wider than both.
constexpr int32_t kFirstPartX = 2;
constexpr int32_t kSecondPartOffset = 5;
constexpr int32_t kExtraWidth = 9;

// An entry that is marked active but lacks the focus shows a faint version of the focused look.
constexpr uint8_t kMarkedBackgroundAlpha = 0x14;
constexpr uint8_t kMarkedFaceAlpha = 100;

// Each height is halved on its own and rounded down: 24 and 9 give 12 - 4 = 8. A part taller than
// the room gets a negative position.
int32_t CentredY(const CView* room, const CView* part) {
  return room->GetHeight() / 2 - part->GetHeight() / 2;
}

}  // namespace

CActionIconEntry::CActionIconEntry(CView* parent)
    : CResponsiveItem(parent),
      icon_view_(CView::Create(GetContentView())),
      face_view_(CView::Create(GetContentView())),
      zone_view_(CView::Create(GetContentView())),
      label_(CreateItemLabel(face_view_, TextVerticalAlign::kCenter)) {
  SetClassId(&kClassId);
  label_->GetView()->SetAutoSize(true);
  label_->GetView()->SetAutoHeight(true);
  GetView()->SetFocusable(true);
}

void CActionIconEntry::ApplyLayoutProperties(LayoutProperties properties) {
  CResponsiveItem::ApplyLayoutProperties(properties);
  for (const LayoutProperty& property : properties) ApplyEntryProperty(property);
  ApplyItemFont(*this, *label_);
  // Comes after the loop, because kButtonWidth may have changed the entry's width.
  label_->GetView()->SetSize(GetView()->GetWidth(), GetView()->GetHeight());
}

void CActionIconEntry::ApplyEntryProperty(const LayoutProperty& property) {
  CView* label = label_->GetView();
  switch (property.Id()) {
    case Prop::kHorizontalAlign:
      return label->SetHorizontalAlign(property.As<ViewAlign>());
    case Prop::kVerticalAlign:
      return label->SetVerticalAlign(property.As<ViewAlign>());
    case Prop::kAutoHeight:
      return label->SetAutoHeight(property.AsBool());
    case Prop::kAutoSize:
      return label->SetAutoSize(property.AsBool());
    case Prop::kLabelX:
      return label->SetX(property.AsInt());
    case Prop::kFaceAutoSize:
      return face_view_->SetAutoSize(property.AsBool());
    case Prop::kIconSize:
      return icon_view_->SetSize(property.AsInt(), property.AsInt());
    case Prop::kButtonWidth:
      entry_width_ = property.AsInt();
      return GetView()->SetWidth(entry_width_);
    case Prop::kIconPlacement:
      placement_ = property.As<IconPlacement>();
      return;
    case Prop::kFocusLabelBackground:
      focus_label_background_ = property.AsColor();
      return;
    case Prop::kZonePicture:
      zone_picture_ = property.AsImageId();
      return;
    case Prop::kZoneHoverPicture:
      zone_hover_picture_ = property.AsImageId();
      // The zone gets its size along with the hover picture. ShowZonePicture needs both pictures,
      // so a layout that gives only one shows neither.
      return zone_view_->SetSize(kZoneSide, kZoneSide);
    default:
      return;
  }
}

// The order matters: the label gets its widest width, then the text, then the entry shrinks around
// the result, and the zone is placed last.
void CActionIconEntry::SetValue(ItemValue value, size_t size) {
  CResponsiveItem::SetValue(std::move(value), size);
  // The label wraps at the face's width, which must first be the most that the entry may take.
  if (face_view_->GetAutoSize()) label_->GetView()->SetWidth(entry_width_);
  label_->SetText(GuiValueToText(GetValue(), GetValueType()).value_or(u""));
  if (face_view_->GetAutoSize()) FitToText();

  const CView* content = GetContentView();
  // Measured from the right edge, so it has to follow FitToText, which changes the entry's width.
  zone_view_->SetPosition(content->GetWidth() - zone_view_->GetWidth() - kZoneMargin,
                          CentredY(content, zone_view_));
}

// With a text 80 wide and an icon 16 wide, the entry becomes 80 + 16 + 9 = 105. An icon on the
// left lies at 2 and the face at 16 + 5 = 21; on the right, the face lies at 2 and the icon at 80
// + 5 = 85.
void CActionIconEntry::FitToText() {
  CView* entry = GetView();
  CView* label = label_->GetView();
  const int32_t text_width = label->GetWidth();
  if (!TakesIcon() || GetLook(Look::kNormal).icon.id == 0) return entry->SetWidth(text_width);

  entry->SetWidth(text_width + icon_view_->GetWidth() + kExtraWidth);
  // Set after the entry's width, since OnWidthChanged stretches the face over the whole content.
  face_view_->SetWidth(text_width);
  CView* first = icon_view_;
  CView* second = face_view_;
  if (placement_ == IconPlacement::kRight) std::swap(first, second);
  first->SetX(kFirstPartX);
  second->SetX(first->GetWidth() + kSecondPartOffset);
  label->SetY(CentredY(entry, label));
  // An icon as high as the entry or higher keeps its vertical position.
  if (icon_view_->GetHeight() < entry->GetHeight()) icon_view_->SetY(CentredY(entry, icon_view_));
}

void CActionIconEntry::Activate() {
  Ask(Request::kDetails);
  UpdateAppearance();
}

void CActionIconEntry::UpdateAppearance() {
  Look look = GetCurrentLook();
  // Remembered before look is replaced, because ShowBackdrop must still tell a mere mark from real
  // focus to choose the faint alphas.
  const bool only_marked = look == Look::kNormal && HasActiveMark();
  if (only_marked) look = Look::kFocus;
  ShowBackdrop(look, only_marked);

  ShowTextColor(*label_, GetLook(look).text_color);
  const bool looks_focused = look == Look::kFocus || look == Look::kHoverFocus;
  label_->GetView()->SetBackgroundColor(looks_focused ? focus_label_background_
                                                      : kit::kTransparent);

  // The icon has no separate picture for hover with focus; that look borrows the one for hover.
  if (TakesIcon()) GetLook(look == Look::kHoverFocus ? Look::kHover : look).icon.ShowOn(icon_view_);
  ShowZonePicture();
}

// A picture takes precedence: if the look has one to show, the background colour is left as it is.
void CActionIconEntry::ShowBackdrop(Look look, bool only_marked) {
  face_view_->SetAlpha(only_marked ? kMarkedFaceAlpha : kit::kOpaque);
  if (GetLook(look).picture.ShowOn(face_view_)) return;

  const kit::Color background = GetLook(look).background_color;
  // The normal look clears what an earlier look left behind: it hides the picture and sets its
  // colour even if that is 0. Another look without a colour changes nothing.
  if (look == Look::kNormal) {
    face_view_->SetShowImage(false);
  } else if (background == 0) {
    return;
  }
  GetView()->SetBackgroundColor(only_marked ? kit::WithAlpha(background, kMarkedBackgroundAlpha)
                                            : background);
}

void CActionIconEntry::ShowZonePicture() {
  const bool shown = IsInteractive() && hovered_ && zone_picture_ != 0 && zone_hover_picture_ != 0;
  zone_view_->SetShowImage(shown);
  if (!shown) return;
  // Both zone pictures are looked up in the package of the normal look's picture.
  zone_view_->SetImageResource(GetLook(Look::kNormal).picture.package,
                               in_zone_ ? zone_hover_picture_ : zone_picture_);
}

bool CActionIconEntry::OnKey(ActionCode code) {
  // Reported as handled without a request, so the base class never sees it.
  if (code == ActionCode::kSelect) return true;
  switch (GetKeyScanCode()) {
    case SCAN_DELETE:
      // The key counts as handled even if Ask drops the request.
      Ask(Request::kAction);
      return true;
    case kDetailsKey:
      Ask(Request::kDetails);
      return true;
    default:
      return CResponsiveItem::OnKey(code);
  }
}

// A plain click outside the zone does nothing; the details need a tertiary press or their key.
void CActionIconEntry::OnClick(const PointerEvent& event) {
  if (InClickZone(event)) Ask(Request::kAction);
}

void CActionIconEntry::OnTertiaryDown(const PointerEvent& event) {
  if (!IsInteractive()) return;
  // The zone belongs to the action, so a tertiary press there only repaints.
  if (InClickZone(event)) return UpdateAppearance();
  Activate();
}

void CActionIconEntry::OnPointerEnter(const PointerEvent& event) {
  if (!IsInteractive()) return;
  // The new state is stored before the comparison, so that the repaint below uses it. A repeated
  // call goes on only if the pointer has crossed the zone's edge; otherwise it would repaint for
  // nothing.
  const bool was_in_zone = std::exchange(in_zone_, InHoverZone(event));
  if (hovered_ && in_zone_ == was_in_zone) return;
  CSetupItem::OnPointerEnter(event);
  UpdateAppearance();
  CComponent::OnPointerEnter(event);
}

void CActionIconEntry::OnPointerLeave(const PointerEvent& event) {
  if (!TakesPointerLeave()) return;
  // Cleared before the base class runs, so a repaint from there cannot show the zone as hovered.
  in_zone_ = false;
  CResponsiveItem::OnPointerLeave(event);
  CComponent::OnPointerLeave(event);
}

void CActionIconEntry::OnFocusLost() {
  in_zone_ = false;
  CResponsiveItem::OnFocusLost();
}

void CActionIconEntry::OnActiveMarkChanged() {
  CResponsiveItem::OnActiveMarkChanged();
  UpdateAppearance();
}

void CActionIconEntry::OnWidthChanged() {
  CResponsiveItem::OnWidthChanged();
  face_view_->SetWidth(GetContentView()->GetWidth());
}

void CActionIconEntry::OnHeightChanged() {
  CResponsiveItem::OnHeightChanged();
  face_view_->SetHeight(GetContentView()->GetHeight());
}

bool CActionIconEntry::TakesIcon() const {
  return placement_ == IconPlacement::kLeft || placement_ == IconPlacement::kRight;
}

// The left and top bounds are exclusive, the right and bottom ones inclusive. The zone spans the
// full height, unlike the one for hovering, so a click can act while the plain picture shows.
bool CActionIconEntry::InClickZone(const PointerEvent& event) const {
  const CView* content = GetContentView();
  return event.x > content->GetWidth() - kClickZoneWidth && event.x <= content->GetWidth() &&
         event.y > 0 && event.y <= content->GetHeight();
}

bool CActionIconEntry::InHoverZone(const PointerEvent& event) const {
  const int32_t right = GetContentView()->GetWidth() - kZoneMargin;
  const int32_t middle = GetContentView()->GetHeight() / 2;
  return event.x > right - kZoneSide && event.x <= right && event.y > middle - kZoneSide / 2 &&
         event.y <= middle + kZoneSide;
}

// The one gate for requests: an entry that is not interactive or does not report events stays
// silent, whichever key or press led here.
void CActionIconEntry::Ask(Request request) {
  if (IsInteractive() && ReportsEvents()) Notify(on_activated, request);
}
