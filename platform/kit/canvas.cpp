/*
 * Turns drawing calls in local coordinates into spans, masks and pixel rows of the target, and
 * leaves the blending to a Blitter. Shapes that are not plain rectangles become paths, which are
 * transformed and rasterized; bitmaps are copied, sampled or shrunk first; text is drawn from
 * glyph masks. MakeBlitter prepares a lazy target and may empty the clip, so code that hands spans
 * or rows to the blitter must call it before reading the clip. Save and Restore keep the matrix,
 * the clip and its masks in step.
 */
#include "platform/kit/canvas.h"

#include <utility>

#include "platform/kit/blitter.h"
#include "platform/kit/blur.h"
#include "platform/kit/rasterizer.h"
#include "platform/kit/sampler.h"
#include "platform/kit/typeface.h"

namespace kit {
namespace {

bool IsOnPixelGrid(const Rect& rect) { return ToRect(Round(rect)) == rect; }

// Works from right to left: the corner of `from` moves to the origin, the size is scaled, and the
// result moves to the corner of `to`. `from` must not have a zero width or height.
Matrix RectToRect(const Rect& from, const Rect& to) {
  return Matrix::Translation(to.left, to.top) *
         Matrix::Scaling(to.Width() / from.Width(), to.Height() / from.Height()) *
         Matrix::Translation(-from.left, -from.top);
}

// How many source pixels fall on one target pixel, at least 1.
int ShrinkFactor(int source_length, float target_length) {
  // 200 source pixels on 60 target pixels give 3. The inner limit avoids a division by zero when
  // the target rounds to nothing.
  return std::max(1, source_length / std::max(1, RoundToPixel(target_length)));
}

void FillBlurred(const Blitter& blitter, const Mask& mask, const Blur& blur, int x = 0, int y = 0) {
  if (BlurExtent(blur) > 0) return blitter.FillMask(BlurMask(mask, blur), x, y);
  blitter.FillMask(mask, x, y);
}

void BlendSampled(const Blitter& blitter, const Sampler& sampler, const IntRect& area) {
  if (area.IsEmpty()) return;
  std::vector<Pixel> row(area.Width());
  for (int y = area.top; y < area.bottom; ++y) {
    sampler.SampleRow(area.left, y, row);
    blitter.BlendRow(area.left, y, row, /*opaque=*/false);
  }
}

}  // namespace

Canvas::Canvas(Bitmap& target) : target_(&target), state_{.matrix = {}, .clip = target.Bounds()} {}

Canvas::Canvas(Bitmap& target, const IntRect& bounds, std::function<bool()> prepare)
    : target_(&target), state_{.matrix = {}, .clip = bounds}, prepare_(std::move(prepare)) {}

void Canvas::PrepareTarget() {
  if (!prepare_) return;
  // prepare_ is cleared before it is called, so it runs once even if it fails.
  target_ready_ = std::exchange(prepare_, nullptr)();
  if (target_ready_) return;
  // Saved clips are emptied too, or a later Restore would bring back an area of a target that is
  // not ready.
  state_.clip = {};
  for (State& saved : saved_) saved.clip = {};
}

void Canvas::Save() { saved_.push_back(state_); }

void Canvas::Restore() {
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
  // Masks added since the matching Save are dropped; the restored state points at one that is
  // kept, or at none.
  clip_masks_.resize(state_.clip_mask_count);
}

void Canvas::Translate(float dx, float dy) {
  // The new step applies before the existing matrix: after Scale(2, 2), moving by 10 shifts the
  // drawing by 20 pixels.
  state_.matrix = state_.matrix * Matrix::Translation(dx, dy);
}

void Canvas::Scale(float x, float y) { state_.matrix = state_.matrix * Matrix::Scaling(x, y); }

void Canvas::Rotate(float degrees, Point pivot) {
  state_.matrix = state_.matrix * Matrix::Rotation(degrees, pivot);
}

void Canvas::ClipDeviceRect(const IntRect& rect) {
  state_.clip = state_.clip.Intersection(rect);
  if (state_.clip.IsEmpty()) state_.clip = {};
}

void Canvas::ClipRect(const Rect& rect) {
  if (rect.IsEmpty()) return ClipDeviceRect({});
  if (state_.matrix.IsAxisAligned()) return ClipDeviceRect(Round(state_.matrix.MapBounds(rect)));
  Path path;
  path.AddRect(rect);
  ClipPath(path);
}

void Canvas::ClipPath(const Path& path) {
  Path device = path;
  device.Transform(state_.matrix);
  auto mask = std::make_unique<Mask>(RasterizePath(device, state_.clip, /*anti_alias=*/false));
  ClipDeviceRect(mask->bounds);
  // A blitter takes a single mask, so the new one absorbs the outer one: a pixel stays only where
  // both have coverage.
  if (const Mask* outer = state_.clip_mask) {
    for (int y = state_.clip.top; y < state_.clip.bottom; ++y) {
      for (int x = state_.clip.left; x < state_.clip.right; ++x)
        *mask->At(x, y) &= *outer->At(x, y);
    }
  }
  // Each mask has its own allocation, so the pointers in saved states hold while the vector grows.
  state_.clip_mask = clip_masks_.emplace_back(std::move(mask)).get();
  state_.clip_mask_count = clip_masks_.size();
}

void Canvas::DrawColor(Color color) { MakeBlitter({.color = color}).FillRect(state_.clip); }

void Canvas::DrawRect(const Rect& rect, const Paint& paint) {
  const bool is_sharp_fill = paint.style == PaintStyle::kFill && BlurExtent(paint.blur) == 0;
  if (is_sharp_fill && state_.matrix.IsAxisAligned()) {
    if (rect.IsEmpty()) return;
    const Rect device = state_.matrix.MapBounds(rect);
    // With every edge on a whole pixel there is nothing to smooth, so even an anti-aliased paint
    // can take the direct fill.
    if (!paint.anti_alias || IsOnPixelGrid(device)) {
      return MakeBlitter(paint).FillRect(Round(device));
    }
  }
  // A width or height of zero passes, since the outline of such a rectangle can still be stroked.
  if (rect.Width() < 0 || rect.Height() < 0) return;
  Path path;
  path.AddRect(rect);
  DrawPath(path, paint);
}

void Canvas::DrawRoundRect(const Rect& rect, float radius, const Paint& paint) {
  if (radius <= 0 || rect.IsEmpty()) return DrawRect(rect, paint);
  Path path;
  path.AddRoundRect(rect, radius);
  DrawPath(path, paint);
}

void Canvas::DrawPath(const Path& path, const Paint& paint) {
  if (paint.style == PaintStyle::kStroke) return StrokePath(path, paint);
  Path device = path;
  device.Transform(state_.matrix);
  FillDevicePath(device, paint);
}

void Canvas::DrawLine(Point from, Point to, const Paint& paint) {
  const Point ends[] = {from, to};
  DrawPolyline(ends, paint);
}

void Canvas::DrawPolyline(std::span<const Point> points, const Paint& paint) {
  Path path;
  path.AddPolyline(points);
  StrokePath(path, paint);
}

void Canvas::DrawBitmap(const Bitmap& bitmap, Point top_left, const Paint& paint) {
  DrawBitmapRect(bitmap, ToRect(bitmap.Bounds()).Offset(top_left.x, top_left.y), paint);
}

void Canvas::DrawBitmapRect(const Bitmap& bitmap, const Rect& destination, const Paint& paint) {
  DrawBitmapRect(bitmap, bitmap.Bounds(), destination, paint);
}

void Canvas::DrawBitmapRect(const Bitmap& bitmap, const IntRect& source, const Rect& destination,
                            const Paint& paint) {
  const IntRect readable = source.Intersection(bitmap.Bounds());
  if (readable.IsEmpty() || destination.IsEmpty() || AlphaOf(paint.color) == 0) return;
  // The scale comes from the whole `source`, even where it reaches past the bitmap. If 20 columns
  // are asked for in a width of 40 but the bitmap has only the first 10, those fill the first 20
  // pixels and the rest stays untouched.
  const Matrix to_device = state_.matrix * RectToRect(ToRect(source), destination);
  const Rect device = to_device.MapBounds(ToRect(readable));
  // This must come before the clip is read below: BlendRow does not check the clip, and a failed
  // preparation empties it here.
  const Blitter blitter = MakeBlitter(paint);

  // A copy at its own size moves to the nearest whole pixel and so stays sharp.
  if (to_device.IsTranslation()) {
    const int dx = RoundToPixel(to_device.dx);
    const int dy = RoundToPixel(to_device.dy);
    const IntRect area = readable.Offset(dx, dy).Intersection(state_.clip);
    if (area.IsEmpty()) return;
    for (int y = area.top; y < area.bottom; ++y) {
      // Taking off dx and dy leads back to the bitmap's own pixels; `area` lies within the moved
      // `readable`, so the row does not run past it.
      const std::span row(bitmap.Row(y - dy) + (area.left - dx), area.Width());
      blitter.BlendRow(area.left, y, row, bitmap.IsOpaque());
    }
    return;
  }

  const std::optional<Matrix> to_source = to_device.Inverse();
  if (!to_source) return;
  if (!to_device.IsAxisAligned()) {
    return BlendSampled(blitter, {bitmap, readable, *to_source, Sampler::Edge::kClear},
                        RoundOut(device).Intersection(state_.clip));
  }

  // Mixing four pixels would skip most of a picture that shrinks to half its size or less.
  const IntRect area = Round(device).Intersection(state_.clip);
  const int x_factor = ShrinkFactor(readable.Width(), device.Width());
  const int y_factor = ShrinkFactor(readable.Height(), device.Height());
  if (x_factor == 1 && y_factor == 1) {
    return BlendSampled(blitter, {bitmap, readable, *to_source, Sampler::Edge::kRepeat}, area);
  }
  const Bitmap small = Shrink(bitmap, readable, x_factor, y_factor);
  if (small.IsEmpty()) return;
  // Goes from the target to the source first, then from the source to the shrunken copy.
  const Matrix to_small = RectToRect(ToRect(readable), ToRect(small.Bounds())) * *to_source;
  BlendSampled(blitter, {small, small.Bounds(), to_small, Sampler::Edge::kRepeat}, area);
}

void Canvas::DrawCharacter(char32_t character, Point origin, const Paint& paint) {
  if (!paint.typeface) return;
  const Point pen = state_.matrix.Map(origin);
  const int x = RoundToPixel(pen.x);
  const int y = RoundToPixel(pen.y);
  if (state_.matrix.IsTranslation()) {
    const Glyph& glyph = paint.typeface->FindGlyph(character, paint.text_size);
    return FillBlurred(MakeBlitter(paint), glyph.image, paint.blur, x, y);
  }
  // Slanted text has no pixel grid to keep to, so the pen keeps its fraction.
  Matrix transform = state_.matrix;
  // Whole pixels are passed on as the mask's offset and only the rest stays in the matrix: a pen
  // at 10.25 gives x = 10 and dx = 0.25.
  transform.dx = pen.x - static_cast<float>(x);
  transform.dy = pen.y - static_cast<float>(y);
  const Mask image = paint.typeface->RenderTransformed(character, paint.text_size, transform);
  FillBlurred(MakeBlitter(paint), image, paint.blur, x, y);
}

void Canvas::DrawText(std::u16string_view text, Point origin, const Paint& paint) {
  while (!text.empty()) {
    const char32_t character = TakeCharacter(text);
    DrawCharacter(character, origin, paint);
    // The pen advances in local units, so a scaled or turned matrix carries the whole baseline
    // along.
    origin.x += static_cast<float>(CharacterAdvance(character, paint));
  }
}

Blitter Canvas::MakeBlitter(const Paint& paint) {
  may_have_drawn_ = true;
  PrepareTarget();
  return {*target_, state_.clip, state_.clip_mask, paint, state_.matrix};
}

void Canvas::StrokePath(const Path& path, const Paint& paint) {
  const bool is_hairline = paint.stroke_width <= 0;
  // Stroking before the transform lets the width scale with it: a width of 3 under Scale(2, 2)
  // covers 6 pixels. A hairline gets its width only afterwards and so stays thin at any scale.
  Path device = is_hairline ? path : path.Stroked(paint.stroke_width);
  device.Transform(state_.matrix);
  if (!is_hairline) return FillDevicePath(device, paint);
  if (paint.anti_alias) return FillDevicePath(device.Stroked(1), paint);
  const IntRect limit = state_.clip.Outset(BlurExtent(paint.blur));
  FillBlurred(MakeBlitter(paint), RasterizeHairline(device, limit), paint.blur);
}

void Canvas::FillDevicePath(const Path& path, const Paint& paint) {
  const Blitter blitter = MakeBlitter(paint);
  if (const int extent = BlurExtent(paint.blur); extent > 0) {
    // A blur carries coverage from outside the clip into it.
    const Mask shape = RasterizePath(path, state_.clip.Outset(extent), paint.anti_alias);
    return FillBlurred(blitter, shape, paint.blur);
  }
  // Limiting the scan to the clip keeps the spans inside it, which FillSpan needs.
  ScanPath(path, state_.clip, paint.anti_alias, [&](int x, int y, int count, uint8_t coverage) {
    blitter.FillSpan(x, y, count, coverage);
  });
}

}  // namespace kit
