#include "board/pointer/pointer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "board/pointer/usb_pointer.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/vendor/pointer_device.h"

namespace board {
namespace {

struct State {
  int32_t x = 0;
  int32_t y = 0;
  PointerButtonCode code = PointerButtonCode::kNone;

  bool operator==(const State&) const = default;
};

struct Span {
  int32_t start = 0;
  int32_t end = 1;

  int32_t Middle() const { return start + (end - start) / 2; }
  int32_t Clamp(int64_t value) const {
    return static_cast<int32_t>(std::clamp<int64_t>(value, start, end - 1));
  }
  int32_t Place(const PointerReport::Axis& axis, int32_t previous) const {
    if (axis.range <= 0) return Clamp(int64_t{previous} + axis.value);
    return Clamp(start + int64_t{axis.value} * (end - start) / axis.range);
  }
};

PointerButtonCode ButtonCodeOf(const PointerReport& report) {
  if (report.primary) return PointerButtonCode::kPrimary;
  if (report.secondary) return PointerButtonCode::kSecondary;
  return report.middle ? PointerButtonCode::kTertiary : PointerButtonCode::kNone;
}

// The client sees only one state for each poll, so the states in between wait in a queue: however
// slowly it polls, no click is lost or lands in another place.
class Pointer {
 public:
  void Submit(const PointerReport& report) {
    const ScopedTpl lock(TPL_NOTIFY);
    if (!running_) return;
    const PointerButtonCode buttons = ButtonCodeOf(report);
    Change({.x = horizontal_.Place(report.x, latest_.x),
            .y = vertical_.Place(report.y, latest_.y),
            .code = buttons});
    const int32_t notches = std::abs(std::clamp(report.wheel, -kMaxNotches, kMaxNotches));
    for (int32_t i = 0; i < notches; ++i) {
      ChangeCode(report.wheel > 0 ? PointerButtonCode::kWheelUp : PointerButtonCode::kWheelDown);
      ChangeCode(buttons);
    }
  }

  void Poll() {
    const ScopedTpl lock(TPL_NOTIFY);
    if (queue_.empty()) return;
    current_ = queue_.front().state;
    queue_.erase(queue_.begin());
  }

  void Flush() {
    const ScopedTpl lock(TPL_NOTIFY);
    queue_.clear();
    latest_.code = PointerButtonCode::kNone;
    current_ = latest_;
  }

  void SetBounds(Span horizontal, Span vertical) {
    const ScopedTpl lock(TPL_NOTIFY);
    horizontal_ = horizontal;
    vertical_ = vertical;
    latest_ = {.x = horizontal.Middle(), .y = vertical.Middle()};
    Flush();
  }

  void SetRunning(bool running) {
    running_ = running;
    if (!running) Flush();
  }

  const State& Current() const { return current_; }

 private:
  static constexpr size_t kQueueLimit = 64;
  static constexpr int32_t kMaxNotches = 8;

  struct Event {
    State state;
    bool is_move;
  };

  // A report is one change, as a device reports it: a release that comes with a move is seen at
  // its new place, not after a move with the button still held, which a client takes for a drag.
  // Only a move gives way to the move after it.
  void Change(const State& next) {
    if (next == latest_) return;
    const bool is_move = next.code == latest_.code;
    latest_ = next;
    if (is_move && !queue_.empty() && queue_.back().is_move) queue_.pop_back();
    Enqueue({latest_, is_move});
  }

  void ChangeCode(PointerButtonCode code) {
    Change({.x = latest_.x, .y = latest_.y, .code = code});
  }

  // A full queue still ends in the true state, so no button stays stuck.
  void Enqueue(const Event& event) {
    if (queue_.size() == kQueueLimit) queue_.pop_back();
    queue_.push_back(event);
  }

  Span horizontal_;
  Span vertical_;
  bool running_ = false;
  State current_;
  State latest_;
  std::vector<Event> queue_;
};

Pointer pointer;

using This = PointerDeviceProtocol*;

EFI_STATUS Poll(This, void*, void*, void*) {
  pointer.Poll();
  return EFI_SUCCESS;
}

EFI_STATUS SetBounds(This, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (left < 0 || top < 0 || right <= left || bottom <= top) return EFI_INVALID_PARAMETER;
  pointer.SetBounds({left, right}, {top, bottom});
  return EFI_SUCCESS;
}

EFI_STATUS Start(This) {
  pointer.SetRunning(true);
  return EFI_SUCCESS;
}

EFI_STATUS Stop(This) {
  pointer.SetRunning(false);
  return EFI_SUCCESS;
}

EFI_STATUS Flush(This) {
  pointer.Flush();
  return EFI_SUCCESS;
}

EFI_STATUS GetPosition(This, int32_t* x, int32_t* y, int32_t* z) {
  if (!x || !y) return EFI_INVALID_PARAMETER;
  *x = pointer.Current().x;
  *y = pointer.Current().y;
  if (z) *z = 0;
  return EFI_SUCCESS;
}

EFI_STATUS GetButtonCode(This, PointerButtonCode* code) {
  if (!code) return EFI_INVALID_PARAMETER;
  *code = pointer.Current().code;
  return EFI_SUCCESS;
}

// This driver knows only graphics screens, and draws no cursor of its own.
EFI_STATUS SetMode(This self, uint32_t mode) {
  return mode == kPointerModeGraphics ? Start(self) : EFI_UNSUPPORTED;
}

EFI_STATUS SetCursorOwner(This, uint32_t owner) {
  return owner == kPointerCursorDrawnByCaller ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

uint8_t IsBusy(This) { return pointer.Current().code != PointerButtonCode::kNone; }

// Reports arrive by themselves, so there is nothing to catch up on.
EFI_STATUS Idle(This) { return EFI_SUCCESS; }

PointerDeviceProtocol protocol = {.reserved_0 = {},
                                  .Poll = Poll,
                                  .SetBounds = SetBounds,
                                  .Start = Start,
                                  .Flush = Flush,
                                  .reserved_5 = {},
                                  .GetPosition = GetPosition,
                                  .reserved_7 = {},
                                  .SetMode = SetMode,
                                  .GetButtonCode = GetButtonCode,
                                  .reserved_10 = {},
                                  .Stop = Stop,
                                  .reserved_13 = {},
                                  .SetCursorOwner = SetCursorOwner,
                                  .reserved_17 = {},
                                  .IsBusy = IsBusy,
                                  .Idle = Idle};

}  // namespace

EFI_STATUS InstallPointer() {
  RETURN_IF_ERROR(InstallProtocol(&protocol));
  return InstallUsbPointerDriver();
}

void SubmitPointerReport(const PointerReport& report) { pointer.Submit(report); }

}  // namespace board
