// Events, timers and task priorities. A notification waits until the priority drops below its own.
#include <algorithm>
#include <map>
#include <utility>

#include "tests/fake/clock.h"
#include "tests/fake/faults.h"
#include "tests/fake/inspect.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

// A periodic timer without a period fires on every tick of the system timer.
constexpr uint64_t kSystemTick = 10 * kTimerTicksPerMillisecond;

// `deadline` is empty while no timer is armed, and a `period` of 0 means that the timer fires
// once. `signalled` is what TakeSignal consumes.
struct Event {
  uint32_t type = 0;
  EFI_TPL tpl = 0;
  EFI_EVENT_NOTIFY notify = nullptr;
  void* context = nullptr;
  std::optional<EFI_GUID> group;
  bool signalled = false;
  std::optional<uint64_t> deadline;
  uint64_t period = 0;
};

// Each handle in `pending` is also in `open`, which DispatchPending relies on when it dereferences
// Find. A map keeps references to an Event valid while others are added or closed.
struct Events {
  std::map<EFI_EVENT, Event> open;
  std::vector<EFI_EVENT> pending;
  EFI_TPL tpl = TPL_APPLICATION;
};

Event* Find(EFI_EVENT handle) {
  auto& open = Instance<Events>().open;
  const auto found = open.find(handle);
  return found == open.end() ? nullptr : &found->second;
}

// Runs what is queued above the current level, highest priority first and in queue order among
// equals. At level 4 with 8 and 16 pending, 16 runs first, then 8. If the callback at 16 signals
// another event of 8, the nested dispatch stops at once and this loop runs it later.
void DispatchPending() {
  Events& events = Instance<Events>();
  const EFI_TPL level = events.tpl;
  while (!events.pending.empty()) {
    const auto next =
        std::max_element(events.pending.begin(), events.pending.end(),
                         [](EFI_EVENT a, EFI_EVENT b) { return Find(a)->tpl < Find(b)->tpl; });
    const EFI_EVENT handle = *next;
    Event& event = *Find(handle);
    if (event.tpl <= level) break;
    // Removed before the call, so that the callback can queue the event again or close it. `event`
    // may dangle afterwards and is not used after the call.
    events.pending.erase(next);
    if (event.type & EVT_NOTIFY_SIGNAL) event.signalled = false;
    events.tpl = event.tpl;
    event.notify(handle, event.context);
    events.tpl = level;
  }
}

// An event signalled twice before it is dispatched is notified once.
void Queue(EFI_EVENT handle) {
  auto& pending = Instance<Events>().pending;
  if (std::find(pending.begin(), pending.end(), handle) == pending.end()) pending.push_back(handle);
}

// Only queues; the caller must dispatch afterwards. Running callbacks here would let them close
// events while a caller iterates over `open`.
void Mark(EFI_EVENT handle, Event& event) {
  event.signalled = true;
  if (event.type & EVT_NOTIFY_SIGNAL) Queue(handle);
}

EFI_TPL RaiseTpl(EFI_TPL tpl) {
  if (tpl < CurrentTpl()) Fatal("RaiseTPL to a lower level");
  return std::exchange(Instance<Events>().tpl, tpl);
}

// The level is lowered before dispatching, since DispatchPending compares against it.
void RestoreTpl(EFI_TPL tpl) {
  if (tpl > CurrentTpl()) Fatal("RestoreTPL to a higher level");
  Instance<Events>().tpl = tpl;
  DispatchPending();
}

EFI_STATUS CreateEventEx(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, const void* context,
                         const EFI_GUID* group, EFI_EVENT* handle) {
  const bool notifies = type & (EVT_NOTIFY_SIGNAL | EVT_NOTIFY_WAIT);
  // Bad arguments are refused before Enter, so they are not counted as calls.
  if (!handle || (notifies && (!notify || tpl <= TPL_APPLICATION || tpl >= TPL_HIGH_LEVEL))) {
    return EFI_INVALID_PARAMETER;
  }
  RETURN_IF_ERROR(Enter(Call::kCreateEvent));
  // Puts this older event type in the group, so that signalling the group reaches it too.
  if (type == EVT_SIGNAL_EXIT_BOOT_SERVICES) group = &EFI_EVENT_GROUP_EXIT_BOOT_SERVICES;
  *handle = NewToken();
  Event& event = Instance<Events>().open[*handle];
  event.type = type;
  event.tpl = tpl;
  event.notify = notify;
  event.context = const_cast<void*>(context);
  if (group) event.group = *group;
  return EFI_SUCCESS;
}

