#pragma once

#include <cstdint>
#include <span>

#include "gui/toolkit/input/listeners.h"
#include "gui/toolkit/runtime/screen_surface.h"
#include "gui/toolkit/views/dirty_region.h"
#include "gui/toolkit/views/first_frame_watch.h"
#include "gui/toolkit/views/weak_view.h"

// Keeps the display in step with the view tree: once per loop pass it renders the views whose
// content changed, composites the dirty rectangles and copies those to the screen.
class CWindowManager final : public CLoopNotifier {
 public:
  static CWindowManager& Instance();

  // Shows the tree of `root`, which has the size of the screen; null shows nothing. Fails when
  // there is no memory for the screen's bitmap.
  [[nodiscard]] bool SetRootView(CView* root);
  CView* GetRootView() const { return root_view_; }

  CView* GetCursorView() const { return cursor_view_; }
  void SetCursorView(CView* view) { cursor_view_ = view; }
  void SetCursorImage(uint16_t image_id);
  CView* GetToolTipView() const { return tool_tip_view_; }
  void SetToolTipView(CView* view) { tool_tip_view_ = view; }
  // Receives the keys while no view has the focus.
  CView* GetDefaultKeyView() const { return default_key_view_; }
  void SetDefaultKeyView(CView* view) { default_key_view_ = view; }

  // The picture as last composited; null without a root view.
  const kit::Bitmap* GetScreenBitmap() const { return root_view_ ? &screen_ : nullptr; }
  // The same picture without the pointer's cursor, as a picture of the screen should be. Fails
  // without a root view or without the memory for the copy.
  [[nodiscard]] bool CopyScreenWithoutCursor(kit::Bitmap& copy);
  // The bitmap that `CViewSurface::Capture` draws on, freed whenever the root view changes.
  kit::Bitmap& GetCaptureScratch() { return capture_scratch_; }
  GuiRect GetScreenRect() const { return kit::ToRect(screen_rect_); }
  std::span<const kit::IntRect> GetDirtyRectangles() const { return dirty_.Rectangles(); }

  // The view's content must be drawn again.
  void InvalidateContent(CView* view);
  // The view's area, as far as it can be seen, must be composited again.
  void InvalidateRect(CView* view);
  void InvalidateScreenArea(const kit::IntRect& area);
  // The same for an area that `view` changed, which the first frame's watch hears of.
  void InvalidateViewArea(CView& view, const kit::IntRect& area);
  void InvalidateScreen() { InvalidateScreenArea(screen_rect_); }
  void RequestRender();
  // Draws and shows what is pending now, before the work that follows, not when the loop next runs.
  void PresentNow();

  void OnLoopNotify(LoopNotifyKind kind, uint32_t argument) override;

  // The user pressed a key or a button: what is drawn next answers that.
  void OnUserInput() { first_frame_watch_.End(FirstFrameWatch::EndReason::kUserInput); }

 private:
  CWindowManager();

  void CompositeDirtyRectangles();
  // Once per run, after the first whole picture: the cost of blending and copying a full screen,
  // against which the benchmark judges every other frame.
  void MeasureFloor();

  WeakView root_view_;
  WeakView cursor_view_;
  WeakView tool_tip_view_;
  WeakView default_key_view_;
  kit::Bitmap screen_;
  // What views are drawn on before their surfaces keep the part that shows; see `CViewSurface`.
  kit::Bitmap capture_scratch_;
  kit::IntRect screen_rect_;
  DirtyRegion dirty_;
  FirstFrameWatch first_frame_watch_;
};
