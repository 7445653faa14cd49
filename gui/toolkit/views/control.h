#pragma once

#include <cstdint>

#include "gui/toolkit/motion/drag_tracker.h"
#include "gui/toolkit/motion/resize_tracker.h"
#include "gui/toolkit/motion/scroll_animator.h"
#include "gui/toolkit/views/component.h"
#include "gui/toolkit/views/view.h"

// A component with a framed view of its own and, inside the padding, a content view that clips its
// children. The pointer can drag, resize or fling it.
class CControl : public CComponent {
 public:
  explicit CControl(CView* parent);

  CView* GetContentView() const { return content_view_; }
  int32_t GetHorizontalPadding() const { return horizontal_padding_; }
  int32_t GetVerticalPadding() const { return vertical_padding_; }
  // The fill and the frame that Draw gives the view lie this far inside its edges.
  int32_t GetFrameInset() const { return frame_inset_; }

  bool IsDraggable() const { return draggable_; }
  void SetDraggable(bool on) { draggable_ = on; }
  bool IsResizable() const { return resizable_; }
  void SetResizable(bool on) { resizable_ = on; }
  bool IsFlingable() const { return flingable_; }
  void SetFlingable(bool on) { flingable_ = on; }
  CDragTracker& GetDragTracker() { return drag_tracker_; }
  CResizeTracker& GetResizeTracker() { return resize_tracker_; }
  CScrollAnimator& GetScrollAnimator() { return scroll_animator_; }
  DragSettings GetDragSettings() const { return drag_tracker_.GetSettings(); }

  // Whether a container that tracks its active leaf has marked this control.
  bool HasActiveMark() const { return active_mark_; }

  // Draws the shadow, fill and border that the view's flags ask for.
  void Draw(kit::Canvas& canvas) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  // These two fit the content view inside the padding.
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnActiveMarkChanged() override;

 protected:
  int32_t horizontal_padding_ = 30;
  int32_t vertical_padding_ = 30;
  uint32_t frame_color_ = 0x80FFFFFF;
  uint32_t fill_color_ = 0xFF404040;
  uint32_t shadow_color_ = 0xFF000000;
  int32_t corner_radius_ = 5;
  int32_t frame_inset_ = 10;

 private:
  CView* content_view_ = nullptr;
  CDragTracker drag_tracker_;
  CResizeTracker resize_tracker_;
  CScrollAnimator scroll_animator_{MotionAxis::kBoth};
  bool draggable_ = false;
  bool resizable_ = false;
  bool flingable_ = false;
  bool active_mark_ = false;
};
