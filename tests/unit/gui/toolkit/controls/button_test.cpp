#include "gui/toolkit/controls/button.h"

#include "gui/toolkit/controls/option_row.h"
#include "pictures.h"
#include "tests/support/controls_rig.h"

namespace {

using ButtonTest = ControlsRig;

TEST_F(ButtonTest, EnterAndClickActivateUnlessDisabled) {
  CButton* button = AddButton(screen_, u"Ok");
  Heard<> activated;
  button->on_activated = activated.Hook();
  Heard<ActionCode> unused;
  screen_->on_unused_key = [&unused](ActionCode code) {
    unused.Hook()(code);
    return true;
  };
  Focus(button);
  Press(keys::kEnter);
  Click(button->GetView());
  EXPECT_EQ(activated.Count(), 2u);

  button->SetState(ItemState::kDisabled);
  Press(keys::kEnter);
  Click(button->GetView());
  EXPECT_EQ(activated.Count(), 2u);
  EXPECT_EQ(unused.Count(), 0u) << "nor may the page report the key";
}

TEST_F(ButtonTest, ClickOnAButtonThatActivatesOnFocusCountsOnce) {
  Focus(AddButton(screen_, u"Main"));
  auto* tab = Place<CButton>(screen_, Box(200, 0, 100, 30), {{Prop::kActivateOnFocus, true}});
  Heard<> activated;
  tab->on_activated = activated.Hook();
  Click(tab->GetView());
  EXPECT_EQ(activated.Count(), 1u);
}

TEST_F(ButtonTest, ReportsPointerAndFocusInOrder) {
  CButton* other = AddButton(screen_, u"Other");
  auto* button =
      Place<CButton>(screen_, Box(200, 0, 100, 30), {{Prop::kReportPointerEvents, true}});
  std::vector<std::string> reported;
  button->on_hover_changed = [&reported](bool over) {
    reported.emplace_back(over ? "entered" : "left");
  };
  button->on_focus_changed = [&reported](bool focused) {
    reported.emplace_back(focused ? "focused" : "blurred");
  };
  button->on_activated = [&reported] { reported.emplace_back("activated"); };
  Focus(other);
  Click(button->GetView());
  Focus(other);
  EXPECT_EQ(reported, (std::vector<std::string>{"entered", "focused", "left", "activated", "left",
                                                "blurred"}));
}

TEST_F(ButtonTest, BackgroundFollowsHoverAndFocus) {
  CButton* button = AddButton(screen_, u"Ok");
  const Spot corner(button->GetView(), 1, 1);
  MovePointer(button->GetView());
  EXPECT_EQ(ColorAt(corner), kTestHover);

  // The pointer leaves while the button is disabled.
  button->SetState(ItemState::kDisabled);
  MovePointer({500, 500});
  button->SetState(ItemState::kNormal);
  Settle();
  EXPECT_EQ(ColorAt(corner), kTestPanel);

  Focus(button);
  EXPECT_EQ(ColorAt(corner), kTestFocus);
}

TEST_F(ButtonTest, SizesItselfAroundIconAndText) {
  auto* button = Place<CButton>(screen_, Box(0, 0, 120, 30),
                                {{Prop::kFaceAutoSize, true},
                                 {Prop::kIconSize, 24},
                                 {Prop::kButtonWidth, 200},
                                 {Prop::kIconPlacement, IconPlacement::kLeft},
                                 {Prop::kIcon, Pic::kFanStopped}});
  for (const auto* text : {u"Fan", u"A much longer name", u"Fan"}) {
    SetText(button, text);
    EXPECT_EQ(button->GetIconView()->GetX(), 2);
    EXPECT_EQ(button->GetFaceView()->GetX(), 29);
    EXPECT_EQ(button->GetView()->GetWidth(), 24 + button->GetLabel()->MeasureText(text) + 9);
    EXPECT_LT(button->GetLabel()->GetView()->GetHeight(), 30) << "the text must not wrap";
  }
}

TEST_F(ButtonTest, ActionRowActivatesByClickAndEnter) {
  auto* row = Place<CActionRow>(screen_, Box(0, 0, 300, 24));
  SetText(row, u"Boot now");
  Heard<> activated;
  row->on_activated = activated.Hook();
  Focus(row);
  Press(keys::kEnter);
  Click(row->GetView());
  EXPECT_EQ(activated.Count(), 2u);
}

}  // namespace
