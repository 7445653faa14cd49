#include "gui/toolkit/input/input_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/lib/speed_marks.h"
#include "engine/core/post/action_code.h"
#include "engine/forms/loader/package_queue.h"
#include "gui/toolkit/input/focus_manager.h"
#include "gui/toolkit/input/pointer_router.h"
#include "gui/toolkit/runtime/clock.h"
#include "gui/toolkit/runtime/event_delegate.h"
#include "gui/toolkit/runtime/reaper.h"
#include "gui/toolkit/views/view.h"
#include "gui/toolkit/views/window_manager.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/console.h"

namespace {

constexpr uint32_t BitOf(LoopNotifyKind kind) { return 1u << static_cast<uint32_t>(kind); }

template <typename Entry, size_t kSize, typename Projection = std::identity>
int32_t TakeFreeSlot(std::array<Entry, kSize>& table, const Entry& entry, Projection object = {}) {
  const auto slot = std::ranges::find(table, nullptr, object);
  if (slot == table.end()) return CInputManager::kNoSlot;
  *slot = entry;
  return static_cast<int32_t>(slot - table.begin());
}

// A view that loses the focus or sees a key may destroy views; they are freed after the call.
template <typename Call>
auto WithFocusChain(Call call) {
  const Reaper::Hold hold;
  return call(CFocusManager::Instance());
}

}  // namespace

CInputManager& CInputManager::Instance() {
  static auto* instance = new CInputManager;
  return *instance;
}

void CInputManager::Reset() {
  keyboard_.Open();
  last_key_ = {};
  last_key_from_wheel_ = false;
  quit_ = false;
  primary_held_ = false;
  secondary_held_ = false;
  // The time between two runs is not owed to the timers.
  for (PeriodicTimer& timer : timers_) timer.last_ms = GuiNowMs();
}

int32_t CInputManager::RunMainLoop() {
  quit_ = false;
  exit_code_ = 0;
  while (!quit_) RunMainPass();
  return exit_code_;
}

void CInputManager::RunMainPass() {
  {
    const Reaper::Hold hold;
    ServeScreenAndInput();
    if (GuiLanguageChanged) {
      if (page_refresh_) page_refresh_();
      GuiLanguageChanged = false;
    }
    PackageNotifyQueueApply();
    CEventDelegateQueue::Instance().Run();
    if (pointer_device_) pointer_device_->Idle();
  }
  Reaper::Collect();
}

void CInputManager::RunModalLoop() {
  modal_end_ = false;
  while (!modal_end_) {
    {
      const Reaper::Hold hold;
      ServeScreenAndInput();
      CEventDelegateQueue::Instance().Run();
    }
    Reaper::Collect();
    if (GuiModalSinglePass) modal_end_ = true;
  }
}

void CInputManager::RunModalPass() {
  const bool outer = std::exchange(GuiModalSinglePass, true);
  RunModalLoop();
  GuiModalSinglePass = outer;
}

void CInputManager::RunModalLoopToEnd() {
  const bool outer = std::exchange(GuiModalSinglePass, false);
  RunModalLoop();
  GuiModalSinglePass = outer;
}

void CInputManager::ServeScreenAndInput() {
  FirePendingNotifiers(LoopNotifyKind::kRender);
  FirePendingNotifiers(LoopNotifyKind::kComposite);
  FirePendingNotifiers(LoopNotifyKind::kAnimation);
  if (input_blocks_ == 0) {
    PollKeys();
    PollPointer();
  }
  RunTimers();
}

void CInputManager::DiscardInput() {
  // Bounded, as a stuck key or a restless mouse never runs dry.
  constexpr int kMostReadings = 256;
  ActionKeyData key;
  for (int i = 0; i < kMostReadings && keyboard_.Read(key); ++i) continue;
  PointerState state;
  for (int i = 0; i < kMostReadings && pointer_device_; ++i) {
    if (EFI_ERROR(pointer_device_->ReadState(state))) break;
  }
}

