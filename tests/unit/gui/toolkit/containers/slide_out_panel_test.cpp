#include "gui/toolkit/containers/slide_out_panel.h"

#include "tests/support/controls_rig.h"

namespace {

using SlideOutPanelTest = ControlsRig;

TEST_F(SlideOutPanelTest, OpensAtItsCornerClosesToTheLeftAndOpensAgain) {
  CButton* outside = AddButton(screen_, u"Outside");
  auto* panel = Place<CSlideOutPanel>(
      screen_, Box(800, 100, 200, 300),
      {{Prop::kDirection, ContainerDirection::kColumn}, {Prop::kStartOffset, 30}});
  CButton* first = AddButton(panel, u"First");
  CButton* second = AddButton(panel, u"Second");

  MovePointer({panel->GetView(), 179, 20});
  EXPECT_FALSE(panel->IsShown());

  for (int round = 0; round < 2; ++round) {
    MovePointer({panel->GetView(), 180, 20});
    Advance(720);
    ASSERT_TRUE(FindText(u"First"));
    EXPECT_EQ(first->GetView()->GetScreenX(), 800);
    Focus(first);
    Press(keys::kDown, 2);
    EXPECT_TRUE(IsFocused(second));

    MovePointer({900, 600});
    EXPECT_TRUE(panel->IsShown());
    MovePointer(second->GetView());
    MovePointer({700, 200});
    Advance(720);
    EXPECT_FALSE(FindText(u"First"));
    EXPECT_TRUE(IsFocused(outside));
  }
}

}  // namespace