// Dropping the handle from the queue keeps DispatchPending from looking up a closed event.
EFI_STATUS CloseEvent(EFI_EVENT handle) {
  std::erase(Instance<Events>().pending, handle);
  return Instance<Events>().open.erase(handle) ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

EFI_STATUS SignalEvent(EFI_EVENT handle) {
  Event* event = Find(handle);
  if (!event) return EFI_INVALID_PARAMETER;
  if (event->group) {
    for (auto& [member_handle, member] : Instance<Events>().open) {
      if (member.group == event->group) Mark(member_handle, member);
    }
  } else {
    Mark(handle, *event);
  }
  DispatchPending();
  return EFI_SUCCESS;
}

// Consumes the signal, so a second check gives EFI_NOT_READY until the event is signalled again.
// Events with EVT_NOTIFY_SIGNAL cannot be checked.
EFI_STATUS TakeSignal(EFI_EVENT handle) {
  Event* event = Find(handle);
  if (!event || (event->type & EVT_NOTIFY_SIGNAL)) return EFI_INVALID_PARAMETER;
  // The callback gets a chance to signal the event now. If the current level is not below the
  // event's, it stays queued.
  if (!event->signalled && (event->type & EVT_NOTIFY_WAIT)) {
    Queue(handle);
    DispatchPending();
    // The callback may have closed the event, so it is looked up again.
    event = Find(handle);
  }
  return event && std::exchange(event->signalled, false) ? EFI_SUCCESS : EFI_NOT_READY;
}

// The status is taken before Poll, so a signal that arrives during Poll shows on the next check.
EFI_STATUS CheckEvent(EFI_EVENT handle) {
  const EFI_STATUS status = TakeSignal(handle);
  if (status == EFI_NOT_READY) Poll();
  return status;
}

EFI_STATUS WaitForEvent(size_t count, EFI_EVENT* handles, size_t* index) {
  if (count == 0 || !handles || !index) return EFI_INVALID_PARAMETER;
  if (CurrentTpl() != TPL_APPLICATION) return EFI_UNSUPPORTED;
  while (true) {
    // `*index` is itself the counter, so it names the event that ended the wait, whether by a
    // signal or an error. The lowest index wins when several are signalled.
    for (*index = 0; *index < count; ++*index) {
      const EFI_STATUS status = TakeSignal(handles[*index]);
      if (status != EFI_NOT_READY) return status;
    }
    Poll();
  }
}

// `ticks` counts from now. Cancelling clears both the period and the deadline, but not a signal
// already given.
EFI_STATUS SetTimer(EFI_EVENT handle, EFI_TIMER_DELAY type, uint64_t ticks) {
  Event* event = Find(handle);
  if (!event || !(event->type & EVT_TIMER)) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(Enter(Call::kSetTimer));
  if (type == TimerPeriodic && ticks == 0) ticks = kSystemTick;
  event->period = type == TimerPeriodic ? ticks : 0;
  event->deadline = NowTicks() + ticks;
  if (type == TimerCancel) event->deadline.reset();
  return EFI_SUCCESS;
}

}  // namespace

// Forgets all events without notifying them and returns to TPL_APPLICATION.
void ResetEvents(EFI_BOOT_SERVICES& services) {
  Instance<Events>() = {};
  services.RaiseTPL = RaiseTpl;
  services.RestoreTPL = RestoreTpl;
  services.CreateEventEx = CreateEventEx;
  services.CreateEvent = [](uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context,
                            EFI_EVENT* handle) {
    return CreateEventEx(type, tpl, notify, context, nullptr, handle);
  };
  services.CloseEvent = CloseEvent;
  services.SignalEvent = SignalEvent;
  services.CheckEvent = CheckEvent;
  services.WaitForEvent = WaitForEvent;
  services.SetTimer = SetTimer;
}

void FireTimers() {
  for (auto& [handle, event] : Instance<Events>().open) {
    if (!event.deadline || *event.deadline > NowTicks()) continue;
    // Counts the next period from now, not from the old deadline: with a period of 10, a deadline
    // of 10 and the clock at 35, it fires once and is next due at 45.
    event.deadline = event.period ? std::optional(NowTicks() + event.period) : std::nullopt;
    Mark(handle, event);
  }
  // Dispatched after the loop, because callbacks may open or close events.
  DispatchPending();
}

// Empty when no timer is armed; the result may already lie in the past.
std::optional<uint64_t> NextTimerDeadline() {
  std::optional<uint64_t> next;
  for (const auto& [handle, event] : Instance<Events>().open) {
    if (event.deadline && (!next || *event.deadline < *next)) next = event.deadline;
  }
  return next;
}

size_t OpenEventCount() { return Instance<Events>().open.size(); }
EFI_TPL CurrentTpl() { return Instance<Events>().tpl; }

}  // namespace fake
