#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gui/toolkit/input/listeners.h"
#include "gui/toolkit/views/weak_view.h"

// Turns the pointer's events into calls on the views under it: hover, press, drag, release, click.
class CPointerRouter final : public CPointerListener {
 public:
  static CPointerRouter& Instance();

  // Only the subtree of the current root is hit-tested; without one the pointer is ignored.
  CView* GetRootView() const { return root_; }
  void PushRootView(CView* root);
  void PopRootView();
  void SetDisabled(bool disabled) { disabled_ = disabled; }

  CView* GetCapturedView() const { return captured_; }
  CView* GetHoveredView() const { return hovered_; }
  // Releases the captured view without a click.
  void CancelPress();

  void OnPointerMove(int32_t x, int32_t y) override;
  void OnPrimaryDown(int32_t x, int32_t y) override;
  void OnPrimaryUp(int32_t x, int32_t y) override;
  void OnSecondaryDown(int32_t x, int32_t y) override;
  void OnSecondaryUp(int32_t x, int32_t y) override;
  void OnTertiaryDown(int32_t x, int32_t y) override;
  void ForgetHover() override { hovered_ = nullptr; }

 private:
  struct Position {
    int32_t x;
    int32_t y;
  };

  CPointerRouter();

  bool IsListening() const { return !disabled_ && root_; }
  CView* ViewAt(int32_t x, int32_t y) const;

  WeakView root_;
  std::vector<WeakView> saved_roots_;
  WeakView captured_;
  WeakView hovered_;
  std::optional<Position> press_;  // Until the pointer moves, which rules out a click.
  bool secondary_holds_capture_ = false;
  bool disabled_ = false;
};
