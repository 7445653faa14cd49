#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gui/toolkit/displays/fan_curve_area.h"
#include "gui/toolkit/input/timer_service.h"
#include "gui/toolkit/items/setup_item.h"

// The record of `Prop::kGraphRecord`.
struct LineGraphRecord {
  bool shows_fan_curve = false;
  uint16_t top_value = 0;  // The sample that touches the top of a history.
};

// Shows either the curve that a fan follows, or a history of one sample for each pixel of width.
class CLineGraph : public CSetupItem {
 public:
  explicit CLineGraph(CView* parent) : CSetupItem(parent) {}

  // Each period of `StartTimer`.
  std::function<void()> on_tick;

  // Its curves are in pixels.
  void SetProfile(const FanProfile& profile);

  // Moves the history left by one.
  void AddSample(uint16_t sample);
  std::span<const uint16_t> GetSamples() const { return samples_; }

  // Calls `on_tick` at that period for as long as the graph lives.
  void StartTimer(uint32_t period_ticks);

  void ApplyLayoutProperties(LayoutProperties properties) override;
  CView* GetChildHostView() override { return GetView(); }
  void Draw(kit::Canvas& canvas) override;

 protected:
  bool HasTypedCallbacks() const override { return on_tick || CSetupItem::HasTypedCallbacks(); }

 private:
  void DrawFanCurve(kit::Canvas& canvas) const;
  void DrawHistory(kit::Canvas& canvas) const;

  LineGraphRecord record_;
  std::vector<uint16_t> samples_;
  FanProfile profile_{};
  int32_t left_offset_ = 0;
  int32_t top_offset_ = 0;
  kit::Color curve_color_ = kFanCurveColor;
  ScopedTimer timer_;
};
