#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/kit/bitmap.h"
#include "platform/kit/geometry.h"
#include "platform/kit/paint.h"
#include "platform/kit/path.h"

namespace kit {

class Blitter;

// Draws into a bitmap through a transform and a clip, always blending source over destination.
// The pixels that a call produces never depend on the clip, so an area that is redrawn piece by
// piece equals the area drawn at once.
class Canvas {
 public:
  // The bitmap outlives the canvas and keeps its size meanwhile. A canvas is cheap to make.
  explicit Canvas(Bitmap& target);
  // A canvas over `bounds` of a target that `prepare` makes ready only when something is first
  // drawn: it must then hold `bounds`. When it cannot, nothing is drawn.
  Canvas(Bitmap& target, const IntRect& bounds, std::function<bool()> prepare);

  Bitmap& Target() {
    may_have_drawn_ = true;
    PrepareTarget();
    return *target_;
  }
  // False while nothing that was drawn can have reached the target: a drawing that was all clipped
  // away may still count.
  bool MayHaveDrawn() const { return may_have_drawn_ && target_ready_; }

  // Save and restore the transform and the clip.
  void Save();
  void Restore();

  void Translate(float dx, float dy);
  void Scale(float x, float y);
  // Clockwise.
  void Rotate(float degrees, Point pivot = {});

  // Both narrow the clip; its edges are whole pixels.
  void ClipRect(const Rect& rect);
  void ClipPath(const Path& path);
  // Narrows the clip to pixels of the target, whatever the transform.
  void ClipDeviceRect(const IntRect& rect);
  const IntRect& DeviceClipBounds() const { return state_.clip; }

  // Blends `color` over everything inside the clip.
  void DrawColor(Color color);
  void DrawRect(const Rect& rect, const Paint& paint);
  // A radius of 0 or less draws a plain rectangle.
  void DrawRoundRect(const Rect& rect, float radius, const Paint& paint);
  void DrawPath(const Path& path, const Paint& paint);
  // Lines are stroked whatever the paint's style.
  void DrawLine(Point from, Point to, const Paint& paint);
  void DrawPolyline(std::span<const Point> points, const Paint& paint);

  // At the bitmap's own size.
  void DrawBitmap(const Bitmap& bitmap, Point top_left, const Paint& paint = {});
  // The whole bitmap, or its part `source`, scaled into `destination`.
  void DrawBitmapRect(const Bitmap& bitmap, const Rect& destination, const Paint& paint = {});
  void DrawBitmapRect(const Bitmap& bitmap, const IntRect& source, const Rect& destination,
                      const Paint& paint = {});

  // `origin` is the pen position on the baseline. Glyphs are always anti-aliased.
  void DrawCharacter(char32_t character, Point origin, const Paint& paint);
  void DrawText(std::u16string_view text, Point origin, const Paint& paint);

 private:
  struct State {
    Matrix matrix;
    IntRect clip;
    // The clip's shape within `clip`, when that is no rectangle. It is the last of `clip_masks_`.
    const Mask* clip_mask = nullptr;
    size_t clip_mask_count = 0;
  };

  Blitter MakeBlitter(const Paint& paint);
  // Once, before the first drawing: a target that cannot be made ready leaves nothing to draw on.
  void PrepareTarget();
  void StrokePath(const Path& path, const Paint& paint);
  void FillDevicePath(const Path& path, const Paint& paint);

  Bitmap* target_;
  State state_;
  std::vector<State> saved_;
  std::vector<std::unique_ptr<Mask>> clip_masks_;
  bool may_have_drawn_ = false;
  std::function<bool()> prepare_;
  bool target_ready_ = true;
};

// Restores the canvas's transform and clip at the end of the scope.
class ScopedCanvasState {
 public:
  explicit ScopedCanvasState(Canvas& canvas) : canvas_(canvas) { canvas_.Save(); }
  ~ScopedCanvasState() { canvas_.Restore(); }
  ScopedCanvasState(const ScopedCanvasState&) = delete;
  ScopedCanvasState& operator=(const ScopedCanvasState&) = delete;

 private:
  Canvas& canvas_;
};

}  // namespace kit
