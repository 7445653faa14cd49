#include "gui/toolkit/containers/vertical_list_container.h"

#include "gui/toolkit/containers/dialog_container.h"
#include "tests/support/probe_item.h"
#include "tests/support/toolkit_rig.h"

namespace {

class VerticalListTest : public ToolkitRig {
 protected:
  static constexpr int32_t kRowHeight = 40;

  void Build(int count, int32_t spacing = 0) {
    screen_ = Add<CDialogContainer>(nullptr, {{Prop::kWidth, 1024}, {Prop::kHeight, 768}});
    list_ = Add<CVerticalListContainer>(
        screen_,
        {{Prop::kY, 100}, {Prop::kWidth, 200}, {Prop::kHeight, 300}, {Prop::kSpacing, spacing}});
    for (int i = 0; i < count; ++i) {
      rows_.push_back(Add<ProbeItem>(list_, {{Prop::kWidth, 180}, {Prop::kHeight, kRowHeight}}));
      rows_.back()->on_activated = activated_.Hook();
    }
    Focus(rows_[0]);
  }

  int FocusedRow() { return std::ranges::find_if(rows_, IsFocused) - rows_.begin(); }
  int32_t Scroll() { return -list_->GetListView()->GetY(); }
  void PressAndWait(const Key& key, int times = 1) {
    Press(key, times);
    Advance(100);
  }

  // The top and the length of the bar's thumb.
  std::pair<int, int> Thumb() {
    std::vector<int> rows;
    for (int y = 0; y < 300; ++y) {
      if (ColorAt({191, 100 + y}) == kit::kWhite) rows.push_back(y);
    }
    return {rows.empty() ? 0 : rows[0], rows.size()};
  }

  CDialogContainer* screen_ = nullptr;
  Heard<> activated_;  // Any of the rows.
  CVerticalListContainer* list_ = nullptr;
  std::vector<ProbeItem*> rows_;
};

TEST_F(VerticalListTest, ArrowsSkipWhatCannotTakeTheFocusAndStopAtTheEnds) {
  Build(5);
  rows_[1]->SetState(ItemState::kDisabled);
  rows_[2]->SetState(ItemState::kHidden);
  PressAndWait(keys::kUp);
  EXPECT_EQ(FocusedRow(), 0);
  PressAndWait(keys::kDown);
  EXPECT_EQ(FocusedRow(), 3);
  EXPECT_EQ(rows_[3]->GetView()->GetY(), 2 * kRowHeight);
  PressAndWait(keys::kDown, 3);
  PressAndWait(keys::kPageDown);
  EXPECT_EQ(FocusedRow(), 4);
  EXPECT_EQ(Scroll(), 0);
  EXPECT_EQ(Thumb().second, 0);
}

TEST_F(VerticalListTest, KeepsTheFocusedRowInViewHoweverFastTheKeysCome) {
  Build(20, 4);
  PressAndWait(keys::kDown, 12);
  EXPECT_EQ(rows_[12]->GetView()->GetScreenBottom(), 400 - 4);

  Press(keys::kEnd);
  Press(keys::kHome);
  PressAndWait(keys::kDown);
  EXPECT_EQ(FocusedRow(), 1);
  EXPECT_EQ(rows_[0]->GetView()->GetScreenY(), 100 + 4);
  EXPECT_TRUE(ScreenIsUpToDate());
}

TEST_F(VerticalListTest, PagesBreakAtWholeRows) {
  Build(16);
  Press(keys::kPageDown);
  EXPECT_EQ(Scroll(), 7 * kRowHeight);
  EXPECT_EQ(FocusedRow(), 8);
  Press(keys::kPageDown, 2);
  EXPECT_EQ(Scroll(), 16 * kRowHeight - 300);
  Press(keys::kPageUp);
  EXPECT_EQ(rows_[8]->GetView()->GetScreenBottom(), 400);
  Press(keys::kPageUp);
  EXPECT_EQ(Scroll(), 0);
}

TEST_F(VerticalListTest, ThePointerDragsTheContentAndTheBarFollows) {
  Build(15);
  EXPECT_EQ(Thumb(), std::pair(0, 150));
  Drag({50, 350}, {60, 200});
  EXPECT_EQ(Scroll(), 150);
  EXPECT_EQ(Thumb(), std::pair(75, 150));
  EXPECT_EQ(activated_.Count(), 0u);

  Drag({50, 350}, {50, 250}, 5, 10);
  Advance(2000, 100);
  EXPECT_EQ(Scroll(), 300);
  EXPECT_EQ(list_->GetListView()->GetX(), 0);
}

TEST_F(VerticalListTest, ScrollsBackWhenItsLastRowsGo) {
  Build(20);
  PressAndWait(keys::kEnd);
  for (int i = 19; i >= 15; --i) rows_[i]->GetView()->RemoveFromParent();
  for (int i = 14; i >= 10; --i) rows_[i]->SetState(ItemState::kHidden);
  Settle();
  EXPECT_EQ(Scroll(), 10 * kRowHeight - 300);
  EXPECT_TRUE(list_->OnKey(ActionCode::kDown)) << "its active row is gone";
}

TEST_F(VerticalListTest, RevealsAFocusThatWasSetFromOutside) {
  Build(20);
  Focus(rows_[15]);
  rows_[15]->GetView()->SendCommand(GuiCommand::kRevealFocus);
  EXPECT_EQ(rows_[15]->GetView()->GetScreenBottom(), 400);
  Focus(rows_[2]);
  list_->GetView()->SendCommand(GuiCommand::kRevealFocus);
  EXPECT_EQ(rows_[2]->GetView()->GetScreenY(), 100);
}

TEST_F(VerticalListTest, GoesToItsEndWithoutTakingTheFocus) {
  Build(20);
  auto* button = Add<ProbeItem>(screen_);
  Press(keys::kTab);
  ASSERT_TRUE(IsFocused(button));

  EXPECT_TRUE(list_->OnKey(ActionCode::kEndKeepFocus));
  Advance(100);
  EXPECT_TRUE(IsFocused(button));
  EXPECT_FALSE(rows_[19]->HasFocus());
  EXPECT_EQ(list_->GetView()->GetActiveChild(), rows_[19]->GetView());
  EXPECT_EQ(rows_[19]->GetView()->GetScreenBottom(), 400);
}

}  // namespace
