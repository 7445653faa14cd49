// The board's hardware monitor.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

enum class SensorIndex : uint16_t {
  kNone = 0,
  kCpuTemperature = 0x9DE,
  kBoardTemperature = 0x9E0,
  kCpuFan = 0x9E2,
  kChassisFan1 = 0x9E4,
  kChassisFan2 = 0x9E6,
  kCoreVoltage = 0x9E8,
  kRail3V3 = 0x9EA,
  kRail5V = 0x9EC,
  kRail12V = 0x9EE,
};

struct SensorReaderProtocol {
  static constexpr EFI_GUID kGuid = "4F52A445-7682-45AB-CEB2-152E0C2DB4E6"_guid;

  int32_t (*ReadTemperature)(SensorIndex);  // 0.1 degrees Celsius
  int32_t (*ReadVoltage)(SensorIndex);      // mV
  int32_t (*ReadFanSpeed)(SensorIndex);     // RPM
};

struct HardwareMonitorProtocol {
  static constexpr EFI_GUID kGuid = "9851740C-22E0-440D-9090-EF2D71C251C9"_guid;
  static constexpr uint16_t kProcessorTypeRegister = 0x83B0;
  static constexpr uint8_t kProcessorTypeMask = 0x0F;

  void* reserved_0;
  EFI_STATUS (*ReadRegister)(HardwareMonitorProtocol* self, uint16_t address, uint8_t* value);
  void* reserved_2[2];
  EFI_STATUS (*QueryReady)(HardwareMonitorProtocol* self, uint8_t* state);
};
static_assert(offsetof(HardwareMonitorProtocol, QueryReady) == 4 * sizeof(void*));
