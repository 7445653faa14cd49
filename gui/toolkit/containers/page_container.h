#pragma once

#include <cstdint>
#include <optional>

#include "gui/toolkit/containers/focus_search.h"
#include "gui/toolkit/input/timer_service.h"
#include "gui/toolkit/items/setup_item.h"

// The values of `Prop::kNavigationMode`: how the arrow keys move among a page container's children.
// A row takes Left and Right only, and ignores Up and Down unless its name says otherwise. Right
// under the desktop, where nobody could take over, `kPassAtEnds` and `kRowStopAtEnds` wrap too.
enum class NavigationMode : int32_t {
  kWrap = 0,
  kPassAtEnds = 1,
  kTabGroups = 2,  // A row that passes on at its ends, and within which Tab cycles.
  kRowPassDown = 3,
  kRowPassUp = 4,
  kRowPassUpAndDown = 5,
  kRowStopAtEnds = 6,
  kPassAll = 7,
};

// The plain container: a screen, page, panel or group whose items lie directly in its view.
class CPageContainer : public CSetupItem {
 public:
  static constexpr ClassId kClassId{u"CPageContainer"};

  explicit CPageContainer(CView* parent);

  // Each period of `Prop::kTimerPeriod`, and each tick of the view's own timer.
  std::function<void()> on_tick;
  // A key that no control inside used, except Esc, which is `on_cancelled`. Returns whether the
  // owner used it; if not, it travels on to the parent views.
  std::function<bool(ActionCode)> on_unused_key;

  // Slides the container in from the right or, when asked to by `SetFadeOut`, fades it out.
  void StartSlide();
  void SetFadeOut(bool fade_out) { fade_out_ = fade_out; }
  // Brings a running slide or fade to its end at once.
  void FinishSlide();

  CView* GetChildHostView() override { return GetView(); }
  void ApplyLayoutProperties(LayoutProperties properties) override;

  bool OnKey(ActionCode code) override;
  void OnCommand(GuiCommand command) override;
  void OnTimer(uint32_t) override { NotifyTick(); }
  void OnAnimationProgress(uint32_t id, double p) override;
  void OnAnimationEnd(uint32_t id) override;

 protected:
  ~CPageContainer() override;
  bool HasTypedCallbacks() const override {
    return on_tick || on_unused_key || CSetupItem::HasTypedCallbacks();
  }

 private:
  bool FocusAlongChain(FocusDirection direction, FocusDirection at_end);
  bool FocusEnd();
  bool OfferKeyToCallback(ActionCode code);
  void NotifyTick();

  bool CyclesWithTab() const;
  bool IsOnDesktop() const;
  void MoveVertically(GuiCommand command, SearchOrder order);
  void MoveFocus(GuiCommand command, SearchOrder order);

  NavigationMode mode_ = NavigationMode::kPassAtEnds;
  ScopedTimer timer_;
  CEasedAnimation slide_;
  std::optional<MotionPoint> home_;  // Where the view was when it first slid.
  bool fade_out_ = false;
};
