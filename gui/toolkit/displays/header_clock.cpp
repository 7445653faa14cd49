#include "gui/toolkit/displays/header_clock.h"

#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/calendar.h"
#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/controls/item_label.h"
#include "gui/toolkit/runtime/screen_scale.h"
#include "platform/uefi/services.h"
#include "strings/text_mode.h"

namespace {

// The engine's names of the days, whose English reads "Sunday" .. "Saturday". They are looked up at
// every tick, so that a change of language shows at the next one.
constexpr StringId kWeekdayNames[] = {Str::kSunday,   Str::kMonday, Str::kTuesday, Str::kWednesday,
                                      Str::kThursday, Str::kFriday, Str::kSaturday};
constexpr std::u16string_view kDateBeforeFirstTick = u"20130101";

struct LabelFormat {
  int32_t font_size;
  int32_t width;
  int32_t height;
};
constexpr LabelFormat kSmallLabel{.font_size = 12, .width = 70, .height = 15};
constexpr LabelFormat kLargeLabel{.font_size = 32, .width = 82, .height = 36};
constexpr int32_t kDateLowering = 4;
constexpr int32_t kTimeRaising = 2;

constexpr int32_t kButtonX = kSmallLabel.width + kLargeLabel.width;
constexpr int32_t kButtonSide = 18;

CLabel* CreateLabel(CView* parent, const LabelFormat& format) {
  CLabel* label = CreateItemLabel(parent, TextVerticalAlign::kCenter, format.font_size);
  KeepToOneLine(*label);
  label->GetView()->SetForegroundColor(kit::kWhite);
  label->GetView()->SetSize(GuiScaledX(format.width), GuiScaledY(format.height));
  return label;
}

void PlaceByMiddle(const CLabel* label, int32_t x, int32_t middle_y) {
  label->GetView()->SetPosition(x, middle_y - label->GetView()->GetHeight() / 2);
}

}  // namespace

CClock::CClock(CView* parent)
    : CResponsiveItem(parent),
      time_label_(CreateLabel(GetContentView(), kLargeLabel)),
      date_label_(CreateLabel(GetContentView(), kSmallLabel)),
      weekday_label_(CreateLabel(GetContentView(), kSmallLabel)),
      button_(CreateComponent<CButton>(GetContentView())) {
  GetView()->SetFocusable(true);
  GetView()->SetLive(true);
  button_->GetView()->SetSize(GuiScaledX(kButtonSide), GuiScaledY(kButtonSide));
  button_->GetView()->SetPosition(GuiScaledX(kButtonX), 0);
  button_->MakePart([this] { Activate(); });
  date_label_->SetText(kDateBeforeFirstTick);
  timer_.Start(1, [this] { OnTick(); });
}

void CClock::OnTick() {
  EFI_TIME now{};
  if (EFI_ERROR(LibRuntimeServices->GetTime(&now, nullptr))) return;
  const ItemValue value = ItemValue::FromTime(now);
  time_label_->SetText(GuiValueToText(value, ItemValueType::kHourMinute).value_or(u""));
  date_label_->SetText(GuiValueToText(value, ItemValueType::kDate).value_or(u""));
  weekday_label_->SetText(EngineText(kWeekdayNames[DateDayOfWeek(now)]));
}

void CClock::ApplyLayoutProperties(LayoutProperties properties) {
  CResponsiveItem::ApplyLayoutProperties(properties);
  for (const LayoutProperty& property : properties) {
    const Prop id = property.Id();
    if (id == Prop::kIcon || id == Prop::kIconPackage) {
      GetLook(Look::kNormal).icon.ShowOn(button_->GetView());
    } else if (id == Prop::kFocusIcon || id == Prop::kFocusIconPackage) {
      GetLook(Look::kFocus).icon.ShowOn(button_->GetView());
    }
  }
  for (CLabel* label : {time_label_, date_label_, weekday_label_}) label->SetFontId(GetFont());
  PlaceLabels();
  OnTick();
}

void CClock::SetState(ItemState state) {
  CResponsiveItem::SetState(state);
  button_->SetState(state);
}

void CClock::Activate() {
  if (IsInteractive()) NotifyActivated(on_activated);
}

void CClock::UpdateAppearance() {
  const Look look = hovered_ ? Look::kHover : focused_ ? Look::kFocus : Look::kNormal;
  for (CLabel* label : {time_label_, date_label_, weekday_label_}) {
    ShowTextColor(*label, GetLook(look).text_color);
  }
}

void CClock::OnPointerEnter(const PointerEvent& event) {
  if (!TakesPointerEnter()) return;
  CResponsiveItem::OnPointerEnter(event);
  CComponent::OnPointerEnter(event);
}

void CClock::OnPointerLeave(const PointerEvent& event) {
  if (!TakesPointerLeave()) return;
  CResponsiveItem::OnPointerLeave(event);
  CComponent::OnPointerLeave(event);
}

void CClock::PlaceLabels() {
  const int32_t height = GetView()->GetHeight();
  PlaceByMiddle(date_label_, 0, height / 4 + GuiScaledY(kDateLowering));
  PlaceByMiddle(weekday_label_, 0, height / 4 + height / 2);
  PlaceByMiddle(time_label_, GuiScaledX(kSmallLabel.width), height / 2 - GuiScaledY(kTimeRaising));
}
