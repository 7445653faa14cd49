/*
 * Turns paths into pixel coverage. Filled shapes go through FreeType's smooth rasteriser, whose
 * spans reach the caller's sink directly or are written into a mask; hairlines are plotted pixel
 * by pixel instead. Work is limited to where the path's bounds meet the caller's limit.
 */
#include "platform/kit/rasterizer.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/kit/font_library.h"
#include FT_OUTLINE_H

namespace kit {
namespace {

constexpr uint8_t kHalfCovered = 128;

// Moves an edge that runs through pixel centres just past them, as rounding a rectangle does.
constexpr FT_Pos kTieBreak = 1;

// 1.5 pixels become 96 units. RoundToPixel saturates at 2^20 units, which is 16384 pixels.
FT_Pos ToFreeTypeUnits(float value) { return RoundToPixel(value * kFreeTypeUnitsPerPixel); }

// FreeType hands back `user` untouched, which carries the sink through its C callback.
void ForwardSpans(int y, int count, const FT_Span* spans, void* user) {
  const SpanSink& sink = *static_cast<const SpanSink*>(user);
  for (const FT_Span& span : std::span(spans, count)) sink(span.x, y, span.len, span.coverage);
}

void RenderOutline(const Path& path, const IntRect& area, FT_Pos bias, SpanSink sink) {
  std::vector<FT_Vector> points;
  std::vector<short> contour_ends;
  for (const Path::Contour& contour : path.Contours()) {
    for (const Point& point : contour.points) {
      points.push_back({ToFreeTypeUnits(point.x) + bias, ToFreeTypeUnits(point.y) + bias});
    }
    contour_ends.push_back(static_cast<short>(points.size() - 1));
  }
  // FreeType outlines are indexed here with shorts, so a path of more than 32767 points draws
  // nothing.
  if (points.size() > std::numeric_limits<short>::max()) return;
  std::vector<char> tags(points.size(), FT_CURVE_TAG_ON);

  // The zeroed flags select the non-zero winding rule, which overlapping stroke pieces need.
  FT_Outline outline{};
  outline.n_contours = static_cast<short>(contour_ends.size());
  outline.n_points = static_cast<short>(points.size());
  outline.points = points.data();
  outline.tags = tags.data();
  outline.contours = contour_ends.data();

  FT_Raster_Params parameters{};
  // Direct mode calls gray_spans instead of filling a bitmap, and the clip box, in whole pixels,
  // keeps the spans inside `area`.
  parameters.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
  parameters.gray_spans = ForwardSpans;
  parameters.user = &sink;
  parameters.clip_box = {area.left, area.top, area.right, area.bottom};
  FT_Outline_Render(FontLibrary(), &outline, &parameters);
}

// Bresenham's line between the pixels that hold the two points.
void PlotSegment(Point from, Point to, Mask& mask) {
  // Taking half away before rounding gives the floor: 2.9 becomes 2.
  const auto pixel_of = [](float coordinate) { return RoundToPixel(coordinate - 0.5f); };
  int x = pixel_of(from.x);
  int y = pixel_of(from.y);
  const int end_x = pixel_of(to.x);
  const int end_y = pixel_of(to.y);
  const int run = std::abs(end_x - x);
  const int rise = std::abs(end_y - y);
  // From (0,0) to (3,1) the error starts at 2, and the pixels are (0,0), (1,0), (2,1) and (3,1).
  for (int error = run - rise;;) {
    // Pixels outside the mask are skipped but still stepped through, so clipping does not change
    // the line's course.
    if (mask.bounds.Contains({x, y, x + 1, y + 1})) *mask.At(x, y) = 255;
    if (x == end_x && y == end_y) return;
    const int doubled = 2 * error;
    if (doubled >= -rise) {
      error -= rise;
      x += x < end_x ? 1 : -1;
    }
    if (doubled <= run) {
      error += run;
      y += y < end_y ? 1 : -1;
    }
  }
}

}  // namespace

void ScanPath(const Path& path, const IntRect& limit, bool anti_alias, const SpanSink& sink) {
  const IntRect area = RoundOut(path.Bounds()).Intersection(limit);
  if (area.IsEmpty()) return;
  if (anti_alias) return RenderOutline(path, area, 0, sink);
  // Shifted by 1/64, a right edge at 2.5 covers 33/64 of pixel 2, which is kept; a left edge there
  // covers 31/64, which is dropped.
  RenderOutline(path, area, kTieBreak, [&](int x, int y, int count, uint8_t coverage) {
    if (coverage >= kHalfCovered) sink(x, y, count, 255);
  });
}

Mask RasterizePath(const Path& path, const IntRect& limit, bool anti_alias) {
  Mask mask;
  if (!mask.Allocate(RoundOut(path.Bounds()).Intersection(limit))) return {};
  // Passing the mask's own bounds as the limit keeps memset inside it. Pixels without a span stay
  // at the zero they were allocated with.
  ScanPath(path, mask.bounds, anti_alias, [&](int x, int y, int count, uint8_t coverage) {
    memset(mask.At(x, y), coverage, count);
  });
  return mask;
}

Mask RasterizeHairline(const Path& path, const IntRect& limit) {
  Mask mask;
  // A level line at y = 3 has bounds of no height; the extra pixel on each side gives it a row to
  // be drawn in.
  if (!mask.Allocate(RoundOut(path.Bounds()).Outset(1).Intersection(limit))) return {};
  for (const auto& [points, closed] : path.Contours()) {
    for (size_t i = 1; i < points.size(); ++i) PlotSegment(points[i - 1], points[i], mask);
    if (closed) PlotSegment(points.back(), points.front(), mask);
  }
  return mask;
}

}  // namespace kit
