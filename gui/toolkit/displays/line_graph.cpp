#include "gui/toolkit/displays/line_graph.h"

#include <algorithm>

#include "pictures.h"
#include "platform/kit/canvas.h"

namespace {

constexpr kit::Color kHistoryLineColor = 0x77ffffff;

}  // namespace

void CLineGraph::SetProfile(const FanProfile& profile) {
  profile_ = profile;
  GetView()->MarkDirty();
}

void CLineGraph::AddSample(uint16_t sample) {
  if (samples_.empty()) return;
  std::shift_left(samples_.begin(), samples_.end(), 1);
  samples_.back() = sample;
  GetView()->MarkDirty();
}

void CLineGraph::StartTimer(uint32_t period_ticks) {
  timer_.Start(period_ticks, [this] { Notify(on_tick); });
}

void CLineGraph::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  for (const LayoutProperty& property : properties) {
    switch (property.Id()) {
      case Prop::kWidth:
        samples_.resize(std::max(0, property.AsInt()));
        break;
      case Prop::kFanProfile:
        if (const auto* profile = property.AsRecord<FanProfile>()) profile_ = *profile;
        break;
      case Prop::kGraphRecord:
        if (const auto* record = property.AsRecord<LineGraphRecord>()) record_ = *record;
        break;
      case Prop::kChartLeft:
        left_offset_ = property.AsInt();
        break;
      case Prop::kChartTop:
        top_offset_ = property.AsInt();
        break;
      case Prop::kCurveColor:
        curve_color_ = property.AsColor();
        break;
      default:
        break;
    }
  }
  GetView()->SetShowImage(true);
  GetView()->MarkDirty();
}

void CLineGraph::Draw(kit::Canvas& canvas) {
  CSetupItem::Draw(canvas);
  if (record_.shows_fan_curve) {
    DrawFanCurve(canvas);
  } else {
    DrawHistory(canvas);
  }
}

void CLineGraph::DrawFanCurve(kit::Canvas& canvas) const {
  const FanCurve* stored = profile_.CurveOf(profile_.kind);
  if (!stored) return;
  FanCurve curve = *stored;
  if (profile_.kind == FanProfileKind::kManual) curve.duty[0] = curve.duty[1];
  const FanCurveArea area{left_offset_, top_offset_, GetView()->GetWidth(),
                          GetContentView()->GetHeight()};
  canvas.DrawPolyline(area.TracePreset(curve), {.color = curve_color_});
}

void CLineGraph::DrawHistory(kit::Canvas& canvas) const {
  if (samples_.empty() || record_.top_value == 0) return;
  const int32_t height = GetView()->GetHeight();
  std::vector<kit::Point> line;
  for (int32_t x = 0; const uint16_t sample : samples_) {
    line.push_back(kit::PointAt(x++, height - height * sample / record_.top_value));
  }

  const EFI_GUID& package = GetLook(Look::kNormal).picture.package;
  if (const kit::Bitmap* fill =
          CImageCache::Instance().GetByResourceId(package, Pic::kHistoryFill)) {
    const auto bottom = static_cast<float>(height);
    kit::Path under_line;
    under_line.AddPolyline(line);
    under_line.LineTo({line.back().x, bottom});
    under_line.LineTo({0, bottom});
    under_line.Close();

    const kit::ScopedCanvasState state(canvas);
    canvas.ClipPath(under_line);
    canvas.DrawBitmapRect(*fill, kit::Rect::FromSize(GetView()->GetWidth(), height));
  }
  canvas.DrawPolyline(line, {.color = kHistoryLineColor});
}
