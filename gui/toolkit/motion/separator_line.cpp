#include "gui/toolkit/motion/separator_line.h"

#include "gui/toolkit/views/view.h"
#include "platform/kit/canvas.h"

CSeparatorLine::CSeparatorLine(CView* parent, SeparatorStyle style, bool vertical)
    : style_(style), vertical_(vertical) {
  CreateView(parent)->SetHasContent(true);
}

void CSeparatorLine::Draw(kit::Canvas& canvas) {
  const int32_t width = GetView()->GetWidth();
  const int32_t height = GetView()->GetHeight();
  kit::Paint paint{.color = GetView()->GetForegroundColor()};
  const auto fade_from = [&](int32_t x, int32_t radius, kit::Color to) {
    paint.gradient =
        kit::CreateRadial(kit::PointAt(x, height / 2), static_cast<float>(radius), paint.color, to);
  };

  kit::IntRect line = kit::IntRect::FromSize(width, height);
  switch (style_) {
    case SeparatorStyle::kHairline:
      (vertical_ ? line.left : line.top) = (vertical_ ? width : height) - 1;
      break;
    case SeparatorStyle::kBar:
      break;
    case SeparatorStyle::kFadeToLeft:
      fade_from(width, width, kit::kTransparent);
      break;
    case SeparatorStyle::kFadeToRight:
      fade_from(0, width, kit::WithAlpha(paint.color, 0));
      break;
    case SeparatorStyle::kFadeToEnds:
      fade_from(width / 2, width / 2, kit::kTransparent);
      break;
    default:
      return;
  }
  canvas.DrawRect(kit::ToRect(line), paint);
}
