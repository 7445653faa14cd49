#include "gui/toolkit/controls/button.h"

#include "gui/toolkit/controls/option_row.h"
#include "pictures.h"
#include "tests/support/controls_rig.h"

namespace {

using ButtonTest = ControlsRig;

TEST_F(ButtonTest, EnterAndClickActivateUnlessDisabled) {
  CButton* button = AddButton(screen_, u"Ok");
  Focus(button);
  Press(keys::kEnter);
  Click(button->GetView());
  EXPECT_EQ(ArgumentsOf(button).size(), 2u);

  button->SetState(ItemState::kDisabled);
  Press(keys::kEnter);
  Click(button->GetView());
  EXPECT_EQ(CountEvents(ItemEvent::kActivated), 2u) << "nor may the page report the key";
}

TEST_F(ButtonTest, ClickOnAButtonThatActivatesOnFocusCountsOnce) {
  Focus(AddButton(screen_, u"Main"));
  auto* tab = Place<CButton>(screen_, Box(200, 0, 100, 30), {{Prop::kActivateOnFocus, true}});
  Click(tab->GetView());
  EXPECT_EQ(ArgumentsOf(tab).size(), 1u);
}

TEST_F(ButtonTest, ReportsPointerAndFocusInOrder) {
  CButton* other = AddButton(screen_, u"Other");
  auto* button =
      Place<CButton>(screen_, Box(200, 0, 100, 30), {{Prop::kReportPointerEvents, true}});
  Focus(other);
  Click(button->GetView());
  Focus(other);

  std::vector<ItemEvent> reported;
  for (const ReportedEvent& event : events_) {
    if (event.key == button->GetKey()) reported.push_back(event.event);
  }
  using enum ItemEvent;
  EXPECT_EQ(reported, (std::vector{kPointerEntered, kFocusGained, kPointerLeft, kActivated,
                                   kPointerLeft, kFocusLost}));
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
  Focus(row);
  Press(keys::kEnter);
  Click(row->GetView());
  EXPECT_EQ(ArgumentsOf(row).size(), 2u);
}

}  // namespace
