#include "gui/toolkit/containers/dialog_container.h"

#include "tests/support/probe_item.h"
#include "tests/support/toolkit_rig.h"

namespace {

using DialogContainerTest = ToolkitRig;

TEST_F(DialogContainerTest, TheFocusGoesRoundAndTheActiveItemIsMarked) {
  auto* dialog = Add<CDialogContainer>(nullptr, {{Prop::kTracksActiveLeaf, true}});
  auto* first = Add<ProbeItem>(dialog);
  Add<ProbeItem>(dialog)->SetState(ItemState::kDisabled);
  auto* last = Add<ProbeItem>(dialog);
  dialog->OnCommand(GuiCommand::kDown);
  EXPECT_EQ(Input().GetFocusedView(), nullptr) << "there is no active child to start from";

  Focus(first);
  for (const Key& key : {keys::kUp, keys::kDown, keys::kTab, keys::kLeft, keys::kRight}) {
    const ProbeItem* other = IsFocused(first) ? last : first;
    Press(key);
    EXPECT_TRUE(IsFocused(other));
    EXPECT_EQ(first->HasActiveMark(), other == first);
  }

  first->SetState(ItemState::kDisabled);
  last->SetState(ItemState::kDisabled);
  Press(keys::kDown);
  EXPECT_TRUE(IsFocused(last));
}

TEST_F(DialogContainerTest, ItsTimerReportsOnceAPeriodUntilItIsRemoved) {
  auto* dialog = Add<CDialogContainer>(nullptr, {{Prop::kTimerPeriod, 10}});
  Heard<> ticks;
  dialog->on_tick = ticks.Hook();
  Advance(3000, 100);
  dialog->GetView()->RemoveFromParent();
  Advance(3000, 100);
  EXPECT_EQ(ticks.Count(), 3u);
}

TEST_F(DialogContainerTest, MovesEasedAndEndsAtRest) {
  auto* dialog = Add<CDialogContainer>(nullptr);
  dialog->StartMove({0, 10}, {800, 10}, {5, 6});
  Advance(200);
  EXPECT_EQ(dialog->GetView()->GetX(), 100);
  Advance(200);
  EXPECT_FALSE(dialog->IsMoving());
  EXPECT_EQ(dialog->GetView()->GetPixelBounds(), (kit::IntRect{5, 6, 5, 6}));
}

}  // namespace
