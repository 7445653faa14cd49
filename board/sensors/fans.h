// The three fans, and the controller whose registers set their speeds.
#pragma once

#include "platform/uefi/types.h"

namespace board {

enum class Fan : uint8_t { kCpu, kChassis1, kChassis2 };

// In RPM, while the processor is at this many degrees. Without a controller, the fans' top speed.
int32_t MeasureFanSpeed(Fan fan, int32_t temperature);

// Starts the fans on the curves that were saved. Every later write of a register is logged.
EFI_STATUS InstallFanController();

// Answers a request for calibration before the request's installation returns.
EFI_STATUS InstallFanCalibration();

}  // namespace board
