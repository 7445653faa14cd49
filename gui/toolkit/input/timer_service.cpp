#include "gui/toolkit/input/timer_service.h"

#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/views/view.h"

namespace {

constexpr TimerHandle kCallbackTimerBit = 0x80000000;

}  // namespace

CTimerService& CTimerService::Instance() {
  static auto* instance = new CTimerService;
  return *instance;
}

CTimerService::CTimerService() { CInputManager::Instance().AddPeriodicTimer(this, kTickMs); }

bool CTimerService::Countdown::Tick() {
  if (!active || period == 0 || --remaining != 0) return false;
  remaining = period;
  return true;
}

TimerHandle CTimerService::AddCallbackTimer(std::function<void()> callback, uint32_t period_ticks) {
  for (TimerHandle index = 0; index < kTimersOfEachKind; ++index) {
    if (callback_timers_[index].countdown.active) continue;
    callback_timers_[index] = {{true, period_ticks, period_ticks}, std::move(callback)};
    return index | kCallbackTimerBit;
  }
  return kNoTimer;
}

TimerHandle CTimerService::AddViewTimer(CView* view, uint32_t period_ticks, uint32_t timer_id) {
  for (TimerHandle index = 0; index < kTimersOfEachKind; ++index) {
    if (view_timers_[index].countdown.active) continue;
    view_timers_[index] = {{true, period_ticks, period_ticks}, view, timer_id};
    return index;
  }
  return kNoTimer;
}

void CTimerService::SetTimerView(TimerHandle timer, CView* view) {
  if (timer < kTimersOfEachKind) view_timers_[timer].view = view;
}

void CTimerService::Stop(TimerHandle timer) {
  const size_t index = timer & ~kCallbackTimerBit;
  if (index >= kTimersOfEachKind) return;
  if (timer & kCallbackTimerBit) {
    callback_timers_[index] = {};
  } else {
    view_timers_[index] = {};
  }
}

void CTimerService::OnPeriodicTimer() {
  for (ViewTimer& timer : view_timers_) {
    if (timer.countdown.Tick() && timer.view) timer.view->OnTimer(timer.id);
  }
  for (CallbackTimer& timer : callback_timers_) {
    // A copy, because the callback may stop its own timer.
    if (timer.countdown.Tick()) std::function(timer.callback)();
  }
}

void ScopedTimer::Start(uint32_t period_ticks, std::function<void()> callback) {
  Stop();
  handle_ = CTimerService::Instance().AddCallbackTimer(std::move(callback), period_ticks);
}

void ScopedTimer::Stop() {
  if (IsRunning()) CTimerService::Instance().Stop(std::exchange(handle_, kNoTimer));
}
