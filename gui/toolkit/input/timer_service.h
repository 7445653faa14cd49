#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "gui/toolkit/input/listeners.h"
#include "gui/toolkit/views/weak_view.h"

// Names a running timer: a view timer by its index, a callback timer by its index plus the top bit.
using TimerHandle = uint32_t;
inline constexpr TimerHandle kNoTimer = 0xFFFFFFFF;

// Repeating timers that count ticks of 100 milliseconds.
class CTimerService final : public CPeriodicTimer {
 public:
  static constexpr int32_t kTickMs = 100;

  static CTimerService& Instance();

  // These return `kNoTimer` when all 64 timers of their kind are in use.
  TimerHandle AddCallbackTimer(std::function<void()> callback, uint32_t period_ticks);
  // Calls the view's `OnTimer`. The timer idles, but stays taken, once its view is destroyed.
  TimerHandle AddViewTimer(CView* view, uint32_t period_ticks, uint32_t timer_id);

  // Points a view timer at another view, keeping its phase.
  void SetTimerView(TimerHandle timer, CView* view);
  void Stop(TimerHandle timer);
  void StopViewTimers() { view_timers_ = {}; }

  void OnPeriodicTimer() override;

 private:
  static constexpr size_t kTimersOfEachKind = 64;

  struct Countdown {
    // Counts one tick; true when the period is over.
    bool Tick();

    bool active = false;
    uint32_t period = 0;
    uint32_t remaining = 0;
  };
  struct ViewTimer {
    Countdown countdown;
    WeakView view;
    uint32_t id = 0;
  };
  struct CallbackTimer {
    Countdown countdown;
    std::function<void()> callback;
  };

  CTimerService();

  std::array<ViewTimer, kTimersOfEachKind> view_timers_;
  std::array<CallbackTimer, kTimersOfEachKind> callback_timers_;
};

// Owns at most one callback timer, which ends with this object.
class ScopedTimer {
 public:
  ScopedTimer() = default;
  ScopedTimer(const ScopedTimer&) = delete;
  ScopedTimer& operator=(const ScopedTimer&) = delete;
  ~ScopedTimer() { Stop(); }

  // Replaces the running timer, if any.
  void Start(uint32_t period_ticks, std::function<void()> callback);
  void Stop();
  bool IsRunning() const { return handle_ != kNoTimer; }

 private:
  TimerHandle handle_ = kNoTimer;
};
