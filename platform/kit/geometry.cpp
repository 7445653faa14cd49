/*
 * Turns float coordinates into whole pixels, and builds, combines, inverts and applies affine
 * matrices. The rounding functions all go through Floor, so they saturate at the same limit and
 * never cast a float that an int cannot hold. Rotation and Inverse are products of simpler
 * matrices, in which the rightmost factor acts first.
 */
#include "platform/kit/geometry.h"

#include <cmath>
#include <numbers>

namespace kit {
namespace {

// Far beyond any raster, yet small enough that sums of a few coordinates fit an int.
constexpr float kCoordinateLimit = 1 << 20;

int Floor(float value) {
  if (!(value > -kCoordinateLimit)) return static_cast<int>(-kCoordinateLimit);  // Also NaN.
  if (value > kCoordinateLimit) return static_cast<int>(kCoordinateLimit);
  const int truncated = static_cast<int>(value);
  // The cast drops the fraction towards zero, so negative values may need a step down: -1.5
  // truncates to -1, which lies above it, and becomes -2.
  return static_cast<float>(truncated) > value ? truncated - 1 : truncated;
}

int Ceiling(float value) { return -Floor(-value); }

// In doubles the sine of 180 degrees comes out near 1.2e-16. Left like that, a half turn would
// fail IsAxisAligned().
float SnapToZero(double value) {
  return value > -1e-7 && value < 1e-7 ? 0 : static_cast<float>(value);
}

}  // namespace

int RoundToPixel(float value) { return Floor(value + 0.5f); }

IntRect Round(const Rect& rect) {
  return {RoundToPixel(rect.left), RoundToPixel(rect.top), RoundToPixel(rect.right),
          RoundToPixel(rect.bottom)};
}

IntRect RoundOut(const Rect& rect) {
  return {Floor(rect.left), Floor(rect.top), Ceiling(rect.right), Ceiling(rect.bottom)};
}

Matrix Matrix::Rotation(float degrees, Point pivot) {
  const double radians = degrees * std::numbers::pi / 180;
  const float sine = SnapToZero(std::sin(radians));
  const float cosine = SnapToZero(std::cos(radians));
  const Matrix about_origin{.xx = cosine, .xy = -sine, .yx = sine, .yy = cosine};
  return Translation(pivot.x, pivot.y) * about_origin * Translation(-pivot.x, -pivot.y);
}

Rect Matrix::MapBounds(const Rect& rect) const {
  if (IsTranslation()) return rect.Offset(dx, dy);
  const Point a = Map({rect.left, rect.top});
  const Point b = Map({rect.right, rect.top});
  const Point c = Map({rect.right, rect.bottom});
  const Point d = Map({rect.left, rect.bottom});
  return {std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}),
          std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y})};
}

std::optional<Matrix> Matrix::Inverse() const {
  constexpr float kSmallestDeterminant = 1e-9f;
  const float determinant = xx * yy - xy * yx;
  // The negated comparison also refuses a determinant that is NaN.
  if (!(std::max(determinant, -determinant) > kSmallestDeterminant)) return std::nullopt;
  const Matrix linear{.xx = yy / determinant,
                      .xy = -xy / determinant,
                      .yx = -yx / determinant,
                      .yy = xx / determinant};
  // Undoes the mapping backwards: the offset is taken away first, then the linear part is
  // inverted.
  return linear * Translation(-dx, -dy);
}

Matrix operator*(const Matrix& outer, const Matrix& inner) {
  // Mapping the inner offset through `outer` also adds the outer offset.
  const Point origin = outer.Map({inner.dx, inner.dy});
  return {.xx = outer.xx * inner.xx + outer.xy * inner.yx,
          .xy = outer.xx * inner.xy + outer.xy * inner.yy,
          .dx = origin.x,
          .yx = outer.yx * inner.xx + outer.yy * inner.yx,
          .yy = outer.yx * inner.xy + outer.yy * inner.yy,
          .dy = origin.y};
}

}  // namespace kit
