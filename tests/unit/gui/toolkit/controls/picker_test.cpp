#include "gui/toolkit/controls/date_picker.h"
#include "gui/toolkit/controls/time_picker.h"
#include "gui/toolkit/front_end_calls.h"
#include "tests/support/controls_rig.h"

namespace {

class PickerTest : public ControlsRig {
 protected:
  template <typename Picker>
  void Open(ItemValueType type, const EFI_TIME& time) {
    picker_ = Place<Picker>(screen_, Box(20, 20, 200, 24));
    BindValue(picker_, type, ItemValue::FromTime(time));
    Listen();
    Focus(picker_);
    Press(keys::kEnter);
  }
  // A time that is set is reported with its value, a cancel without one. With `accept`, the time
  // set is bound as the front end does.
  void Listen(bool accept = false) {
    reported_.clear();
    shown_.clear();
    picker_->on_changed = [this, accept](const EFI_TIME& time) {
      reported_.push_back(ItemValue::FromTime(time));
      if (accept) picker_->SetValue(ItemValue::FromTime(time));
    };
    picker_->on_cancelled = [this] { reported_.emplace_back(); };
    picker_->on_picker_shown = [this](bool open) { shown_.push_back(open); };
  }
  void OpenDate(uint8_t day, uint8_t month, uint16_t year) {
    EFI_TIME time{};
    time.Day = day;
    time.Month = month;
    time.Year = year;
    Open<CDatePicker>(ItemValueType::kDate, time);
  }
  CView* Focused() { return Input().FindFocusable(FocusDirection::kFocused); }
  std::u16string LastReported() const {
    return GuiValueToText(reported_.back(), picker_->GetValueType()).value_or(u"");
  }

