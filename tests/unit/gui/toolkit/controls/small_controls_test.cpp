#include "engine/core/hii/language.h"
#include "gui/toolkit/controls/busy_indicator.h"
#include "gui/toolkit/controls/check_box.h"
#include "gui/toolkit/controls/progress_bar.h"
#include "gui/toolkit/controls/switch.h"
#include "gui/toolkit/controls/text_item.h"
#include "pictures.h"
#include "tests/support/controls_rig.h"

namespace {

using TextItemTest = ControlsRig;
using SwitchTest = ControlsRig;
using CheckBoxTest = ControlsRig;
using BusyIndicatorTest = ControlsRig;
using ProgressBarTest = ControlsRig;

bool Shows(const CView* view, uint16_t image_id) {
  const auto* image = CImageCache::Instance().GetByResourceId(kGuiImagePackageGuid, image_id);
  return image && view->GetShowImage() && view->GetImage() == image;
}

TEST_F(TextItemTest, HeightFollowsTheTextAboveItsFixedHeight) {
  auto* item = Place<CTextItem>(screen_, Box(0, 0, 100, 10),
                                {{Prop::kAutoHeight, true}, {Prop::kFixedHeight, 40}});
  SetText(item, u"Short");
  EXPECT_EQ(item->GetView()->GetHeight(), 40);
  SetText(item, u"A text that is long enough to wrap into several lines");
  EXPECT_GT(item->GetView()->GetHeight(), 40);
  EXPECT_EQ(item->GetView()->GetHeight(), item->GetLabel()->GetView()->GetHeight());
  SetText(item, u"");
  EXPECT_EQ(item->GetView()->GetHeight(), 0);
  EXPECT_EQ(item->GetLabel()->GetText(), u"");
}

TEST_F(TextItemTest, AutoHeightWithAMarginSettlesAndShowsTheWholeText) {
  auto* item = Place<CTextItem>(screen_, Box(0, 0, 200, 10),
                                {{Prop::kAutoHeight, true}, {Prop::kMarginY, 4}});
  SetText(item, u"Text");
  Settle();
  EXPECT_TRUE(LiesWithin(item->GetLabel()->GetView(), item->GetView()));
}

TEST_F(TextItemTest, ReportsClicksEvenWithoutTheFocusButNotWhenDisabled) {
  auto* item = Place<CTextItem>(screen_, Box(0, 0, 200, 24));
  item->SetFocusable(false);
  Heard<> clicked;
  item->on_clicked = clicked.Hook();
  Click(item->GetView());
  item->SetState(ItemState::kDisabled);
  Click(item->GetView());
  EXPECT_EQ(clicked.Count(), 1u);
}

TEST_F(SwitchTest, AsksForTheOtherStateButNeverTogglesItself) {
  auto* toggle = Place<CSwitch>(screen_, Box(0, 0, 100, 25));
  BindValue(toggle, ItemValueType::kBoolean, ItemValue::FromInteger(1));
  std::vector<bool> asked;
  bool accepts = false;
  toggle->on_changed = [&asked, &accepts, toggle](bool on) {
    asked.push_back(on);
    if (accepts) toggle->SetValue(ItemValue::FromInteger(on));
  };
  Focus(toggle);
  for (const int x : {10, 50, 60}) Click({toggle->GetView(), x, 10});
  EXPECT_EQ(asked, std::vector{false});
  EXPECT_TRUE(toggle->IsOn());

  accepts = true;
  Press(keys::kEnter, 2);
  EXPECT_EQ(asked, (std::vector{false, false, true}));
  EXPECT_TRUE(Shows(toggle->GetChildHostView(), Pic::kSwitchOnHoverFocus));
}

TEST_F(SwitchTest, LabelsDependOnModeAndBindingOrder) {
  EXPECT_EQ(Place<CSwitch>(screen_, Box(0, 0, 100, 25))->GetOnLabel()->GetText(), u"On");

  auto* value_first = CreateComponent<CSwitch>(screen_->GetView());
  value_first->SetValue(ItemValue::FromInteger(0));
  value_first->ApplyLayoutProperties({});
  EXPECT_EQ(value_first->GetOffLabel()->GetText(), u"OFF");

  const LayoutProperty fan_mode[] = {{Prop::kSwitchLabelMode, SwitchLabelMode::kPwmDc}};
  value_first->ApplyLayoutProperties(fan_mode);
  EXPECT_EQ(value_first->GetOffLabel()->GetText(), u"DC");
}

// The words are those of the language shown at the latest value, and each fits its half of the
// switch that a page's row has.
TEST_F(SwitchTest, WordsFollowTheLanguageAndFitTheirHalf) {
  auto* toggle = Place<CSwitch>(screen_, Box(0, 0, 182, 23));
  BindValue(toggle, ItemValueType::kBoolean, ItemValue::FromInteger(1));
  const auto words = [toggle] {
    return std::pair{toggle->GetOnLabel()->GetText(), toggle->GetOffLabel()->GetText()};
  };
  EXPECT_EQ(words(), (std::pair<std::u16string, std::u16string>{u"On", u"Off"}));
  EnginePlatformLang() = "ja-JP";
  EXPECT_EQ(words().first, u"On");  // Until the value is shown again.
  toggle->SetValue(ItemValue::FromInteger(0));
  EXPECT_EQ(words(), (std::pair<std::u16string, std::u16string>{u"オン", u"オフ"}));

  const int half = toggle->GetView()->GetWidth() / 2;
  for (const char* language :
       {"en-US", "fr-FR", "zh-cht", "chs", "ja-JP", "de-DE", "es-ES", "ru-RU", "ko-KR"}) {
    EnginePlatformLang() = language;
    toggle->SetValue(ItemValue::FromInteger(1));
    const auto [on, off] = words();
    EXPECT_FALSE(on.empty() || off.empty() || on == off) << language;
    if (std::string_view(language) != "en-US") {
      EXPECT_NE(on, u"On") << language;
    }
    EXPECT_LE(toggle->GetOnLabel()->MeasureText(on), half) << language;
    EXPECT_LE(toggle->GetOffLabel()->MeasureText(off), half) << language;
  }
}

TEST_F(SwitchTest, KeepsItsPictureForALookThatLacksAPair) {
  auto* toggle = Place<CSwitch>(screen_, Box(0, 0, 100, 25),
                                {{Prop::kSwitchOnPicture, Pic::kCheckBoxTicked},
                                 {Prop::kSwitchOffPicture, Pic::kCheckBox},
                                 {Prop::kSwitchHoverOffPicture, Pic::kCheckBoxFocus}});
  MovePointer(toggle->GetView());
  EXPECT_TRUE(Shows(toggle->GetChildHostView(), Pic::kCheckBox));
}

TEST_F(CheckBoxTest, ReportsActivationAndShowsWhatItsOwnerSays) {
  auto* box = Place<CCheckBox>(screen_, Box(10, 10, 18, 18));
  Heard<> activated;
  box->on_activated = activated.Hook();
  const CView* picture = box->GetChildHostView();
  EXPECT_TRUE(Shows(picture, Pic::kCheckBox));
  Focus(box);
  Press(keys::kEnter);
  EXPECT_TRUE(Shows(picture, Pic::kCheckBoxFocus));

  box->SetTicked(true);
  EXPECT_TRUE(Shows(picture, Pic::kCheckBoxTicked));
  Click(box->GetView());
  EXPECT_TRUE(Shows(picture, Pic::kCheckBoxTickedHover));
  EXPECT_EQ(activated.Count(), 2u);
}

TEST_F(BusyIndicatorTest, CountsDownThroughItsFramesWhileRunning) {
  auto* fan = Place<CBusyIndicator>(screen_, Box(10, 10, 31, 31));
  fan->SetStyle(BusyStyle::kSixFrames);
  fan->SetRunning(true);
  std::vector<int> shown;
  for (int step = 0; step < 7; ++step) {
    shown.push_back(fan->GetShownImageId());
    Advance(34, 34);
  }
  EXPECT_EQ(shown, (std::vector{1844, 1843, 1842, 1841, 1840, 1839, 1844}));

  fan->SetRunning(false);
  Advance(100);
  EXPECT_EQ(fan->GetShownImageId(), 1843);
  fan->SetPictureOverride(Pic::kFanStopped);
  EXPECT_EQ(fan->GetShownImageId(), 1837);
}

TEST_F(ProgressBarTest, FillsItsShareWithoutOverflow) {
  auto* bar = Place<CProgressBar>(screen_, Box(0, 0, 302, 20));
  const struct {
    uint32_t value;
    size_t maximum;
    int32_t width;
  } kCases[] = {{50, 200, 75},
                {50, 0, 150},
                {0x6000'0000, 0x8000'0000, 225},
                {0xFFFF'FFFF, 1, 301},
                {0, 0, 0}};
  for (const auto& [value, maximum, width] : kCases) {
    bar->SetValue(ItemValue::FromInteger(value), maximum);
    EXPECT_EQ(bar->GetBarView()->GetWidth(), width) << value << " of " << maximum;
    EXPECT_TRUE(ScreenIsUpToDate());
  }
}

}  // namespace
