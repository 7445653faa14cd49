#pragma once

#include "gui/toolkit/motion/scroll_animator.h"
#include "gui/toolkit/views/component.h"
#include "gui/toolkit/views/view.h"

// The view that moves inside a list's scroller.
class CScrollContentView : public CView {
 public:
  static CScrollContentView* Create(CView* parent) { return new CScrollContentView(parent); }

 private:
  using CView::CView;
};

// A viewport whose content the pointer drags and flings. One that moves only along y draws a bar.
class CScroller : public CComponent {
 public:
  CScroller(CView* parent, MotionAxis direction);

  // `content` is a child of the scroller's view.
  void SetContent(CView* content);
  CView* GetContent() const { return content_; }
  void StopFling() { animator_.StopFling(); }

  void Draw(kit::Canvas& canvas) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnWidthChanged() override { UpdateBounds(); }
  void OnHeightChanged() override { UpdateBounds(); }
  void OnCommand(GuiCommand command) override;

 private:
  void UpdateBounds();

  MotionAxis direction_;
  CScrollAnimator animator_;
  WeakView content_;
  int32_t content_height_ = 0;
};