  CFieldPicker* picker_ = nullptr;
  std::vector<ItemValue> reported_;
  std::vector<bool> shown_;  // Whether the panel opened or closed, in turn.
};

TEST_F(PickerTest, DateFieldsWrapAndTheDayFitsItsMonth) {
  const struct {
    uint8_t day, month;
    uint16_t year;
    int field;
    Key step;
    const char16_t* result;
  } kCases[] = {
      {28, 2, 2000, 0, keys::kUp, u"02/29/2000"},  {28, 2, 2100, 0, keys::kUp, u"02/01/2100"},
      {1, 4, 2024, 0, keys::kDown, u"04/30/2024"}, {31, 1, 2023, 1, keys::kUp, u"02/28/2023"},
      {5, 1, 2023, 1, keys::kDown, u"12/05/2023"}, {29, 2, 2024, 2, keys::kUp, u"02/28/2025"},
      {1, 1, 2100, 2, keys::kUp, u"01/01/1990"},
  };
  for (const auto& [day, month, year, field, step, result] : kCases) {
    OpenDate(day, month, year);
    Press(keys::kRight, field);
    Press(step);
    Press(keys::kEnter);
    EXPECT_EQ(LastReported(), result);
    EXPECT_EQ(shown_, (std::vector{true, false}));
    EXPECT_TRUE(IsFocused(picker_));
  }
}

TEST_F(PickerTest, TimeIsSetByMouseAlone) {
  EFI_TIME time{};
  time.Hour = 23;
  picker_ = Place<CTimePicker>(screen_, Box(20, 20, 200, 24));
  BindValue(picker_, ItemValueType::kTime, ItemValue::FromTime(time));
  Listen(/*accept=*/true);
  Click(picker_->GetView());
  ASSERT_TRUE(picker_->IsOpen());
  Click(picker_->GetUpButton(0)->GetView());
  Click(picker_->GetFieldLabel(1)->GetView());
  Click(picker_->GetDownButton(2)->GetView());
  SaveScreenshot("time_picker_open");
  Click(picker_->GetSetButton()->GetView());
  EXPECT_EQ(ShownTexts(), std::vector<std::u16string>{u"00:00:59"});
  EXPECT_EQ(picker_->GetView()->GetHeight(), picker_->GetLabel()->GetView()->GetHeight());
}

// The mouse moves the highlight as the arrow keys do: the keys then go on from the field clicked.
TEST_F(PickerTest, ClickedFieldOrSpinnerTakesTheHighlight) {
  OpenDate(5, 3, 2024);
  Press(keys::kEscape);
  Click(picker_->GetView());  // Opens it, as Enter does.
  ASSERT_TRUE(picker_->IsOpen());
  Click(picker_->GetFieldLabel(2)->GetView());
  EXPECT_TRUE(picker_->GetFieldLabel(2)->GetView()->GetShadow());
  EXPECT_FALSE(picker_->GetFieldLabel(0)->GetView()->GetShadow());
  Press(keys::kUp);
  EXPECT_EQ(picker_->GetFieldLabel(2)->GetText(), u"2025");

  Click(picker_->GetUpButton(1)->GetView());
  EXPECT_TRUE(picker_->GetFieldLabel(1)->GetView()->GetShadow());
  EXPECT_FALSE(picker_->GetFieldLabel(2)->GetView()->GetShadow());
  Press(keys::kUp);
  Press(keys::kEnter);
  EXPECT_EQ(LastReported(), u"05/05/2025");
}

TEST_F(PickerTest, ButtonsSpeakTheFrontEndsLanguage) {
  GuiFrontEnd.GuiPickerTexts = {.set = [] { return std::u16string(u"Setzen"); },
                                .cancel = [] { return std::u16string(u"Abbrechen"); }};
  OpenDate(5, 3, 2024);
  GuiFrontEnd.GuiPickerTexts = {};
  for (const CButton* button : {picker_->GetSetButton(), picker_->GetCancelButton()}) {
    const CView* label = button->GetLabel()->GetView();
    EXPECT_GE(label->GetX(), 0);
    EXPECT_LE(label->GetX() + label->GetWidth(), button->GetContentView()->GetWidth());
  }
  EXPECT_EQ(picker_->GetSetButton()->GetLabel()->GetText(), u"Setzen");
  EXPECT_EQ(picker_->GetCancelButton()->GetLabel()->GetText(), u"Abbrechen");
}

TEST_F(PickerTest, LeavingAnyOtherWayKeepsTheValue) {
  OpenDate(5, 3, 2024);
  const std::function<void()> kWays[] = {
      [&] { Press(keys::kEscape); },
      [&] { Press(keys::kTab, 5); },
      [&] { Click({600, 600}); },
      [&] { Click(picker_->GetCancelButton()->GetView()); },
  };
  for (const auto& leave : kWays) {
    Press(keys::kUp);
    leave();
    EXPECT_FALSE(picker_->IsOpen()) << &leave - kWays;
    EXPECT_EQ(Input().FindFocusable(FocusDirection::kLast), picker_->GetView());
    Press(keys::kEnter);
    EXPECT_EQ(picker_->GetFieldLabel(0)->GetText(), u" 05 ");
  }
  EXPECT_EQ(reported_, std::vector{ItemValue()}) << "only Cancel reports, without a value";
}

TEST_F(PickerTest, TabReachesSetAndCancelWhoseArrowsStayInThePanel) {
  OpenDate(5, 3, 2024);
  Press(keys::kTab, 3);
  CView* set = picker_->GetSetButton()->GetView();
  CView* cancel = picker_->GetCancelButton()->GetView();
  ASSERT_EQ(Focused(), set);
  SaveScreenshot("date_picker_set_focused");
  Press(keys::kRight);
  EXPECT_EQ(Focused(), cancel);
  Press(keys::kLeft);
  EXPECT_EQ(Focused(), set);
  Press(keys::kUp, 2);
  EXPECT_EQ(picker_->GetFieldLabel(2)->GetText(), u"2026") << "the highlighted field steps";
  Press(keys::kEnter);
  EXPECT_EQ(LastReported(), u"03/05/2026");

  Press(keys::kEnter);
  Press(keys::kTab, 4);
  EXPECT_EQ(Focused(), cancel);
  Press(keys::kEnter);
  EXPECT_FALSE(picker_->IsOpen());
  EXPECT_EQ(reported_.back(), ItemValue()) << "Enter on Cancel cancels";
}

}  // namespace
