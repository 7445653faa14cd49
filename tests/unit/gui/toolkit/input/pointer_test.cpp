/*
 * Drives the pointer router over a simulated screen with two probe items and checks which of them
 * hears what. Gestures enter through the rig's helpers, or as whole device states through Send.
 * Results come back as words in each probe's log, which TakeLog empties as it reads, and as
 * activations that both items report to one shared counter.
 */
#include "gui/toolkit/input/pointer_router.h"
#include "gui/toolkit/views/window_manager.h"
#include "pictures.h"
#include "platform/base/scope_exit.h"
#include "tests/support/probe_item.h"
#include "tests/support/toolkit_rig.h"

namespace {

class PointerTest : public ToolkitRig {
 protected:
  void SetUp() override {
    ToolkitRig::SetUp();
    // The left item covers x 0 to 99 and the right one 200 to 299, so (250, 50) is over the right
    // item and (400, 400) over neither.
    left_ = Add<ProbeItem>(nullptr, {{Prop::kWidth, 100}, {Prop::kHeight, 100}});
    right_ = Add<ProbeItem>(nullptr, {{Prop::kX, 200}, {Prop::kWidth, 100}, {Prop::kHeight, 100}});
    left_->on_activated = activated_.Hook();
    right_->on_activated = activated_.Hook();
  }

  // A device may report a new place and new buttons at once.
  void Send(const PointerState& state) {
    SubmitPointer(state);
    Settle();
  }

  static bool CursorShows(uint16_t id) {
    // Bitmaps are compared by address, so this needs the cache to hand out the same bitmap each
    // time it is asked for an id.
    return CWindowManager::Instance().GetCursorView()->GetImage() ==
           CImageCache::Instance().GetByResourceId(kGuiImagePackageGuid, id);
  }

  ProbeItem* left_ = nullptr;
  ProbeItem* right_ = nullptr;
  Heard<> activated_;  // Either item.
};

TEST_F(PointerTest, AClickTakesTheFocusFromTheOtherItem) {
  Focus(left_);
  Click({230, 40});
  EXPECT_EQ(left_->TakeLog(), "focus outside blur");
  EXPECT_EQ(right_->TakeLog(), "enter down up focus click");
  EXPECT_EQ(right_->last_position, (MotionPoint{30, 40}));
}

TEST_F(PointerTest, OnlyAnUnmovedPressReleasedNearbyClicks) {
  // Presses at `from`, moves to `via` with the button still down if one is given, and releases at
  // `to` in the same report that carries the new place.
  const auto clicks = [&](int32_t from, std::optional<int32_t> via, int32_t to) {
    activated_.calls.clear();
    Send({.x = from, .y = 5, .primary = true});
    if (via) Send({.x = *via, .y = 5, .primary = true});
    Send({.x = to, .y = 5});
    return activated_.Count() == 1;
  };
  // A release 20 pixels away (50 to 70) still clicks and 21 does not, while a single reported move
  // during the press spoils the click even if the pointer comes back.
  EXPECT_TRUE(clicks(50, {}, 70));
  EXPECT_FALSE(clicks(50, {}, 71));
  EXPECT_FALSE(clicks(50, 51, 50));
  EXPECT_FALSE(clicks(5, 6, 5)) << "near the screen's corner too";
}

TEST_F(PointerTest, APressCapturesThePointerUntilItsRelease) {
  Drag({50, 50}, {250, 50}, 1);
  // left_ hears the leave, yet the capture keeps sending it the drag and the release; no click
  // follows.
  EXPECT_EQ(left_->TakeLog(), "enter down leave drag up");
  EXPECT_EQ(left_->last_position, (MotionPoint{250, 50}));
  EXPECT_EQ(right_->TakeLog(), "enter");
}

TEST_F(PointerTest, ASecondaryReleaseEndsOnlyItsOwnCapture) {
  Click({50, 50}, PointerButton::kSecondary);
  MovePointer({250, 50});
  EXPECT_EQ(left_->TakeLog(), "enter leave");
  EXPECT_EQ(right_->TakeLog(), "enter");

  PressButton(PointerButton::kSecondary);
  PressButton(PointerButton::kPrimary);
  ReleaseButton();
  EXPECT_EQ(right_->TakeLog(), "down up click");
}

TEST_F(PointerTest, ATertiaryPressOrANewScreenEndsADragWithoutAClick) {
  left_->SetDraggable(true);
  const std::function<void()> interruptions[] = {
      [&] { PressButton(PointerButton::kTertiary); },
      [&] { Do([] { Input().CancelPointerGesture(); }); },
  };
  for (const auto& interrupt : interruptions) {
    MovePointer({10, 10});
    PressButton();
    interrupt();
    // A live drag would take the item along here, from x 0 to 5.
    MovePointer({15, 15});
    ReleaseButton();
    EXPECT_EQ(left_->GetView()->GetX(), 0);
    EXPECT_FALSE(left_->GetDragSettings().active);
    EXPECT_EQ(activated_.Count(), 0u);
  }
}

TEST_F(PointerTest, TheWheelIsTheArrowKeysAndLeavesTheCursor) {
  Focus(left_);
  MovePointer({400, 400});
  Send({.x = 9, .y = 9, .wheel_down = true});
  EXPECT_EQ(left_->last_key, ActionCode::kDown);
  Wheel(1);
  EXPECT_EQ(left_->last_key, ActionCode::kUp);
  EXPECT_EQ(CWindowManager::Instance().GetCursorView()->GetX(), 400);
}

TEST_F(PointerTest, TheCursorShowsWhetherAnItemAnswers) {
  right_->on_activated = nullptr;  // Nobody listens to it.
  MovePointer({250, 50});
  EXPECT_TRUE(CursorShows(Pic::kCursor));
  MovePointer({50, 50});
  EXPECT_TRUE(CursorShows(Pic::kCursorActive));

  left_->GetView()->RemoveFromParent();
  MovePointer({51, 50});
  EXPECT_TRUE(CursorShows(Pic::kCursor));
}

TEST_F(PointerTest, ADialogOpenedByAClickStartsWithTheButtonReleased) {
  int heard = 0;
  left_->on_activated = [&heard] {
    ++heard;
    Input().RunModalLoop();
  };
  Click({50, 50});
  right_->on_activated = [&heard] {
    ++heard;
    Input().EndModalLoop();
  };
  Click({250, 50});
  // right_ hears a whole press of its own, so the press that opened the loop no longer holds the
  // pointer for left_.
  EXPECT_EQ(right_->TakeLog(), "enter down up click");
  EXPECT_EQ(heard, 2);
}

TEST_F(PointerTest, ADisabledRouterIgnoresEverything) {
  CPointerRouter::Instance().SetDisabled(true);
  // The router is a single shared instance, so it must be enabled again for the tests that follow.
  const ScopeExit enable([] { CPointerRouter::Instance().SetDisabled(false); });
  Click({50, 50});
  EXPECT_EQ(left_->TakeLog(), "");
}

}  // namespace
