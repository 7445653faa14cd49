#include "gui/toolkit/views/window_manager.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/lib/speed_marks.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/event_delegate.h"
#include "gui/toolkit/runtime/image_cache.h"
#include "gui/toolkit/views/view.h"
#include "gui/toolkit/views/view_compositor.h"
#include "gui/toolkit/views/view_surface.h"
#include "platform/hardware/hardware.h"
#include "platform/kit/canvas.h"

CWindowManager& CWindowManager::Instance() {
  static auto* instance = new CWindowManager;
  return *instance;
}

CWindowManager::CWindowManager() {
  CInputManager::Instance().AddNotifier(this, LoopNotifyKind::kRender, 0);
  CInputManager::Instance().AddNotifier(this, LoopNotifyKind::kComposite, 1);
}

bool CWindowManager::SetRootView(CView* root) {
  first_frame_watch_.End(FirstFrameWatch::EndReason::kScreenChanged);
  root_view_ = nullptr;
  screen_.Reset();
  screen_rect_ = {};
  dirty_.Clear();
  capture_scratch_.Reset();
  if (!root) return true;
  // Its first composite covers all of it, so the picture needs no clearing first: a screen is
  // three megabytes.
  if (!screen_.AllocateUncleared(root->GetWidth(), root->GetHeight())) return false;

  root_view_ = root;
  screen_rect_ = screen_.Bounds();
  InvalidateScreen();
  RequestRender();
  return true;
}

void CWindowManager::SetCursorImage(uint16_t image_id) {
  if (cursor_view_) cursor_view_->SetImageResource(kGuiImagePackageGuid, image_id);
}

void CWindowManager::InvalidateContent(CView* view) {
  view->ContentChanged();
  RequestRender();
}

void CWindowManager::InvalidateRect(CView* view) { view->Invalidate(); }

void CWindowManager::InvalidateScreenArea(const kit::IntRect& area) {
  if (!area.Overlaps(screen_rect_)) return;
  dirty_.Add(area, screen_rect_);
  CInputManager::Instance().RequestNotify(LoopNotifyKind::kComposite);
}

void CWindowManager::InvalidateViewArea(CView& view, const kit::IntRect& area) {
  if (!area.Overlaps(screen_rect_)) return;
  InvalidateScreenArea(area);
  if (first_frame_watch_.IsWatching()) first_frame_watch_.NoteDrawn(view, area);
}

void CWindowManager::RequestRender() {
  CInputManager::Instance().RequestNotify(LoopNotifyKind::kRender);
}

void CWindowManager::PresentNow() {
  CInputManager& input = CInputManager::Instance();
  // What a loop pass settles at its end, such as a list that fits itself to the items just put in
  // it, is settled before the picture, or that picture shows it unfinished.
  CEventDelegateQueue::Instance().Run();
  input.FirePendingNotifiers(LoopNotifyKind::kRender);
  input.FirePendingNotifiers(LoopNotifyKind::kComposite);
}

void CWindowManager::OnLoopNotify(LoopNotifyKind kind, uint32_t) {
  if (!root_view_) return;
  if (kind == LoopNotifyKind::kRender) root_view_->Render();
  if (kind == LoopNotifyKind::kComposite) CompositeDirtyRectangles();
}

void CWindowManager::CompositeDirtyRectangles() {
  if (dirty_.Rectangles().empty()) return;
  // A blur takes in what lies around each pixel, and leaves no sharp picture to build on.
  if (root_view_->SubtreeBlursBehind()) dirty_.Add(screen_rect_, screen_rect_);

  kit::Canvas canvas(screen_);
  std::vector<GuiRect> rectangles;
  bool whole_screen = false;
  for (const kit::IntRect& area : dirty_.Rectangles()) {
    rectangles.push_back(kit::ToRect(area));
    // Under a view that hides all below it, such as a screen's picture, no black would be seen.
    if (!ViewCompositor(canvas, screen_rect_).Covers(*root_view_, area)) {
      canvas.DrawRect(rectangles.back(), {.color = kit::kBlack});
    }
    whole_screen |= area.Contains(screen_rect_);
  }
  dirty_.Clear();
  root_view_->Composite(canvas, rectangles, GetScreenRect());
  CScreenSurface::Instance().BlitRects(rectangles, screen_);
  if (SpeedMarkFrame(whole_screen) == FrameMark::kFirstAfterSetupKey) first_frame_watch_.Start();
  if (whole_screen) MeasureFloor();
}

bool CWindowManager::CopyScreenWithoutCursor(kit::Bitmap& copy) {
  if (!root_view_ || !copy.Allocate(screen_.Width(), screen_.Height())) return false;
  std::ranges::copy(screen_.Pixels(), copy.Pixels().begin());
  copy.SetOpaque(screen_.IsOpaque());
  CView* cursor = cursor_view_;
  if (!cursor || !cursor->IsShown()) return true;

  // Only the cursor's area is put together again, unless a blur reaches further. The cursor is
  // made transparent for it, which also has its area composited on the screen in the next pass.
  const kit::IntRect area = root_view_->SubtreeBlursBehind()
                                ? screen_rect_
                                : cursor->GetPixelBounds().Intersection(screen_rect_);
  if (area.IsEmpty()) return true;
  const uint8_t alpha = cursor->GetAlpha();
  cursor->SetAlpha(0);
  kit::Canvas canvas(copy);
  const GuiRect rectangle = kit::ToRect(area);
  canvas.DrawRect(rectangle, {.color = kit::kBlack});
  root_view_->Composite(canvas, {&rectangle, 1}, GetScreenRect());
  cursor->SetAlpha(alpha);
  return true;
}

void CWindowManager::MeasureFloor() {
  static bool measured = false;
  if (measured) return;
  kit::Bitmap scratch;
  if (!scratch.Allocate(screen_.Width(), screen_.Height())) return;
  measured = true;

  // Half the picture over a black screen, and the picture itself to the screen, so that nobody
  // sees the measurement. The quickest of a few is the one that nothing else interrupted.
  constexpr uint8_t kHalf = kit::kOpaque / 2;
  constexpr int kTries = 3;
  const GuiRect whole = GetScreenRect();
  uint64_t quickest = UINT64_MAX;
  for (int i = 0; i < kTries; ++i) {
    const uint64_t start = hw::ReadTsc();
    kit::Canvas(scratch).DrawBitmap(screen_, {0, 0}, kit::AlphaPaint(kHalf));
    CScreenSurface::Instance().BlitRects({&whole, 1}, screen_);
    quickest = std::min(quickest, hw::ReadTsc() - start);
  }
  SpeedMarkFloor(quickest);
}
