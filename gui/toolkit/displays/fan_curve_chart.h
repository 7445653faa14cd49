#pragma once

#include <cstdint>

#include "gui/toolkit/displays/fan_curve_point_layout.h"
#include "gui/toolkit/items/setup_item.h"
#include "platform/vendor/fan_profile.h"

// A fan's duty over temperature. Its five child items are the points of the manual curve, of which
// the user drags the middle three; the end of a drag is reported as an activation.
//
// All curves are in pixels of the chart area.
class CFanCurveChart : public CSetupItem {
 public:
  explicit CFanCurveChart(CView* parent);

  // The end of a drag of one of the points; `GetPoints` has the curve.
  std::function<void()> on_curve_changed;

  // The profile's manual curve is the saved one, to which RestorePoints returns.
  const FanProfile& GetProfile() const { return profile_; }
  // Leaves the mode, the points and the three values below alone.
  void SetProfile(const FanProfile& profile);

  FanProfileKind GetCurveMode() const { return mode_; }
  void SetCurveMode(FanProfileKind mode);

  // These start as those of the profile in the layout properties.
  uint32_t GetFanId() const { return fan_id_; }
  FanProfileSet GetProfileSet() const { return profile_set_; }
  void SetProfileSet(FanProfileSet set) { profile_set_ = set; }
  bool GetFanOff() const { return fan_off_; }
  void SetFanOff(bool fan_off);

  // Whether a drag has ended since the points were saved or restored.
  bool IsChanged() const { return changed_; }
  void SetChanged(bool changed) { changed_ = changed; }

  FanCurve GetPoints() const;
  void SetPoints(const FanCurve& curve);
  void SavePoints();
  // Only in manual mode.
  void RestorePoints();

  int32_t GetValueA() const { return value_a_; }
  int32_t GetValueB() const { return value_b_; }

  void ApplyLayoutProperties(LayoutProperties properties) override;
  CView* GetChildHostView() override { return points_view_; }
  void Draw(kit::Canvas& canvas) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool OnKey(ActionCode) override { return false; }
  void OnCommand(GuiCommand command) override { GetView()->SendCommandToAncestor(command); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool HasTypedCallbacks() const override {
    return on_curve_changed || CSetupItem::HasTypedCallbacks();
  }

 private:
  std::span<CView* const> PointViews() const;
  void AdoptProfile(const FanProfile& profile);

  CView* points_view_;
  CFanCurvePointLayout* point_layout_;
  int32_t left_offset_ = 0;
  int32_t top_offset_ = 0;
  int32_t value_a_ = 0;
  int32_t value_b_ = 0;

  FanProfile profile_{};
  FanProfileKind mode_ = FanProfileKind::kManual;
  uint32_t fan_id_ = 0;
  FanProfileSet profile_set_ = FanProfileSet::kPwm;
  bool fan_off_ = false;
  bool changed_ = false;
};
