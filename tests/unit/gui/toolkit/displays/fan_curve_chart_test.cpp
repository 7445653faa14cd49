/*
 * Drives a fan curve chart with simulated pointer input, then reads back the curve, the visibility
 * of its buttons and pixels on the screen. The fixture gives the chart one child button per curve
 * point and switches it to the manual curve, so a test can drag a button to a spot in the plot and
 * compare the whole curve. Curves hold pixels, not degrees or percent, and y grows downwards, so a
 * smaller duty value means a faster fan. Calls made directly on the chart are followed by Settle
 * before their result is checked.
 */
#include "gui/toolkit/displays/fan_curve_chart.h"

#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/text/tool_tip.h"
#include "gui/toolkit/views/desktop.h"
#include "pictures.h"
#include "tests/support/toolkit_rig.h"

namespace {

// Serves as the plot's offset inside the chart and also as half of a 21 pixel button. A button at
// x 50 covers 50 to 70, so its centre is 60, which is where At puts plot position 50.
constexpr int kMargin = 10;
constexpr kit::Color kPresetColor = 0xfff2b700;

// 10, 30, 50, 70 and 90 degrees at 10, 30, 50, 70 and 90 percent.
constexpr FanCurve kManualCurve = {{50, 149, 248, 347, 446}, {221, 172, 123, 74, 25}};

class FanCurveChart : public ToolkitRig {
 protected:
  void SetUp() override {
    ToolkitRig::SetUp();
    FanProfile profile{};
    profile.manual = kManualCurve;
    profile.silent = {{100, 200, 300, 400, 450}, {200, 200, 100, 50, 20}};
    chart_ = Add<CFanCurveChart>(nullptr, {{Prop::kX, 325},
                                           {Prop::kY, 244},
                                           {Prop::kWidth, 515},
                                           {Prop::kHeight, 266},
                                           {Prop::kBackground, 0xff202328},
                                           {Prop::kChartLeft, kMargin},
                                           {Prop::kChartTop, kMargin},
                                           {Prop::kFanProfile, &profile}});
    // The order of adding ties a button to its curve point: points_[2] belongs to temperature[2]
    // and duty[2].
    for (size_t i = 0; i < kFanCurvePoints; ++i) {
      points_.push_back(Add<CButton>(chart_, {{Prop::kX, kManualCurve.temperature[i]},
                                              {Prop::kY, kManualCurve.duty[i]},
                                              {Prop::kWidth, 21},
                                              {Prop::kHeight, 21},
                                              {Prop::kFocusable, false},
                                              {Prop::kPicture, Pic::kCurvePoint},
                                              {Prop::kHoverPicture, Pic::kCurvePointHover}}));
      points_.back()->on_activated = points_pressed_.Hook();
    }
    chart_->on_curve_changed = curve_changed_.Hook();
    chart_->SetCurveMode(FanProfileKind::kManual);
    Settle();
  }

  Spot At(int x, int y) const { return {chart_->GetView(), x + kMargin, y + kMargin}; }

