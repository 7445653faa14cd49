#pragma once

#include <cstdint>
#include <span>

#include "gui/toolkit/views/events.h"
#include "platform/uefi/types.h"

// The steps at the start of a loop pass, in the order in which they run.
enum class LoopNotifyKind : uint32_t { kRender = 1, kComposite = 2, kAnimation = 3 };

class CLoopNotifier {
 public:
  virtual void OnLoopNotify(LoopNotifyKind kind, uint32_t argument) = 0;

 protected:
  ~CLoopNotifier() = default;
};

class CPeriodicTimer {
 public:
  virtual void OnPeriodicTimer() = 0;

 protected:
  ~CPeriodicTimer() = default;
};

// Picks an entry of the focus chain, which is in the order of registration.
enum class FocusDirection : uint32_t {
  kPrevious = 1,  // The nearest enabled entry before the focused one.
  kNext = 2,      // The nearest enabled entry after it.
  kFirst = 3,
  kLast = 4,
  kLastEnabled = 5,
  kFirstEnabled = 6,
  kFocused = 7,
};

// Receives the pointer's events, in screen pixels.
class CPointerListener {
 public:
  virtual void OnPointerMove(int32_t /*x*/, int32_t /*y*/) {}
  virtual void OnPrimaryDown(int32_t /*x*/, int32_t /*y*/) {}
  virtual void OnPrimaryUp(int32_t /*x*/, int32_t /*y*/) {}
  virtual void OnSecondaryDown(int32_t /*x*/, int32_t /*y*/) {}
  virtual void OnSecondaryUp(int32_t /*x*/, int32_t /*y*/) {}
  virtual void OnTertiaryDown(int32_t /*x*/, int32_t /*y*/) {}
  virtual void ForgetHover() {}

 protected:
  ~CPointerListener() = default;
};

struct PointerState {
  int32_t x = 0;
  int32_t y = 0;
  bool primary = false;
  bool secondary = false;
  bool tertiary = false;
  bool wheel_up = false;
  bool wheel_down = false;
};

// Where the input manager reads the pointer from.
class GuiPointerDevice {
 public:
  // `EFI_NOT_READY` when nothing changed since the last call.
  virtual EFI_STATUS ReadState(PointerState& state) = 0;
  // Called once in every pass of the main loop.
  virtual void Idle() {}

 protected:
  ~GuiPointerDevice() = default;
};
