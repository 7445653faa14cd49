#pragma once

#include <cstdint>

#include "gui/toolkit/items/setup_item.h"

// The first two choose the pictures as well as the pace.
enum class BusyStyle : uint8_t {
  kSixFrames = 0,
  kTenFrames = 1,
  kFast = 2,
  kAlsoFast = 3,
  kSlow = 4,
  kMedium = 5,
};

// Cycles through a row of pictures while it runs: a turning fan.
class CBusyIndicator : public CSetupItem {
 public:
  explicit CBusyIndicator(CView* parent);

  void SetStyle(BusyStyle style);
  void SetRunning(bool run);
  bool IsRunning() const { return animation_.IsRunning(); }
  // Shows this image instead of the cycle; 0 for none.
  void SetPictureOverride(uint16_t image_id);
  uint16_t GetShownImageId() const;

  CView* GetChildHostView() override { return GetView(); }
  void Draw(kit::Canvas& canvas) override;
  void OnAnimationEnd(uint32_t id) override;

 private:
  CEasedAnimation animation_;  // One cycle for each picture.
  uint16_t picture_override_ = 0;
  uint16_t frame_ = 0;
  bool ten_frames_ = false;
};
