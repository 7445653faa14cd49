/*
 * Checks how items move: dragging and resizing by the pointer, flinging after a drag, and the
 * limits on each. The rig's clock carries the flings on, so positions can be compared with worked
 * numbers. The last test is about drawing alone and samples separator lines on the screen.
 */
#include "gui/toolkit/motion/separator_line.h"
#include "tests/support/probe_item.h"
#include "tests/support/toolkit_rig.h"

namespace {

class MotionTest : public ToolkitRig {
 protected:
  void SetUp() override {
    ToolkitRig::SetUp();
    auto* panel = Add<ProbeItem>(nullptr, {{Prop::kX, 100}, {Prop::kY, 100}});
    item_ = Add<ProbeItem>(panel, {{Prop::kWidth, 80}, {Prop::kHeight, 80}});
    view_ = item_->GetView();
  }

  MotionPoint Position() const { return {view_->GetX(), view_->GetY()}; }

  ProbeItem* item_ = nullptr;
  CView* view_ = nullptr;
};

TEST_F(MotionTest, ADragKeepsToItsAxisAndLimits) {
  item_->SetDraggable(true);
  Drag({110, 110}, {160, 130});
  EXPECT_EQ(Position(), (MotionPoint{50, 20}));

  item_->GetDragTracker().SetAxis(MotionAxis::kX);
  item_->GetDragTracker().SetXLimits({.min = -1, .max = {}});
  // x would go to 50 - 150 = -100 and stops at -1; y stays at 20 because of the axis, though the
  // pointer went down by 270.
  Drag({160, 130}, {10, 400});
  EXPECT_EQ(Position(), (MotionPoint{-1, 20})) << "-1 is a limit like any other";
  MovePointer({300, 300});
  EXPECT_EQ(Position(), (MotionPoint{-1, 20}));
}

TEST_F(MotionTest, AResizeKeepsToItsLimits) {
  item_->SetResizable(true);
  item_->GetResizeTracker().SetHeightLimits({.min = 60, .max = 100});
  Drag({170, 170}, {200, 100});
  // The press near the lower right corner resizes by (30, -70): the width becomes 110, and the
  // height of 10 is raised to 60, which puts the bottom edge at 160.
  EXPECT_EQ(view_->GetPixelBounds(), (kit::IntRect{100, 100, 210, 160}));
}

TEST_F(MotionTest, OnlyALongEnoughDragFlings) {
  item_->SetFlingable(true);
  const CScrollAnimator& animator = item_->GetScrollAnimator();
  Drag(view_, {view_, 140, 40}, 4);
  EXPECT_FALSE(animator.IsFlinging());
  Drag(view_, {view_, 50, 50}, 10);
  EXPECT_FALSE(animator.IsFlinging());

  view_->SetPosition(0, 0);
  Drag(view_, {view_, 40 + 5 * 14, 40}, 5, 20);  // 700 pixels a second
  EXPECT_TRUE(animator.IsFlinging());
  Advance(520);
  // The drag itself leaves x at 70. A deceleration of 1400 pixels a second squared then carries it
  // 700 * 700 / 2800 = 175 further in half a second.
  EXPECT_NEAR(view_->GetX(), 70 + 175, 1);
  EXPECT_EQ(view_->GetY(), 0);
}

TEST_F(MotionTest, AFlingDeceleratesAndSnaps) {
  CScrollAnimator& animator = item_->GetScrollAnimator();
  // A fling at speed v goes v * v / 2800 pixels and lasts v / 1400 seconds, but the slow ones
  // still take half a second. With snapping, the end goes to the nearest step: 146 + 3.6 is nearer
  // to 100, and 147 + 3.6 to 200.
  const struct {
    int32_t start, velocity, step, duration_ms, end;
  } cases[] = {
      {0, 1400, 0, 1000, 700},   {0, 100, 0, 500, 3},          {146, 100, 100, 500, 100},
      {147, 100, 100, 500, 200}, {-147, -100, 100, 500, -200},
  };
  for (const auto& [start, velocity, step, duration_ms, end] : cases) {
    view_->SetY(start);
    animator.SetSnapSteps({0, step});
    animator.Fling({0, velocity});
    Advance(duration_ms - 10, 100);
    EXPECT_TRUE(animator.IsFlinging());
    Advance(10);
    EXPECT_FALSE(animator.IsFlinging());
    EXPECT_EQ(view_->GetY(), end);
  }
}

TEST_F(MotionTest, AFlingStopsAtALimitAPressOrTheItemsEnd) {
  item_->SetFlingable(true);
  CScrollAnimator& animator = item_->GetScrollAnimator();
  animator.SetXLimits({.min = {}, .max = 30});
  animator.Fling({1400, 0});
  Advance(200);
  EXPECT_EQ(view_->GetX(), 30);
  Click(view_);
  EXPECT_FALSE(animator.IsFlinging());

  animator.Fling({0, 1400});
  view_->RemoveFromParent();
  // Nothing is compared here: the running fling just has to cope with a view that has left the
  // tree.
  Advance(200);
}

TEST_F(MotionTest, SeparatorsFadeAsTheirStyleSays) {
  const struct {
    SeparatorStyle style;
    // left, middle and right are the brightness in row 1 at x 0, 200 and 399; top_row is that of
    // row 0 in the middle.
    int left, middle, right, top_row;
  } cases[] = {
      {SeparatorStyle::kHairline, 255, 255, 255, 0},
      {SeparatorStyle::kBar, 255, 255, 255, 255},
      {SeparatorStyle::kFadeToRight, 255, 128, 0, 128},
      {SeparatorStyle::kFadeToEnds, 0, 255, 0, 255},
      {static_cast<SeparatorStyle>(2), 0, 0, 0, 0},
  };
  for (const auto& [style, left, middle, right, top_row] : cases) {
    CView* line = CreateComponent<CSeparatorLine>(Desktop(), style)->GetView();
    line->SetForegroundColor(kit::kWhite);
    line->SetSize(400, 2);
    Settle();
    const auto grey = [](int32_t x, int32_t y) { return kit::RedOf(ColorAt({x, y})); };
    SCOPED_TRACE(static_cast<int>(style));
    EXPECT_NEAR(grey(0, 1), left, 4);
    EXPECT_NEAR(grey(200, 1), middle, 4);
    EXPECT_NEAR(grey(399, 1), right, 4);
    EXPECT_NEAR(grey(200, 0), top_row, 4);
    line->RemoveFromParent();
  }
}

}  // namespace