int32_t CInputManager::AddNotifier(CLoopNotifier* notifier, LoopNotifyKind kind,
                                   uint32_t argument) {
  return TakeFreeSlot(notifiers_, Notifier{notifier, kind, argument}, &Notifier::object);
}

void CInputManager::RemoveNotifier(CLoopNotifier* notifier) {
  for (Notifier& entry : notifiers_) {
    if (entry.object == notifier) entry = {};
  }
}

void CInputManager::RequestNotify(LoopNotifyKind kind) { pending_notifications_ |= BitOf(kind); }

bool CInputManager::IsNotifyPending(LoopNotifyKind kind) const {
  return (pending_notifications_ & BitOf(kind)) != 0;
}

void CInputManager::FirePendingNotifiers(LoopNotifyKind kind) {
  if (!IsNotifyPending(kind)) return;
  pending_notifications_ &= ~BitOf(kind);
  FireNotifiers(kind);
}

void CInputManager::FireNotifiers(LoopNotifyKind kind) {
  for (const Notifier& entry : notifiers_) {
    if (entry.object && entry.kind == kind) entry.object->OnLoopNotify(kind, entry.argument);
  }
}

int32_t CInputManager::AddPeriodicTimer(CPeriodicTimer* timer, int32_t period_ms) {
  if (period_ms <= 0) return kNoSlot;
  return TakeFreeSlot(timers_, PeriodicTimer{timer, period_ms, GuiNowMs()}, &PeriodicTimer::object);
}

void CInputManager::RunTimers() {
  const uint64_t now = GuiNowMs();
  for (PeriodicTimer& timer : timers_) {
    // Each period is booked before it is served, as the handler may run a nested loop.
    while (timer.object && timer.last_ms + timer.period_ms <= now) {
      timer.last_ms += timer.period_ms;
      timer.object->OnPeriodicTimer();
    }
  }
}

bool GuiWaitInput::Poll() {
  CInputManager& input = CInputManager::Instance();
  if (input.input_waits_ == 0) return false;
  // A progress box's timer runs its pass at this level; the two must not break into each other.
  const ScopedTpl callback(TPL_CALLBACK);
  input.PollKeys();
  return input.wait_given_up_;
}

void CInputManager::PollKeys() {
  if (!keyboard_.Read(last_key_)) return;
  last_key_from_wheel_ = false;
  DispatchKey();
}

void CInputManager::DispatchKey() {
  const ActionCode code = MapKeyToAction(last_key_);
  SpeedMarkKey(static_cast<uint32_t>(code));
  // Del brought setup up, and the presses that came while it opened arrive now; the screen that
  // setup opens with makes nothing of them.
  if (last_key_.scan_code != SCAN_DELETE) CWindowManager::Instance().OnUserInput();
  if (input_waits_ > 0) {
    if (code == ActionCode::kAbort) wait_given_up_ = true;
    return;
  }
  WithFocusChain([&](CFocusManager& focus) {
    if (!hot_keys_ || !hot_keys_(last_key_, code)) focus.OnKey(code);
  });
}

void CInputManager::AddFocusable(CView* view, bool enabled) {
  WithFocusChain([=](CFocusManager& focus) { focus.AddFocusable(view, enabled); });
}

void CInputManager::FocusFirst() {
  WithFocusChain([](CFocusManager& focus) { focus.FocusFirst(); });
}

void CInputManager::ClearFocusables() {
  WithFocusChain([](CFocusManager& focus) { focus.ClearFocusables(); });
}

void CInputManager::SetFocus(CView* view) {
  WithFocusChain([view](CFocusManager& focus) { focus.SetFocus(view); });
}

void CInputManager::ReleaseFocus(CView* view) {
  WithFocusChain([view](CFocusManager& focus) { focus.ReleaseFocus(view); });
}

CView* CInputManager::GetFocusOrFirst() {
  return WithFocusChain([](CFocusManager& focus) { return focus.GetFocusOrFirst(); });
}

