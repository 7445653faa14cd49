#pragma once

#include <cstdint>

#include "gui/toolkit/views/component.h"

enum class SeparatorStyle : uint32_t {
  kHairline = 0,  // One pixel along the bottom or right edge.
  kBar = 1,       // As thick as the view, like those that follow.
  kFadeToLeft = 4,
  kFadeToRight = 5,
  kFadeToEnds = 6,
};

// A line in its view's foreground colour.
class CSeparatorLine : public CComponent {
 public:
  CSeparatorLine(CView* parent, SeparatorStyle style, bool vertical = false);

  void Draw(kit::Canvas& canvas) override;

 private:
  SeparatorStyle style_;
  bool vertical_;
};
