// What drivers report through the Driver Health protocol, and acting on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/driver_health.h"
#include "platform/uefi/types.h"

struct ControlRecord;

struct DriverHealthRecord {
  EFI_HANDLE controller = nullptr;
  EFI_HANDLE child = nullptr;  // Null for the controller itself.
  EFI_DRIVER_HEALTH_STATUS state = EfiDriverHealthStatusHealthy;
};

// The driver whose controllers the Driver Health page lists.
struct SelectedDriver {
  EFI_HANDLE handle = nullptr;
  EFI_DRIVER_HEALTH_PROTOCOL* health = nullptr;
  std::vector<DriverHealthRecord> records;
};

// Tries to repair the device of a boot path that failed to load. Success is worth another try.
EFI_STATUS BootRepairViaDriverHealth(ByteView path);

std::optional<std::u16string> DriverHealthGetDriverText(uint16_t driver);

// Selects a driver and lists its controllers, which the two calls below count from 0.
void DriverHealthLoadControllers(uint16_t driver);
uint16_t DriverHealthCollectControllers(uint16_t driver);
std::optional<std::u16string> DriverHealthGetControllerText(uint16_t controller);
void DriverHealthProcessController(const ControlRecord& item, uint16_t controller);
