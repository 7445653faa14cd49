#include "gui/toolkit/controls/switch.h"

#include "engine/core/hii/hii_strings.h"
#include "engine/core/hii/language.h"
#include "gui/toolkit/controls/item_label.h"
#include "pictures.h"
#include "strings/common.h"

namespace {

constexpr int32_t kStateFontSize = 14;
constexpr std::u16string_view kPwmText = u"PWM";
constexpr std::u16string_view kDcText = u"DC";
constexpr uint32_t kStateTextColor = 0xFFF2B700;

struct PictureSlot {
  Prop file;
  Prop package;
  Prop id;
  uint16_t stock;
};

// By look; on, then off.
constexpr PictureSlot kPictureSlots[kLookCount][2] = {
    {{Prop::kSwitchOnFile, Prop::kSwitchOnPackage, Prop::kSwitchOnPicture, Pic::kSwitchOn},
     {Prop::kSwitchOffFile, Prop::kSwitchOffPackage, Prop::kSwitchOffPicture, Pic::kSwitchOff}},
    {{Prop::kSwitchFocusOnFile, Prop::kSwitchFocusOnPackage, Prop::kSwitchFocusOnPicture,
      Pic::kSwitchOnFocus},
     {Prop::kSwitchFocusOffFile, Prop::kSwitchFocusOffPackage, Prop::kSwitchFocusOffPicture,
      Pic::kSwitchOffFocus}},
    {{Prop::kSwitchDisabledOnFile, Prop::kSwitchDisabledOnPackage, Prop::kSwitchDisabledOnPicture,
      Pic::kSwitchOnDisabled},
     {Prop::kSwitchDisabledOffFile, Prop::kSwitchDisabledOffPackage,
      Prop::kSwitchDisabledOffPicture, Pic::kSwitchOffDisabled}},
    {{Prop::kSwitchHoverOnFile, Prop::kSwitchHoverOnPackage, Prop::kSwitchHoverOnPicture,
      Pic::kSwitchOnHover},
     {Prop::kSwitchHoverOffFile, Prop::kSwitchHoverOffPackage, Prop::kSwitchHoverOffPicture,
      Pic::kSwitchOffHover}},
    {{Prop::kSwitchHoverFocusOnFile, Prop::kSwitchHoverFocusOnPackage,
      Prop::kSwitchHoverFocusOnPicture, Pic::kSwitchOnHoverFocus},
     {Prop::kSwitchHoverFocusOffFile, Prop::kSwitchHoverFocusOffPackage,
      Prop::kSwitchHoverFocusOffPicture, Pic::kSwitchOffHoverFocus}},
};

CLabel* CreateStateLabel(CView* parent) {
  CLabel* label = CreateItemLabel(parent, TextVerticalAlign::kCenter, kStateFontSize);
  label->SetHorizontalAlign(TextHorizontalAlign::kCenter);
  ShowTextColor(*label, kStateTextColor);
  return label;
}

}  // namespace

CSwitch::CSwitch(CView* parent)
    : CResponsiveItem(parent),
      picture_view_(CView::Create(GetContentView())),
      on_label_(CreateStateLabel(picture_view_)),
      off_label_(CreateStateLabel(picture_view_)) {}

void CSwitch::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  for (const LayoutProperty& property : properties) {
    if (property.Id() == Prop::kSwitchLabelMode) label_mode_ = property.As<SwitchLabelMode>();
    ApplyPictureProperty(property);
  }
  on_label_->GetView()->SetVisible(label_mode_ != SwitchLabelMode::kNone);
  off_label_->GetView()->SetVisible(label_mode_ != SwitchLabelMode::kNone);
  static constexpr StateWords kLayoutWords = {Str::kSwitchOn, Str::kSwitchOff};  // "On", "Off"
  ShowStateLabels(kLayoutWords);
  UpdateAppearance();
}

