#include "gui/toolkit/containers/flow_container.h"

#include "gui/toolkit/containers/vertical_list_container.h"
#include "gui/toolkit/controls/text_item.h"
#include "tests/support/controls_rig.h"

namespace {

class FlowContainerTest : public ControlsRig {
 protected:
  CFlowContainer* MakeGroup(int width, Properties more) {
    auto* group = Place<CFlowContainer>(screen_, Box(0, 0, width, 100), more);
    items_.clear();
    for (int i = 0; i < 3; ++i) items_.push_back(AddButton(group, u"x", Box(0, 0, 40, 20)));
    Settle();
    return group;
  }
  using Points = std::vector<MotionPoint>;
  Points Places() const {
    Points places;
    for (const CButton* item : items_)
      places.push_back({item->GetView()->GetX(), item->GetView()->GetY()});
    return places;
  }

  std::vector<CButton*> items_;
};

TEST_F(FlowContainerTest, ItemsFlowInRowsAroundFloatingOnes) {
  MakeGroup(100, {{Prop::kColumnSpacing, 5}, {Prop::kRowSpacing, 5}});
  EXPECT_EQ(Places(), (Points{{0, 0}, {45, 0}, {0, 25}}));

  items_[2]->GetView()->SetFloating(true);
  items_[2]->GetView()->SetY(0);
  items_[2]->GetView()->GetParent()->ArrangeChildren();
  EXPECT_EQ(Places(), (Points{{45, 0}, {0, 25}, {0, 0}}));

  MakeGroup(300, {{Prop::kFlowMode, FlowMode::kFromBottomRight}});
  EXPECT_EQ(Places(), (Points{{140, 80}, {195, 80}, {250, 80}}));

  MakeGroup(100, {{Prop::kColumnSpacing, -5}, {Prop::kRowSpacing, -5}});
  EXPECT_EQ(Places(), (Points{{0, 0}, {40, 0}, {0, 20}}));
}

TEST_F(FlowContainerTest, AutoHeightFollowsTheItemsAndMovesTheRowsBelow) {
  auto* list = Place<CVerticalListContainer>(screen_, Box(0, 0, 300, 400));
  auto* row = Place<CFlowContainer>(list, Box(0, 0, 300, 10),
                                    {{Prop::kAutoHeight, true}, {Prop::kLayoutTop, 4}});
  auto* text = Place<CTextItem>(row, Box(0, 0, 100, 10), {{Prop::kAutoHeight, true}});
  const CView* below = AddButton(list, u"Below")->GetView();
  for (const auto* words : {u"Short", u"A text that wraps into several lines", u"Short"}) {
    SetText(text, words);
    Settle();
    EXPECT_EQ(below->GetY(), text->GetView()->GetHeight() + 8);
  }

  text->GetView()->RemoveFromParent();
  Settle();
  EXPECT_EQ(below->GetY(), 0);
  row->GetChildHostView()->GetLayout()->ApplyItemOrder(row->GetChildHostView());
  EXPECT_EQ(row->GetChildHostView()->GetFirstChild(), nullptr);
}

TEST_F(FlowContainerTest, HighlightFollowsFocusBeforePointer) {
  CFlowContainer* group =
      MakeGroup(300, {{Prop::kFocusBackground, kTestFocus}, {Prop::kHoverBackground, kTestHover}});
  CButton* outside = AddButton(screen_, u"Outside", Box(0, 200, 100, 30));
  const Spot back(250, 50);
  std::vector<bool> group_focus;
  group->on_group_focus_changed = [&group_focus](bool focused) { group_focus.push_back(focused); };
  MovePointer(items_[0]->GetView());
  EXPECT_EQ(ColorAt(back), kTestHover);
  Focus(items_[1]);
  MovePointer({600, 600});
  EXPECT_EQ(ColorAt(back), kTestFocus);
  Focus(outside);
  EXPECT_EQ(ColorAt(back), kTestGround);
  EXPECT_EQ(group_focus, (std::vector{true, false}));

  group_focus.clear();
  Focus(items_[0]);
  Focus(items_[2]);
  Focus(outside);
  EXPECT_EQ(group_focus, (std::vector{true, false, true, false})) << "a move within loses it first";
}

TEST_F(FlowContainerTest, ModeDecidesWhichKeysCycleWithinTheGroup) {
  MakeGroup(300, {{Prop::kFlowMode, FlowMode::kCycleWithTab}});
  Focus(items_[0]);
  Press(keys::kLeft);
  EXPECT_TRUE(IsFocused(items_[2]));
  Press(keys::kTab, 2);
  EXPECT_TRUE(IsFocused(items_[1]));

  MakeGroup(300, {});
  CButton* outside = AddButton(screen_, u"Outside");
  Focus(items_[0]);
  Press(keys::kRight);
  EXPECT_TRUE(IsFocused(outside));
}

}  // namespace
