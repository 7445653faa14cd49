/*
 * Shows a fan profile as a line, and in manual mode lets the user shape it by moving point views.
 * The positions of those views are the edited curve, while profile_ holds the saved one;
 * SavePoints and RestorePoints copy between the two. Draw reads both, so changes to either mark
 * the view dirty. fan_off_ and profile_set_ are working values that reach the profile only through
 * SavePoints.
 */
#include "gui/toolkit/displays/fan_curve_chart.h"

#include <algorithm>

#include "gui/toolkit/displays/fan_curve_area.h"
#include "gui/toolkit/views/window_manager.h"
#include "platform/kit/canvas.h"

namespace {

constexpr kit::Color kSavedCurveColor = 0xffcccccc;
constexpr kit::Color kEditedCurveColor = 0xffff0000;

constexpr kit::Paint CurvePaint(kit::Color color) { return {.color = color, .stroke_width = 2}; }

void HideToolTip() {
  CView* tool_tip = CWindowManager::Instance().GetToolTipView();
  // There may be no tool tip view, and then nothing needs hiding.
  if (!tool_tip) return;
  tool_tip->SetVisible(false);
  tool_tip->SetPosition(0, 0);
  tool_tip->SetSize(0, 0);
  tool_tip->SendToBack();
}

}  // namespace

CFanCurveChart::CFanCurveChart(CView* parent)
    : CSetupItem(parent),
      points_view_(CView::Create(GetContentView())),
      point_layout_(points_view_->CreateLayout<CFanCurvePointLayout>()) {}

// Replaces the saved profile only; the point views and fan_off_ stay as they are, whereas
// AdoptProfile also takes over the flags.
void CFanCurveChart::SetProfile(const FanProfile& profile) {
  profile_ = profile;
  GetView()->MarkDirty();
}

void CFanCurveChart::SetCurveMode(FanProfileKind mode) {
  mode_ = mode;
  point_layout_->SetEditing(mode == FanProfileKind::kManual);
  GetView()->MarkDirty();
}

void CFanCurveChart::SetFanOff(bool fan_off) {
  fan_off_ = fan_off;
  GetView()->MarkDirty();
}

FanCurve CFanCurveChart::GetPoints() const {
  // Starts from zeros, so points without a view read as 0.
  FanCurve curve{};
  for (size_t i = 0; const CView* point : PointViews()) {
    curve.temperature[i] = point->GetX();
    curve.duty[i++] = point->GetY();
  }
  return curve;
}

void CFanCurveChart::SetPoints(const FanCurve& curve) {
  for (size_t i = 0; CView * point : PointViews()) {
    point->SetPosition(static_cast<int32_t>(curve.temperature[i]),
                       static_cast<int32_t>(curve.duty[i]));
    ++i;
  }
  GetView()->MarkDirty();
}

void CFanCurveChart::SavePoints() {
  // With views missing, GetPoints would return zeros for them, so the saved curve is kept instead.
  if (PointViews().size() == kFanCurvePoints) profile_.manual = GetPoints();
  profile_.fan_off = fan_off_;
  profile_.set = profile_set_;
  // Edits belong to the manual curve, so saving in another mode leaves them marked as changed.
  if (mode_ == FanProfileKind::kManual) changed_ = false;
  GetView()->MarkDirty();
}

// Moves the views back to the saved curve; SavePoints then writes the same points back and clears
// changed_. The fan-off choice is not rolled back, since SavePoints stores the current one.
void CFanCurveChart::RestorePoints() {
  if (mode_ != FanProfileKind::kManual) return;
  SetPoints(profile_.manual);
  SavePoints();
}

void CFanCurveChart::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  for (const LayoutProperty& property : properties) {
    switch (property.Id()) {
      case Prop::kFanProfile:
        // A property without a record leaves the profile as it was.
        if (const auto* profile = property.AsRecord<FanProfile>()) AdoptProfile(*profile);
        break;
      case Prop::kChartValueA:
        value_a_ = property.AsInt();
        break;
      case Prop::kChartValueB:
        value_b_ = property.AsInt();
        break;
      case Prop::kChartLeft:
        left_offset_ = property.AsInt();
        break;
      case Prop::kChartTop:
        top_offset_ = property.AsInt();
        break;
      default:
        break;
    }
  }
  ApplyMarginsAndSpacings(*point_layout_);
  GetView()->MarkDirty();
}

void CFanCurveChart::Draw(kit::Canvas& canvas) {
  CSetupItem::Draw(canvas);
  const FanCurve* stored = profile_.CurveOf(mode_);
  // Tracing needs every point, and a mode may have no stored curve; in either case no line is
  // drawn.
  if (PointViews().size() < kFanCurvePoints || !stored) return;

  const FanCurveArea area{left_offset_, top_offset_, GetView()->GetWidth(),
                          GetContentView()->GetHeight()};
  if (mode_ == FanProfileKind::kManual) {
    // Drawn first, so the edited curve covers it wherever the two agree.
    canvas.DrawPolyline(area.TraceManual(*stored, fan_off_), CurvePaint(kSavedCurveColor));
    canvas.DrawPolyline(area.TraceManual(GetPoints(), fan_off_), CurvePaint(kEditedCurveColor));
  } else {
    canvas.DrawPolyline(area.TracePreset(*stored), CurvePaint(kFanCurveColor));
  }
}

void CFanCurveChart::OnPointerUp(const PointerEvent&) {
  GetView()->MarkDirty();
  HideToolTip();
  // Set before the callback, so a handler that calls SavePoints in manual mode can clear it for
  // good.
  changed_ = true;
  Notify(on_curve_changed);
}

void CFanCurveChart::OnWidthChanged() {
  CSetupItem::OnWidthChanged();
  points_view_->SetWidth(GetContentView()->GetWidth());
}

void CFanCurveChart::OnHeightChanged() {
  CSetupItem::OnHeightChanged();
  points_view_->SetHeight(GetContentView()->GetHeight());
}

// Callers index arrays of kFanCurvePoints entries, so further items are cut off; fewer may come
// back before all views exist.
std::span<CView* const> CFanCurveChart::PointViews() const {
  const std::span<CView* const> items = point_layout_->GetItems();
  return items.first(std::min(items.size(), kFanCurvePoints));
}

// Leaves the point views where they are; RestorePoints or SetPoints moves them.
void CFanCurveChart::AdoptProfile(const FanProfile& profile) {
  profile_ = profile;
  fan_id_ = profile.fan_id;
  profile_set_ = profile.set;
  fan_off_ = profile.fan_off != 0;
}
