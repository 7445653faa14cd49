#include "engine/core/logo/progress_bar.h"

#include <algorithm>

#include "engine/core/logo/graphics.h"
#include "engine/core/logo/logo_state.h"

void PostProgressBarDraw() {
  constexpr size_t kBorderWidth = 2;

  PostProgressBarState& bar = EngineLogo().PostProgressBar;
  bar.filled_width += bar.step_width;
  if (!bar.drawable || bar.filled_width > bar.width) return;

  GopFillRect(bar.x, bar.y, bar.width, bar.height, bar.background);
  GopFillRect(bar.x, bar.y, bar.filled_width, bar.height, bar.fill);

  const size_t border = std::min({kBorderWidth, bar.width, bar.height});
  GopFillRect(bar.x, bar.y, bar.width, border, bar.border);
  GopFillRect(bar.x, bar.y + bar.height - border, bar.width, border, bar.border);
  GopFillRect(bar.x, bar.y, border, bar.height, bar.border);
  GopFillRect(bar.x + bar.width - border, bar.y, border, bar.height, bar.border);
}
