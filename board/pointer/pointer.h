#pragma once

#include <cstdint>

#include "platform/uefi/types.h"

namespace board {

// One report of a pointing device.
struct PointerReport {
  // A position from 0 up to but excluding `range`, or with range 0 a movement in pixels.
  struct Axis {
    int32_t value = 0;
    int32_t range = 0;
  };

  Axis x = {};
  Axis y = {};
  bool primary = false;
  bool secondary = false;
  bool middle = false;
  int32_t wheel = 0;  // Notches, positive away from the user.
};

// Publishes PointerDeviceProtocol, also when no pointing device is plugged in.
EFI_STATUS InstallPointer();

// Queues a report for the protocol's client. Callable at any priority up to TPL_NOTIFY.
void SubmitPointerReport(const PointerReport& report);

}  // namespace board