void CSwitch::ApplyPictureProperty(const LayoutProperty& property) {
  for (size_t look = 0; look < kLookCount; ++look) {
    const auto& [on, off] = kPictureSlots[look];
    has_own_pictures_ |= pictures_[look].on.Take(property, on.file, on.package, on.id);
    has_own_pictures_ |= pictures_[look].off.Take(property, off.file, off.package, off.id);
  }
}

void CSwitch::SetValue(ItemValue value, size_t size) {
  CSetupItem::SetValue(std::move(value), size);
  if (GetValue()) on_ = GetValue().AsBoolean();
  static constexpr StateWords kValueWords = {Str::kSwitchOnCapitals, Str::kSwitchOffCapitals};
  ShowStateLabels(kValueWords);  // "ON", "OFF"
  UpdateAppearance();
}

// The words of a mode are chosen once, by the layout or the value, whichever comes first; they
// are shown anew in the language of the engine's strings when that has changed.
void CSwitch::ShowStateLabels(const StateWords& words) {
  if (label_mode_ == SwitchLabelMode::kNone) return;
  if (label_mode_ != shown_label_mode_) {
    shown_label_mode_ = label_mode_;
    shown_words_ = &words;
    shown_language_.clear();
  }
  if (shown_label_mode_ == SwitchLabelMode::kPwmDc) {
    on_label_->SetText(kPwmText);
    off_label_->SetText(kDcText);
    return;
  }
  if (shown_language_ == EnginePlatformLang()) return;
  shown_language_ = EnginePlatformLang();
  on_label_->SetText(EngineText(shown_words_->on));
  off_label_->SetText(EngineText(shown_words_->off));
}

void CSwitch::Activate() {
  if (ReportsEvents()) Notify(on_changed, !on_);
}

void CSwitch::UpdateAppearance() {
  const Look look = GetShownLook();
  ChoosePicture(look).ShowOn(picture_view_);
  ShowTextColor(*on_label_, GetLook(look).text_color);
  ShowTextColor(*off_label_, GetLook(look).text_color);
}

ItemPicture CSwitch::ChoosePicture(Look look) const {
  const size_t index = static_cast<size_t>(look);
  ItemPicture picture;
  if (!has_own_pictures_) {
    picture.id = kPictureSlots[index][on_ ? 0 : 1].stock;
    return picture;
  }

  const auto& [on, off] = pictures_[index];
  if (look == Look::kNormal) {
    if (on_ && on.file) return on;
    return off.file || !on_ ? off : on;
  }
  // The other looks need both halves of a pair, and both of the same sort.
  if (!on.Exists() || !off.Exists()) return picture;
  picture = on_ ? on : off;
  if (!on.file || !off.file) picture.file.reset();
  return picture;
}

void CSwitch::OnClick(const PointerEvent& event) {
  const int32_t middle = GetView()->GetWidth() / 2;
  if (IsInteractive() && (on_ ? event.x > middle : event.x < middle)) Activate();
}

void CSwitch::OnPointerEnter(const PointerEvent& event) {
  if (!TakesPointerEnter()) return;
  CResponsiveItem::OnPointerEnter(event);
  ReportPointerEntered();
}

void CSwitch::OnPointerLeave(const PointerEvent& event) {
  if (!TakesPointerLeave()) return;
  CResponsiveItem::OnPointerLeave(event);
  ReportPointerLeft();
}

void CSwitch::OnWidthChanged() {
  CControl::OnWidthChanged();
  const int32_t width = GetContentView()->GetWidth();
  picture_view_->SetWidth(width);
  on_label_->GetView()->SetWidth(width / 2);
  off_label_->GetView()->SetWidth(width / 2);
  off_label_->GetView()->SetX(width / 2);
}

void CSwitch::OnHeightChanged() {
  CControl::OnHeightChanged();
  picture_view_->SetHeight(GetContentView()->GetHeight());
  FitLabelHeight(*this, *on_label_);
  FitLabelHeight(*this, *off_label_);
}