CView* CInputManager::FindFocusable(FocusDirection direction) const {
  return WithFocusChain(
      [direction](CFocusManager& focus) { return focus.FindFocusable(direction); });
}

void CInputManager::ReorderFocusables(std::span<CView* const> views) {
  WithFocusChain([views](CFocusManager& focus) { focus.ReorderFocusables(views); });
}

void CInputManager::InsertFocusables(CView* after, std::span<CView* const> views) {
  WithFocusChain([=](CFocusManager& focus) { focus.InsertFocusables(after, views); });
}

void CInputManager::RemoveFocusables(CView* anchor, std::span<CView* const> views) {
  WithFocusChain([=](CFocusManager& focus) { focus.RemoveFocusables(anchor, views); });
}

int32_t CInputManager::AddPointerListener(CPointerListener* listener) {
  RemovePointerListener(listener);
  return TakeFreeSlot(pointer_listeners_, listener);
}

void CInputManager::RemovePointerListener(CPointerListener* listener) {
  std::ranges::replace(pointer_listeners_, listener, nullptr);
}

void CInputManager::PollPointer() {
  PointerState state;
  if (!pointer_device_ || EFI_ERROR(pointer_device_->ReadState(state))) return;

  if (input_waits_ > 0) return;  // Nothing can be pointed at while the program waits.
  if (state.wheel_up || state.wheel_down) {
    last_key_.scan_code = state.wheel_up ? SCAN_UP : SCAN_DOWN;
    last_key_.unicode_char = 0;
    last_key_from_wheel_ = true;
    DispatchKey();
    return;
  }

  // The pointer's picture is live, so a move alone goes on being watched.
  if (state.primary || state.secondary || state.tertiary) CWindowManager::Instance().OnUserInput();
  pointer_x_ = state.x;
  pointer_y_ = state.y;
  if (CView* cursor = CWindowManager::Instance().GetCursorView()) {
    cursor->SetPosition(pointer_x_, pointer_y_);
  }
  DispatchButtons(state);
}

void CInputManager::DispatchButtons(const PointerState& state) {
  using Listener = CPointerListener;
  // The flags change first, for the nested loop that a handler may run.
  const bool had_primary = std::exchange(primary_held_, state.primary);
  const bool had_secondary = std::exchange(secondary_held_, state.secondary && !state.primary);

  if (state.primary) {
    SendPointerEvent(had_primary ? &Listener::OnPointerMove : &Listener::OnPrimaryDown);
    if (had_secondary) SendPointerEvent(&Listener::OnSecondaryUp);
  } else if (state.secondary) {
    SendPointerEvent(had_secondary ? &Listener::OnPointerMove : &Listener::OnSecondaryDown);
    if (had_primary) SendPointerEvent(&Listener::OnPrimaryUp);
  } else if (state.tertiary) {
    if (had_primary) CancelPointerGesture();
    SendPointerEvent(&Listener::OnTertiaryDown);
    if (had_secondary) SendPointerEvent(&Listener::OnSecondaryUp);
  } else {
    if (had_primary) SendPointerEvent(&Listener::OnPrimaryUp);
    if (had_secondary) SendPointerEvent(&Listener::OnSecondaryUp);
    SendPointerEvent(&Listener::OnPointerMove);
  }
}

void CInputManager::SendPointerEvent(void (CPointerListener::*event)(int32_t, int32_t)) {
  const Reaper::Hold hold;
  for (CPointerListener* listener : pointer_listeners_) {
    if (listener) (listener->*event)(pointer_x_, pointer_y_);
  }
}

void CInputManager::ClearHover() {
  for (CPointerListener* listener : pointer_listeners_) {
    if (listener) listener->ForgetHover();
  }
}

void CInputManager::CancelPointerGesture() {
  const Reaper::Hold hold;
  CPointerRouter& router = CPointerRouter::Instance();
  router.CancelPress();
  for (CPointerListener*& listener : pointer_listeners_) {
    if (listener && listener != &router) std::exchange(listener, nullptr)->OnPrimaryUp(0, 0);
  }
}
