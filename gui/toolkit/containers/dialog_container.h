#pragma once

#include <cstdint>

#include "gui/toolkit/containers/page_container.h"

// The root of a popup or a whole screen: the arrow keys and Tab go round its items, and no command
// but the news of the focus gets past it.
class CDialogContainer : public CPageContainer {
 public:
  explicit CDialogContainer(CView* parent);

  // Glides the view from `start` to `end`, and leaves it at `rest`.
  void StartMove(MotionPoint start, MotionPoint end, MotionPoint rest);
  bool IsMoving() const { return move_.IsRunning(); }

  void OnCommand(GuiCommand command) override;
  void OnAnimationProgress(uint32_t id, double p) override;
  void OnAnimationEnd(uint32_t id) override;

 private:
  void TabForward();
  CEasedAnimation move_;
  MotionPoint start_;
  MotionPoint end_;
  MotionPoint rest_;
};
