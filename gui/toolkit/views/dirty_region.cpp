#include "gui/toolkit/views/dirty_region.h"

#include <algorithm>

void DirtyRegion::Add(kit::IntRect area, const kit::IntRect& screen) {
  area = area.Intersection(screen);
  if (area.IsEmpty()) return;

  // A merged rectangle may reach others that neither of its parts touched.
  const auto overlaps = [&area](const kit::IntRect& other) { return other.Overlaps(area); };
  for (auto found = std::ranges::find_if(rectangles_, overlaps); found != rectangles_.end();
       found = std::ranges::find_if(rectangles_, overlaps)) {
    if (found->Contains(area)) return;
    area = area.Union(*found);
    rectangles_.erase(found);
  }

  if (rectangles_.size() < kMaxRectangles) {
    rectangles_.push_back(area);
  } else {
    rectangles_.assign(1, screen);
  }
}