  CFanCurveChart* chart_ = nullptr;
  std::vector<CButton*> points_;
  Heard<> curve_changed_;
  Heard<> points_pressed_;  // Any of them.
};

TEST_F(FanCurveChart, DraggedPointsStayACurve) {
  // An inner point stays 24 pixels right of its left inner neighbour and 25 left of its right one:
  // x 20 becomes 149 + 24 = 173, and x 480 becomes 347 - 25 = 322. The end points bound both axes
  // but need no gap, so point 1 may reach x 50. Duty may not drop as the temperature rises:
  // raising point 1 to y 40 lifts points 2 and 3 too, and lowering point 3 to 150 takes point 2
  // down from 123.
  const struct {
    size_t point;
    int x, y;
    FanCurve expected;
  } cases[] = {
      {2, 200, 100, {{50, 149, 200, 347, 446}, {221, 172, 100, 74, 25}}},
      {2, 20, 123, {{50, 149, 173, 347, 446}, {221, 172, 123, 74, 25}}},
      {2, 480, 123, {{50, 149, 322, 347, 446}, {221, 172, 123, 74, 25}}},
      {1, -40, 300, {{50, 50, 248, 347, 446}, {221, 221, 123, 74, 25}}},
      {3, 600, -60, {{50, 149, 248, 446, 446}, {221, 172, 123, 25, 25}}},
      {1, 149, 40, {{50, 149, 248, 347, 446}, {221, 40, 40, 40, 25}}},
      {3, 347, 150, {{50, 149, 248, 347, 446}, {221, 172, 150, 150, 25}}},
  };
  for (const auto& [point, x, y, expected] : cases) {
    Drag(points_[point]->GetView(), At(x, y));
    EXPECT_EQ(chart_->GetPoints(), expected) << "point " << point << " to " << x << ", " << y;
    EXPECT_TRUE(chart_->IsChanged());
    chart_->RestorePoints();
    Settle();
    EXPECT_EQ(chart_->GetPoints(), kManualCurve);
    EXPECT_FALSE(chart_->IsChanged());
  }
  // One notice per drag; the RestorePoints calls in between add none.
  EXPECT_EQ(curve_changed_.Count(), std::size(cases));
  EXPECT_EQ(points_pressed_.Count(), 0u) << "a drag is not a press";
  EXPECT_TRUE(ScreenIsUpToDate());
}

TEST_F(FanCurveChart, APointWithoutRoomBetweenItsNeighboursComesToRest) {
  // Points 1 and 3 are 30 pixels apart, less than the 24 + 25 that point 2 would need, so no
  // position keeps both gaps.
  const FanCurve crowded = {{50, 230, 248, 260, 446}, {221, 172, 123, 74, 25}};
  chart_->SetPoints(crowded);
  Settle();
  EXPECT_EQ(chart_->GetPoints(), crowded) << "only a drag is corrected";
  Drag(points_[2]->GetView(), At(400, 123));
  EXPECT_EQ(chart_->GetPoints().temperature[2], 252u);
}

TEST_F(FanCurveChart, ToolTipFollowsTheDrag) {
  const CToolTip* tool_tip = CDesktop::Instance().GetToolTip();
  MovePointer(points_[2]->GetView());
  PressButton();
  MovePointer(At(297, 98));
  EXPECT_TRUE(tool_tip->GetView()->GetVisible());
  EXPECT_EQ(tool_tip->GetLabel().GetText(), u"Temperature: 60°C\nFan Power Duty: 60%");
  SaveScreenshot("fan_chart_drag");
  // This is right of the chart, which ends at 325 + 515 = 840. The button is still held, and the
  // tip keeps its x instead of following the pointer out.
  MovePointer({1000, 300});
  EXPECT_EQ(tool_tip->GetView()->GetX(), At(297, 98).x);
  ReleaseButton();
  EXPECT_FALSE(tool_tip->GetView()->GetVisible());
}

TEST_F(FanCurveChart, SavingMakesTheEditedCurveTheOneToReturnTo) {
  // The manual curve runs level at point 1's duty between points 0 and 1. A straight line between
  // them would pass x 70 near y 211, not 172.
  EXPECT_EQ(ColorAt(At(70, 172)), 0xffff0000);
  Drag(points_[1]->GetView(), At(149, 200));
  EXPECT_EQ(ColorAt(At(70, 172)), 0xffcccccc);
  EXPECT_EQ(ColorAt(At(70, 200)), 0xffff0000);

  // The switch is set before SavePoints, so it belongs to the saved state and survives
  // RestorePoints. The line then lies at y 246, the zero level, although the stored duty remains
  // 200.
  chart_->SetFanOff(true);
  chart_->SavePoints();
  chart_->RestorePoints();
  Settle();
  EXPECT_EQ(chart_->GetProfile().manual.duty[1], 200u);
  EXPECT_TRUE(chart_->GetProfile().fan_off);
  EXPECT_EQ(ColorAt(At(70, 246)), 0xffff0000);
  EXPECT_EQ(ColorAt(At(70, 200)), 0xff202328);
}

TEST_F(FanCurveChart, APresetShowsItsCurveAndNoPoints) {
  chart_->SetCurveMode(FanProfileKind::kSilent);
  // A state change from outside must not bring the hidden points back.
  for (CButton* point : points_) point->SetState(ItemState::kNormal);
  Settle();
  // A preset is joined by straight lines: x 250 is halfway between (200, 200) and (300, 100),
  // hence y 150. Beyond the last point at 450 the line stays level at 20.
  for (const Spot spot : {At(0, 230), At(150, 200), At(250, 150), At(490, 20)}) {
    EXPECT_EQ(ColorAt(spot), kPresetColor);
  }
  for (const CButton* point : points_) EXPECT_FALSE(point->GetView()->GetVisible());
  Drag(points_[2]->GetView(), At(200, 100));
  EXPECT_EQ(chart_->GetPoints(), kManualCurve);
}

}  // namespace
