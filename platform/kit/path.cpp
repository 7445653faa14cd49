/*
 * Collects shapes as contours of points, and turns a path into the area of its stroke. Each
 * contour kept in contours_ has at least one point, so the code takes first points without
 * checking. Stroked leaves the path alone and returns a new one made of separate four-cornered
 * pieces, one for each segment and one for each join, which may overlap freely under the non-zero
 * winding rule.
 */
#include "platform/kit/path.h"

#include <array>
#include <cmath>

namespace kit {
namespace {

// A corner whose mitre would reach further than this many half widths is cut flat.
constexpr float kMitreLimit = 4;

float Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
float Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

// The unit vector at a right angle to the segment.
Point Normal(Point from, Point to) {
  const Point along = to - from;
  return Point{along.y, -along.x} * (1 / std::sqrt(Dot(along, along)));
}

// The pieces of a stroke all wind the same way, so that they add up where they overlap.
void AddClockwise(Path& path, std::array<Point, 4> corners) {
  // The cross product of the diagonals is twice the signed area. With y growing downwards it is
  // positive for clockwise corners: the unit square (0,0), (1,0), (1,1), (0,1) gives 2.
  if (Cross(corners[2] - corners[0], corners[3] - corners[1]) < 0) std::ranges::reverse(corners);
  path.AddPolygon(corners);
}

// Fills the wedge that two segments leave open on the outside of their corner.
void AddJoin(Path& path, Point corner, Point normal_in, Point normal_out, float half_width) {
  // The sign of the turn tells which side is outside. Going right and then down, the normals are
  // (0,-1) and (1,0), their cross product is 1, and the wedge lies up and to the right.
  const float reach = Cross(normal_in, normal_out) < 0 ? -half_width : half_width;
  const float alignment = 1 + Dot(normal_in, normal_out);
  // The mitre reaches sqrt(2 / alignment) half widths, so the limit of 4 needs an alignment of at
  // least 1/8. A right angle has 1 and reaches 1.41. A full reversal has 0 and is cut, which also
  // avoids dividing by zero.
  const bool mitred = alignment * kMitreLimit * kMitreLimit >= 2;
  // For a cut corner the tip is the midpoint between the two outer points, so the piece shrinks to
  // a triangle.
  const Point tip = (normal_in + normal_out) * (mitred ? reach / alignment : reach / 2);
  AddClockwise(path,
               {corner, corner + normal_in * reach, corner + tip, corner + normal_out * reach});
}

void StrokeContour(Path& stroke, const Path::Contour& contour, float half_width) {
  std::vector<Point> points = contour.points;
  if (contour.closed) points.push_back(points.front());
  // Repeated points must go, because Normal divides by the segment's length. A contour left with a
  // single point has no direction and draws nothing.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 2) return;

  std::optional<Point> previous_normal;
  // Starting with the normal of the last segment makes the loop join the closing corner too; an
  // open contour gets no join at its first point.
  if (contour.closed) previous_normal = Normal(points[points.size() - 2], points.back());
  for (size_t i = 1; i < points.size(); ++i) {
    const Point from = points[i - 1];
    const Point to = points[i];
    const Point normal = Normal(from, to);
    const Point side = normal * half_width;
    AddClockwise(stroke, {from + side, to + side, to - side, from - side});
    if (previous_normal) AddJoin(stroke, from, *previous_normal, normal, half_width);
    previous_normal = normal;
  }
}

}  // namespace

void Path::MoveTo(Point point) { contours_.push_back({.points = {point}}); }

void Path::LineTo(Point point) {
  // A line without a start begins at the origin. After Close, it begins a new contour at the first
  // point of the closed one.
  if (contours_.empty()) {
    MoveTo({});
  } else if (contours_.back().closed) {
    MoveTo(contours_.back().points.front());
  }
  contours_.back().points.push_back(point);
}

void Path::Close() {
  if (!contours_.empty()) contours_.back().closed = true;
}

void Path::AddPolyline(std::span<const Point> points) {
  if (!points.empty()) contours_.push_back({.points = {points.begin(), points.end()}});
}

void Path::AddPolygon(std::span<const Point> points) {
  if (!points.empty()) contours_.push_back({{points.begin(), points.end()}, true});
}

void Path::AddRect(const Rect& rect) {
  const Point corners[] = {{rect.left, rect.top},
                           {rect.right, rect.top},
                           {rect.right, rect.bottom},
                           {rect.left, rect.bottom}};
  AddPolygon(corners);
}

void Path::AddRoundRect(const Rect& rect, float radius) {
  radius = std::min({radius, rect.Width() / 2, rect.Height() / 2});
  if (!(radius > 0)) return AddRect(rect);

  // This many chords for each corner stay within a tenth of a pixel of the arc.
  const int chords = 2 + RoundToPixel(2 * std::sqrt(radius));
  // A radius of 16 gives 10 chords of 9 degrees each.
  const Matrix step = Matrix::Rotation(90.0f / static_cast<float>(chords));
  const Rect centres = rect.Inset(radius);
  const struct {
    Point centre, first_spoke;
  } corners[] = {{{centres.left, centres.top}, {-radius, 0}},
                 {{centres.right, centres.top}, {0, -radius}},
                 {{centres.right, centres.bottom}, {radius, 0}},
                 {{centres.left, centres.bottom}, {0, radius}}};

  Contour& contour = contours_.emplace_back(Contour{.points = {}, .closed = true});
  for (const auto& [centre, first_spoke] : corners) {
    // The loop adds the arc's points except its last, which is the first spoke turned by 90
    // degrees: (-radius, 0) ends at (0, -radius).
    Point spoke = first_spoke;
    for (int i = 0; i < chords; ++i, spoke = step.Map(spoke))
      contour.points.push_back(centre + spoke);
    // Computed afresh, so that rounding never tilts the straight side that follows.
    contour.points.push_back(centre + Point{-first_spoke.y, first_spoke.x});
  }
}

void Path::Transform(const Matrix& matrix) {
  for (Contour& contour : contours_) {
    for (Point& point : contour.points) point = matrix.Map(point);
  }
}

Path Path::Stroked(float width) const {
  Path stroke;
  for (const Contour& contour : contours_) StrokeContour(stroke, contour, width / 2);
  return stroke;
}

Rect Path::Bounds() const {
  if (contours_.empty()) return {};
  // Starting from a real point keeps the origin out of the box unless the path reaches it.
  const Point first = contours_.front().points.front();
  Rect bounds{first.x, first.y, first.x, first.y};
  for (const Contour& contour : contours_) {
    for (const Point& point : contour.points) {
      bounds = {std::min(bounds.left, point.x), std::min(bounds.top, point.y),
                std::max(bounds.right, point.x), std::max(bounds.bottom, point.y)};
    }
  }
  return bounds;
}

}  // namespace kit
