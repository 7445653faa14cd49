#pragma once

#include <cstdint>

#include "gui/toolkit/items/setup_item.h"
#include "platform/base/bytes.h"

// The border and title bar around the pixels of the hosted overlay, by which the user drags it.
class COverlayWindowFrame : public CSetupItem {
 public:
  // The frame of `GuiOverlay.OverlayHostView`, if there is one.
  static COverlayWindowFrame* Instance();

  explicit COverlayWindowFrame(CView* parent);

  CView* GetPictureView() const { return picture_view_; }
  CView* GetChildHostView() override { return picture_view_; }
  bool IsPressed() const { return pressed_; }

  // Fits the frame around the overlay's window and shows `pixels` in it or, with `refresh`, those
  // that the overlay hands out.
  void UpdateFromSource(bool refresh, ByteView pixels = {});

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnXChanged() override;
  void OnYChanged() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void FitAround(const kit::IntRect& window);
  void ShowPixels(ByteView pixels);
  void KeepOnScreen();

  CView* picture_view_;
  int32_t title_bar_height_ = 15;
  bool pressed_ = false;
  bool pointer_over_frame_ = false;  // As opposed to the picture.
};
