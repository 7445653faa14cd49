// What drivers report through the Driver Health protocol, and acting on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

struct ControlRecord;

// Tries to repair the device of a boot path that failed to load. Success is worth another try.
EFI_STATUS BootRepairViaDriverHealth(ByteView path);

std::optional<std::u16string> DriverHealthGetDriverText(uint16_t driver);

// Selects a driver and lists its controllers, which the two calls below count from 0.
void DriverHealthLoadControllers(uint16_t driver);
uint16_t DriverHealthCollectControllers(uint16_t driver);
std::optional<std::u16string> DriverHealthGetControllerText(uint16_t controller);
void DriverHealthProcessController(const ControlRecord& item, uint16_t controller);
