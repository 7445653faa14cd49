#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <utility>

#include "platform/kit/geometry.h"

namespace kit {

// No picture or surface is larger, which keeps all pixel arithmetic far from overflowing.
inline constexpr int kMaxRasterSide = 16384;

// A grid of pixels or coverage values whose allocation may fail.
template <typename T>
class Raster {
 public:
  Raster() = default;
  Raster(Raster&& other) { *this = std::move(other); }
  Raster& operator=(Raster&& other) {
    cells_ = std::move(other.cells_);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    return *this;
  }

  // Replaces the content with zeroes. On failure, or for a side below 1, the raster is left empty.
  [[nodiscard]] bool Allocate(int width, int height) { return Take(width, height, calloc); }
  // The same without clearing, for one who writes every cell before anybody reads them.
  [[nodiscard]] bool AllocateUncleared(int width, int height) {
    return Take(width, height, [](size_t count, size_t size) { return malloc(count * size); });
  }
  void Reset() { *this = {}; }

  bool IsEmpty() const { return !cells_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  IntRect Bounds() const { return {0, 0, width_, height_}; }

  T* Row(int y) { return cells_.get() + static_cast<ptrdiff_t>(y) * width_; }
  const T* Row(int y) const { return cells_.get() + static_cast<ptrdiff_t>(y) * width_; }
  T At(int x, int y) const { return Row(y)[x]; }
  std::span<T> Pixels() { return {Row(0), Row(height_)}; }
  std::span<const T> Pixels() const { return {Row(0), Row(height_)}; }

 private:
  template <typename Allocator>
  bool Take(int width, int height, Allocator allocate) {
    Reset();
    if (width <= 0 || height <= 0 || width > kMaxRasterSide || height > kMaxRasterSide)
      return false;
    cells_.reset(static_cast<T*>(allocate(static_cast<size_t>(width) * height, sizeof(T))));
    if (!cells_) return false;
    width_ = width;
    height_ = height;
    return true;
  }

  struct Free {
    void operator()(T* cells) const { free(cells); }
  };

  std::unique_ptr<T[], Free> cells_;
  int width_ = 0;
  int height_ = 0;
};

// How much of each pixel in `bounds` a shape covers, from 0 to 255.
struct Mask {
  IntRect bounds;
  Raster<uint8_t> coverage;

  // On failure the mask is left empty.
  [[nodiscard]] bool Allocate(const IntRect& area) {
    const bool allocated = coverage.Allocate(area.Width(), area.Height());
    bounds = allocated ? area : IntRect{};
    return allocated;
  }
  uint8_t* At(int x, int y) { return coverage.Row(y - bounds.top) + (x - bounds.left); }
  const uint8_t* At(int x, int y) const { return coverage.Row(y - bounds.top) + (x - bounds.left); }
};

}  // namespace kit
