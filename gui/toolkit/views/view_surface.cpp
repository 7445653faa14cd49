#include "gui/toolkit/views/view_surface.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

using Pixels = std::span<const kit::Pixel>;

// Eight pixels at a time: nearly all of what is measured is empty.
int CountLeadingBlanks(Pixels row) {
  size_t count = 0;
  for (; count + 8 <= row.size(); count += 8) {
    uint64_t words[4];
    std::memcpy(words, &row[count], sizeof words);
    if ((words[0] | words[1] | words[2] | words[3]) != 0) break;
  }
  while (count < row.size() && row[count] == 0) ++count;
  return static_cast<int>(count);
}

bool AreOpaque(Pixels pixels) {
  return std::ranges::all_of(pixels,
                             [](kit::Pixel pixel) { return kit::AlphaOf(pixel) == kit::kOpaque; });
}

}  // namespace

std::unique_ptr<CViewSurface> CViewSurface::Create(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto surface = std::make_unique<CViewSurface>();
  if (!surface->bitmap_.Allocate(width, height)) return nullptr;
  return surface;
}

void CViewSurface::Clear() {
  for (int y = ink_.top; y < ink_.bottom; ++y) {
    std::memset(bitmap_.Row(y) + ink_.left, 0, ink_.Width() * sizeof(kit::Pixel));
  }
  ink_ = {};
  bitmap_.SetOpaque(false);
}

void CViewSurface::Measure() {
  const int width = bitmap_.Width();
  ink_ = {};
  for (int y = 0; y < bitmap_.Height(); ++y) {
    const Pixels row(bitmap_.Row(y), width);
    const int left = CountLeadingBlanks(row);
    if (left == width) continue;
    int right = width;
    while (right > ink_.right && row[right - 1] == 0) --right;
    ink_ = ink_.Union({left, y, std::max(right, left + 1), y + 1});
  }
  bitmap_.SetOpaque(ink_ == bitmap_.Bounds() && AreOpaque(bitmap_.Pixels()));
}

void CViewSurface::AssumeInkEverywhere(bool opaque) {
  ink_ = bitmap_.Bounds();
  bitmap_.SetOpaque(opaque);
}
