/*
 * Blends flat colours, gradients, coverage masks and rows of pixels into the target bitmap. The
 * constructor settles once what a whole drawing shares: the premultiplied and filtered colour, the
 * paint's alpha and the inverse placement of a gradient. FillRect and FillMask cut their area to
 * the clip themselves, while FillSpan and BlendRow rely on the caller to have done so. Fills
 * without a gradient or clip mask take the fast row helpers; the others go pixel by pixel through
 * ShadePixel and BlendClipped.
 */
#include "platform/kit/blitter.h"

#include <cmath>
#include <cstring>

namespace kit {
namespace {

void FillRow(std::span<Pixel> row, Pixel source) {
  if (source == kTransparent) return;
  if (AlphaOf(source) == kOpaque) return FillPixels(row, source);
  // Backdrops are mostly flat, so the last result usually serves again.
  Pixel backdrop = kTransparent;
  // Over a transparent backdrop BlendOver returns the source unchanged, so this pair is a correct
  // first cache entry.
  Pixel result = source;
  for (Pixel& pixel : row) {
    if (pixel != backdrop) {
      backdrop = pixel;
      result = BlendOver(source, backdrop);
    }
    pixel = result;
  }
}

void BlendPixel(Pixel source, Pixel& destination) {
  destination = AlphaOf(source) == kOpaque ? source : BlendOver(source, destination);
}

void FillRowThrough(const uint8_t* coverage, std::span<Pixel> row, Pixel source) {
  for (size_t i = 0; i < row.size(); ++i) {
    if (coverage[i] == 0) continue;
    BlendPixel(coverage[i] == 255 ? source : ScalePixel(source, coverage[i]), row[i]);
  }
}

// Surfaces are mostly clear or solid, so four pixels at a time are tested for either.
void BlendRowOver(std::span<const Pixel> source, Pixel* destination) {
  constexpr size_t kGroup = 4;
  constexpr uint64_t kBothAlphas = 0xff000000ff000000;
  size_t i = 0;
  for (; i + kGroup <= source.size(); i += kGroup) {
    uint64_t first, second;
    __builtin_memcpy(&first, &source[i], sizeof first);
    __builtin_memcpy(&second, &source[i + 2], sizeof second);
    if ((first | second) == 0) continue;
    // The group is copied only when all four alphas are 255; a single translucent pixel sends all
    // four through BlendOver.
    if ((first & second & kBothAlphas) == kBothAlphas) {
      __builtin_memcpy(&destination[i], &first, sizeof first);
      __builtin_memcpy(&destination[i + 2], &second, sizeof second);
      continue;
    }
    for (size_t j = i; j < i + kGroup; ++j) destination[j] = BlendOver(source[j], destination[j]);
  }
  for (; i < source.size(); ++i) BlendPixel(source[i], destination[i]);
}

void BlendRowFaded(std::span<const Pixel> source, Pixel* destination, uint8_t alpha) {
  for (size_t i = 0; i < source.size(); ++i) {
    if (source[i] != 0) destination[i] = BlendOver(ScalePixel(source[i], alpha), destination[i]);
  }
}

}  // namespace

Blitter::Blitter(Bitmap& target, const IntRect& clip, const Mask* clip_mask, const Paint& paint,
                 const Matrix& matrix)
    : target_(target),
      clip_(clip),
      clip_mask_(clip_mask),
      pixel_(Premultiply(paint.color)),
      alpha_(AlphaOf(paint.color)) {
  if (paint.color_matrix) {
    filter_.emplace(*paint.color_matrix);
    // A flat colour is filtered here, once; gradient pixels each pass the filter in GradientAt.
    filter_->Apply({&pixel_, 1});
  }
  if (paint.gradient && paint.gradient->radius > 0) {
    const auto& [center, radius, inner, outer] = *paint.gradient;
    const Matrix placement =
        matrix * Matrix::Translation(center.x, center.y) * Matrix::Scaling(radius, radius);
    // The inverse takes target pixels back to a circle of radius 1. With centre (100, 100), radius
    // 50 and no transform, the point (125, 100) becomes (0.5, 0), half way out. Without an inverse
    // gradient_ stays unset and the paint falls back to pixel_.
    if (const auto inverse = placement.Inverse()) gradient_ = {*inverse, inner, outer};
  }
}

void Blitter::FillRect(const IntRect& rect) const {
  const IntRect area = rect.Intersection(clip_);
  if (area.IsEmpty()) return;
  for (int y = area.top; y < area.bottom; ++y) FillSpan(area.left, y, area.Width(), 255);
}

void Blitter::FillMask(const Mask& mask, int offset_x, int offset_y) const {
  const IntRect area = mask.bounds.Offset(offset_x, offset_y).Intersection(clip_);
  if (area.IsEmpty()) return;
  for (int y = area.top; y < area.bottom; ++y) {
    // Coverage is looked up in the mask's own coordinates, so the offset comes off again.
    const uint8_t* coverage = mask.At(area.left - offset_x, y - offset_y);
    if (IsPlain()) {
      FillRowThrough(coverage, {target_.Row(y) + area.left, target_.Row(y) + area.right}, pixel_);
    } else {
      for (int x = area.left; x < area.right; ++x) ShadePixel(x, y, *coverage++);
    }
  }
}

void Blitter::FillSpan(int x, int y, int count, uint8_t coverage) const {
  if (IsPlain()) return FillRow(std::span(target_.Row(y) + x, count), ScalePixel(pixel_, coverage));
  for (int i = 0; i < count; ++i) ShadePixel(x + i, y, coverage);
}

void Blitter::BlendRow(int x, int y, std::span<const Pixel> pixels, bool opaque) const {
  Pixel* destination = target_.Row(y) + x;
  if (filter_ || clip_mask_) {
    for (Pixel pixel : pixels) {
      if (filter_) filter_->Apply({&pixel, 1});
      BlendClipped(x++, y, ScalePixel(pixel, alpha_));
    }
  } else if (alpha_ != kOpaque) {
    BlendRowFaded(pixels, destination, alpha_);
  } else if (opaque) {
    // A plain copy is right only here, where no filter, clip mask or paint alpha can alter a
    // pixel.
    memcpy(destination, pixels.data(), pixels.size_bytes());
  } else {
    BlendRowOver(pixels, destination);
  }
}

// Called only while a gradient is set.
// NOLINTBEGIN(bugprone-unchecked-optional-access)
Pixel Blitter::GradientAt(int x, int y) const {
  // The colour is taken at the pixel's centre, half a pixel in from its corner. Beyond the circle
  // the distance is held at 1, which gives the outer colour.
  const Point p = gradient_->to_unit_circle.Map(PointAt(x, y) + Point{0.5f, 0.5f});
  const float distance = std::min(std::sqrt(p.x * p.x + p.y * p.y), 1.0f);
  // The colours mix before they are premultiplied: fading to transparent black also darkens.
  Pixel pixel =
      Premultiply(MixPixels(gradient_->inner, gradient_->outer, RoundToPixel(distance * 256)));
  if (filter_) filter_->Apply({&pixel, 1});
  return ScalePixel(pixel, alpha_);
}
// NOLINTEND(bugprone-unchecked-optional-access)

void Blitter::ShadePixel(int x, int y, uint8_t coverage) const {
  // Both pixel_ and GradientAt already include the paint's alpha, so only the coverage is left to
  // apply.
  if (coverage != 0)
    BlendClipped(x, y, ScalePixel(gradient_ ? GradientAt(x, y) : pixel_, coverage));
}

// The clip mask is all or nothing: a nonzero value lets the source through at full strength.
void Blitter::BlendClipped(int x, int y, Pixel source) const {
  if (!clip_mask_ || *clip_mask_->At(x, y) != 0) BlendPixel(source, target_.Row(y)[x]);
}

}  // namespace kit
