#pragma once

#include <array>
#include <cstdint>

#include "gui/toolkit/items/setup_item.h"
#include "gui/toolkit/text/label.h"

// A round gauge from 0 to 900: a dial picture, ticks, two needle pictures and the value as text.
// Angles run clockwise from three o'clock, and the needle pictures point straight up.
class CDialGauge : public CSetupItem {
 public:
  explicit CDialGauge(CView* parent);

  int32_t GetNeedleRotation() const { return needles_[0]->GetRotation(); }
  CLabel& GetValueLabel() const { return *value_label_; }

  void ApplyLayoutProperties(LayoutProperties properties) override;
  void SetValue(ItemValue value, size_t size = 0) override;
  CView* GetChildHostView() override { return GetView(); }
  void Draw(kit::Canvas& canvas) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  int32_t Sweep() const { return end_angle_ - start_angle_; }
  NumericDisplayBase DisplayBase() const;
  // Draws, at twelve o'clock, the tick that lies `offset` degrees past the start.
  void DrawTick(kit::Canvas& canvas, int32_t offset) const;

  std::array<CView*, 2> needles_;
  CLabel* value_label_;
  int32_t start_angle_ = 0;
  int32_t end_angle_ = 0;
};
