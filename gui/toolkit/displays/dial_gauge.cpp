/*
 * Spreads a scale of 0 to 900 evenly between two angles from the layout. SetValue turns both
 * needles to the reading and shows it as text, while Draw turns the canvas for each tick so that
 * DrawTick can work at twelve o'clock throughout. Both add a quarter turn, because layout angles
 * start at three o'clock but needles and ticks point up. The angles must be applied before a
 * value, as only SetValue computes the rotation.
 */
#include "gui/toolkit/displays/dial_gauge.h"

#include "gui/toolkit/text/font_table.h"
#include "platform/kit/canvas.h"

namespace {

constexpr int32_t kFullScale = 900;
constexpr int32_t kQuarterTurn = 90;
constexpr int32_t kFullTurn = 360;

constexpr int32_t kNeedlePivot = 100;
constexpr int32_t kValuePositionPercent = 57;
constexpr kit::Color kInk = 0xff404040;

struct TickStyle {
  int32_t step_degrees;
  float width;
  float length;
  kit::Color color;
};
// The major step has to be a multiple of the minor one, because Draw visits only multiples of the
// minor step: here every fifth tick is a major one.
constexpr TickStyle kMajorTick{.step_degrees = 30, .width = 3, .length = 8, .color = 0xffd06515};
constexpr TickStyle kMinorTick{.step_degrees = 6, .width = 2, .length = 5, .color = kInk};

// The ticks end at this share of the radius.
constexpr float kTickRadiusRatio = 0.8f;
constexpr int32_t kNumberSize = 10;
constexpr float kNumberBaselineBelowTick = 20;

void ShowFile(CView* view, const LayoutProperty& file) {
  view->SetShowImage(true);
  view->SetImageResource(file.AsGuid(), 0);
}

}  // namespace

CDialGauge::CDialGauge(CView* parent)
    : CSetupItem(parent),
      needles_{CView::Create(GetContentView()), CView::Create(GetContentView())},
      value_label_(CreateComponent<CLabel>(GetContentView())) {
  for (CView* needle : needles_) {
    needle->SetPivotX(kNeedlePivot);
    needle->SetPivotY(kNeedlePivot);
  }
  CView* label = value_label_->GetView();
  label->SetAutoSize(true);
  label->SetForegroundColor(kInk);
  label->SetHorizontalAlign(ViewAlign::kCentre);
  // Shown until the first value arrives.
  value_label_->SetText(u"0");
}

void CDialGauge::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  for (const LayoutProperty& property : properties) {
    if (property.Id() == Prop::kDialFile) ShowFile(GetView(), property);
    if (property.Id() == Prop::kFirstNeedleFile) ShowFile(needles_[0], property);
    if (property.Id() == Prop::kSecondNeedleFile) ShowFile(needles_[1], property);
    if (property.Id() == Prop::kStartAngle) start_angle_ = property.AsInt();
    if (property.Id() == Prop::kEndAngle) end_angle_ = property.AsInt();
  }
  // The ticks depend on the angles, so they have to be drawn again.
  GetView()->MarkDirty();
}

void CDialGauge::SetValue(ItemValue value, size_t size) {
  CSetupItem::SetValue(std::move(value), size);
  const auto reading = static_cast<uint16_t>(GetValue().AsInteger());
  // From 135 to 405 degrees the sweep is 270. A reading of 450 adds half of it: 135 + 90 + 135 =
  // 360, which is straight up. The fraction is dropped when the needles are turned.
  const double angle =
      start_angle_ + kQuarterTurn + static_cast<double>(Sweep()) * reading / kFullScale;
  for (CView* needle : needles_) needle->SetRotation(static_cast<int32_t>(angle));
  value_label_->SetText(
      GuiValueToText(ItemValue::FromInteger(reading), GetValueType(), DisplayBase()).value_or(u""));
}

void CDialGauge::Draw(kit::Canvas& canvas) {
  const kit::Point centre = kit::PointAt(GetView()->GetWidth() / 2, GetView()->GetHeight() / 2);
  // The end is included: a sweep of 270 gives 270 / 6 + 1 = 46 ticks. With equal angles a single
  // tick is drawn.
  for (int32_t offset = 0; offset <= Sweep(); offset += kMinorTick.step_degrees) {
    // Restores the canvas after each tick; otherwise the rotations would add up.
    const kit::ScopedCanvasState state(canvas);
    canvas.Rotate(static_cast<float>(kQuarterTurn + start_angle_ + offset), centre);
    DrawTick(canvas, offset);
  }
}

void CDialGauge::OnWidthChanged() {
  CSetupItem::OnWidthChanged();
  const int32_t width = GetContentView()->GetWidth();
  for (CView* needle : needles_) needle->SetWidth(width);
  // The label has measured its text against the old width.
  value_label_->SetText(value_label_->GetText());
}

void CDialGauge::OnHeightChanged() {
  CSetupItem::OnHeightChanged();
  const int32_t height = GetContentView()->GetHeight();
  for (CView* needle : needles_) needle->SetHeight(height);
  // At a height of 200 the label starts at 114, just below the centre.
  value_label_->GetView()->SetY(height * kValuePositionPercent / 100);
}

NumericDisplayBase CDialGauge::DisplayBase() const {
  const auto* range = GetOptionData<ItemNumericRange>();
  return range && IsSignedType(GetValueType()) ? range->base : NumericDisplayBase::kSignedDecimal;
}

// Relies on Draw having turned the canvas. For a height of 200 the tick starts at 200 * 0.2 / 2 =
// 20, which is 80 from the centre, and runs inwards from there.
void CDialGauge::DrawTick(kit::Canvas& canvas, int32_t offset) const {
  const bool is_major = offset % kMajorTick.step_degrees == 0;
  const TickStyle& tick = is_major ? kMajorTick : kMinorTick;
  const int32_t width = GetView()->GetWidth();
  // Centred on a whole pixel.
  // NOLINTNEXTLINE(bugprone-integer-division)
  const kit::Point outer{static_cast<float>(width / 2),
                         static_cast<float>(GetView()->GetHeight()) * (1 - kTickRadiusRatio) / 2};
  const kit::Point inner = outer + kit::Point{0, tick.length};
  canvas.DrawLine(outer, inner,
                  {.color = tick.color, .stroke_width = tick.width, .anti_alias = true});

  // On a full circle the last number would lie on the first.
  if (!is_major || (offset == kFullTurn && Sweep() == kFullTurn)) return;
  // At 30 degrees of a 270 degree sweep the number is 900 * 30 / 270 = 100. The start is handled
  // apart, which also avoids a division by zero when the sweep is 0.
  const std::u16string number =
      GuiIntToDecimalText(offset == 0 ? 0 : kFullScale * offset / Sweep());
  // An estimate that takes each digit as half the text size wide: "300" counts as 15.
  const int32_t number_width = kNumberSize * static_cast<int32_t>(number.size()) / 2;
  canvas.DrawText(
      // NOLINTNEXTLINE(bugprone-integer-division): on a whole pixel, as the tick is.
      number, {static_cast<float>((width - number_width) / 2), inner.y + kNumberBaselineBelowTick},
      {.color = kInk, .typeface = GuiDefaultTypeface(), .text_size = kNumberSize});
}
