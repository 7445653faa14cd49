// The board's thermometers and voltmeters.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// In mV, as saved and with its ripple.
int32_t MeasureCoreVoltage();

// One meter for each adjustable supply.
EFI_STATUS InstallVoltageMeters();

// Temperatures, the power supply's rails and the fans' speeds.
EFI_STATUS InstallSensorReader();
EFI_STATUS InstallHardwareMonitor();

}  // namespace board
