// Points, rectangles and affine transforms. The origin is top left and y grows downwards.
#pragma once

#include <algorithm>
#include <optional>

namespace kit {

struct Point {
  float x = 0;
  float y = 0;

  friend constexpr bool operator==(Point, Point) = default;
  friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Point operator*(Point p, float factor) { return {p.x * factor, p.y * factor}; }
};

constexpr Point PointAt(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// The right and bottom edges lie outside the rectangle.
template <typename T>
struct BasicRect {
  T left = 0;
  T top = 0;
  T right = 0;
  T bottom = 0;

  static constexpr BasicRect FromXywh(auto x, auto y, auto width, auto height) {
    return {static_cast<T>(x), static_cast<T>(y), static_cast<T>(x + width),
            static_cast<T>(y + height)};
  }
  static constexpr BasicRect FromSize(auto width, auto height) {
    return FromXywh(0, 0, width, height);
  }

  constexpr T Width() const { return right - left; }
  constexpr T Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return !(left < right && top < bottom); }

  constexpr bool Contains(const BasicRect& other) const {
    return left <= other.left && top <= other.top && right >= other.right && bottom >= other.bottom;
  }
  // Whether the two share a positive area.
  constexpr bool Overlaps(const BasicRect& other) const { return !Intersection(other).IsEmpty(); }

  // Empty, though not all zero, when the two do not overlap.
  constexpr BasicRect Intersection(const BasicRect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  // The smallest rectangle around both; an empty one adds nothing.
  constexpr BasicRect Union(const BasicRect& other) const {
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) return other;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
  constexpr BasicRect Offset(T dx, T dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  constexpr BasicRect Outset(T amount) const {
    return {left - amount, top - amount, right + amount, bottom + amount};
  }
  constexpr BasicRect Inset(T amount) const { return Outset(-amount); }

  friend constexpr bool operator==(const BasicRect&, const BasicRect&) = default;
};

using Rect = BasicRect<float>;
using IntRect = BasicRect<int>;

constexpr Rect ToRect(const IntRect& r) {
  return Rect::FromXywh(r.left, r.top, r.Width(), r.Height());
}

// The nearest whole pixel; halves go up. Values far outside any screen saturate.
int RoundToPixel(float value);
// The pixels whose centres lie inside `rect`.
IntRect Round(const Rect& rect);
// The pixels that `rect` touches.
IntRect RoundOut(const Rect& rect);

// Maps (x, y) to (xx * x + xy * y + dx, yx * x + yy * y + dy).
struct Matrix {
  float xx = 1, xy = 0, dx = 0;
  float yx = 0, yy = 1, dy = 0;

  static constexpr Matrix Translation(float x, float y) { return {.dx = x, .dy = y}; }
  static constexpr Matrix Scaling(float x, float y) { return {.xx = x, .yy = y}; }
  // Clockwise on the screen. Multiples of 90 degrees are exact.
  static Matrix Rotation(float degrees, Point pivot = {});

  constexpr bool IsAxisAligned() const { return xy == 0 && yx == 0; }
  constexpr bool IsTranslation() const { return IsAxisAligned() && xx == 1 && yy == 1; }

  constexpr Point Map(Point p) const {
    return {xx * p.x + xy * p.y + dx, yx * p.x + yy * p.y + dy};
  }
  // The bounding box of the mapped corners.
  Rect MapBounds(const Rect& rect) const;
  std::optional<Matrix> Inverse() const;

  // The transform that applies `inner` first and then `outer`.
  friend Matrix operator*(const Matrix& outer, const Matrix& inner);
};

}  // namespace kit
