// The typed callbacks that an owner binds: each fires once with the control's own kind of value,
// and not when the control refuses.

#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/controls/check_box.h"
#include "gui/toolkit/controls/date_picker.h"
#include "gui/toolkit/controls/edit_box.h"
#include "gui/toolkit/controls/option_list.h"
#include "gui/toolkit/controls/switch.h"
#include "gui/toolkit/controls/text_item.h"
#include "tests/support/controls_rig.h"

namespace {

using TypedCallbacksTest = ControlsRig;

TEST_F(TypedCallbacksTest, SwitchAsksForTheOtherStateOnlyWhileItCanTakeTheFocus) {
  auto* toggle = Place<CSwitch>(screen_, Box(0, 0, 100, 25));
  BindValue(toggle, ItemValueType::kBoolean, ItemValue::FromInteger(1));
  std::vector<bool> asked;
  toggle->on_changed = [&asked](bool on) { asked.push_back(on); };
  Focus(toggle);
  Press(keys::kEnter);
  EXPECT_EQ(asked, std::vector<bool>{false});
  EXPECT_TRUE(toggle->IsOn());  // It shows what its owner gives it.

  toggle->SetFocusable(false);
  Click(toggle->GetView());
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(TypedCallbacksTest, OptionListGivesTheChosenRowAndItsCancel) {
  auto* list = Place<COptionList>(screen_, Box(10, 10, 250, 100));
  BindOptions(list, Options(4), 0);
  std::vector<size_t> chosen;
  int cancels = 0;
  list->on_activated = [&chosen](size_t row) { chosen.push_back(row); };
  list->on_cancelled = [&cancels] { ++cancels; };
  Focus(list);
  Press(keys::kDown, 2);
  Press(keys::kEnter);
  Click(list->GetRow(1)->GetView());
  Press(keys::kEscape);
  EXPECT_EQ(chosen, (std::vector<size_t>{2, 1}));
  EXPECT_EQ(cancels, 1);

  list->SetState(ItemState::kDisabled);
  Click(list->GetRow(3)->GetView());
  EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(TypedCallbacksTest, ButtonReportsItsActivationAndItsFocus) {
  CButton* first = AddButton(screen_, u"First", Box(0, 0, 100, 30));
  CButton* second = AddButton(screen_, u"Second", Box(0, 40, 100, 30));
  int pressed = 0;
  std::vector<bool> focus;
  first->on_activated = [&pressed] { ++pressed; };
  first->on_focus_changed = [&focus](bool focused) { focus.push_back(focused); };
  Focus(first);
  Press(keys::kEnter);
  Focus(second);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(focus, (std::vector<bool>{true, false}));
}

TEST_F(TypedCallbacksTest, EditBoxGivesTheCommittedTextOrNumberAndNotARefusedOne) {
  auto* text = Place<CEditBox>(screen_, Box(0, 0, 200, 30));
  BindValue(text, ItemValueType::kText, ItemValue::FromText(u""), ItemTextLimits{2, 6});
  auto* number = Place<CEditBox>(screen_, Box(0, 40, 200, 30));
  BindValue(number, ItemValueType::kUint16, ItemValue::FromInteger(6),
            ItemNumericRange{0, 999, 1, NumericDisplayBase::kUnsignedDecimal});
  std::vector<ItemValue> changed;
  text->on_changed = [&changed](const ItemValue& value) { changed.push_back(value); };
  number->on_changed = [&changed](const ItemValue& value) { changed.push_back(value); };

  Focus(text);
  Type(u"x");
  Press(keys::kEnter);  // One character is below the limit.
  Type(u"cpu");
  Press(keys::kEnter);
  Focus(number);
  Type(u"42");  // After the 6 that it shows.
  Press(keys::kEnter);
  EXPECT_EQ(changed, (std::vector{ItemValue::FromText(u"cpu"), ItemValue::FromInteger(642)}));
}

TEST_F(TypedCallbacksTest, PointerComingAndGoingAndAClickOnATextReachTheOwner) {
  auto* button =
      Place<CButton>(screen_, Box(200, 0, 100, 30), {{Prop::kReportPointerEvents, true}});
  auto* text = Place<CTextItem>(screen_, Box(0, 100, 200, 24));
  std::vector<bool> hover;
  int clicks = 0;
  button->on_hover_changed = [&hover](bool over) { hover.push_back(over); };
  text->on_clicked = [&clicks] { ++clicks; };
  MovePointer(button->GetView());
  MovePointer({600, 600});
  Click(text->GetView());
  text->SetState(ItemState::kDisabled);
  Click(text->GetView());
  EXPECT_EQ(hover, (std::vector{true, false}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(TypedCallbacksTest, CheckBoxReportsItsActivationOnlyWhileItCanTakeTheFocus) {
  auto* box = Place<CCheckBox>(screen_, Box(0, 0, 30, 30));
  int activated = 0;
  box->on_activated = [&activated] { ++activated; };
  Focus(box);
  Press(keys::kEnter);
  box->SetFocusable(false);
  Click(box->GetView());
  EXPECT_EQ(activated, 1);
}

TEST_F(TypedCallbacksTest, PickerGivesTheSetTimeItsCancelAndItsPanelComingAndGoing) {
  EFI_TIME time{};
  time.Day = 5;
  time.Month = 1;
  time.Year = 2023;
  auto* picker = Place<CDatePicker>(screen_, Box(20, 20, 200, 24));
  BindValue(picker, ItemValueType::kDate, ItemValue::FromTime(time));
  std::vector<uint8_t> set_days;
  std::vector<bool> shown;
  int cancels = 0;
  picker->on_changed = [&set_days](const EFI_TIME& chosen) { set_days.push_back(chosen.Day); };
  picker->on_picker_shown = [&shown](bool open) { shown.push_back(open); };
  picker->on_cancelled = [&cancels] { ++cancels; };
  Focus(picker);
  Press(keys::kEnter);
  Press(keys::kUp);
  Press(keys::kEnter);
  Press(keys::kEnter);
  Click(picker->GetCancelButton()->GetView());
  EXPECT_EQ(set_days, std::vector<uint8_t>{6});
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(shown, (std::vector{true, false, true, false}));
}

// The owner may drop the control from within its callback.
TEST_F(TypedCallbacksTest, ACallbackMayRemoveItsControl) {
  CButton* button = AddButton(screen_, u"Gone");
  int pressed = 0;
  button->on_activated = [button, &pressed] {
    ++pressed;
    button->on_activated = nullptr;
    button->GetView()->RemoveFromParent();
  };
  Focus(button);
  Press(keys::kEnter);
  EXPECT_EQ(pressed, 1);
}

}  // namespace
