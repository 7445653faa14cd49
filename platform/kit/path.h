#pragma once

#include <span>
#include <vector>

#include "platform/kit/geometry.h"

namespace kit {

// Contours of straight segments, filled by the non-zero winding rule.
class Path {
 public:
  struct Contour {
    std::vector<Point> points;
    bool closed = false;
  };

  void MoveTo(Point point);
  void LineTo(Point point);
  void Close();

  void AddPolyline(std::span<const Point> points);
  void AddPolygon(std::span<const Point> points);
  void AddRect(const Rect& rect);
  // The radius is lowered to half the shorter side; 0 or less gives square corners.
  void AddRoundRect(const Rect& rect, float radius);

  void Transform(const Matrix& matrix);
  // The area that a pen `width` wide covers along this path: flat ends, mitred corners.
  Path Stroked(float width) const;

  Rect Bounds() const;
  std::span<const Contour> Contours() const { return contours_; }

 private:
  std::vector<Contour> contours_;
};

}  // namespace kit
