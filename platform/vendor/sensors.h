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
  // Degrees by which the processor's sensor reads too high.
  static constexpr uint16_t kTemperatureOffsetRegister = 0x8290;
  static constexpr uint16_t kProcessorTypeRegister = 0x83B0;
  static constexpr uint8_t kProcessorTypeMask = 0x0F;
  static constexpr uint8_t kProcessorTypeFlag = 0x80;

  void* reserved_0;
  EFI_STATUS (*ReadRegister)(HardwareMonitorProtocol* self, uint16_t address, uint8_t* value);
  void* reserved_2[2];
  EFI_STATUS (*QueryReady)(HardwareMonitorProtocol* self, uint8_t* state);
};
static_assert(offsetof(HardwareMonitorProtocol, QueryReady) == 4 * sizeof(void*));

// Every adjustable supply has a meter of its own, under one of the GUIDs below.
struct VoltageMeterProtocol {
  EFI_STATUS (*Read)(uint64_t* millivolts);
};

inline constexpr EFI_GUID kCoreVoltageGuid = "2AE82C66-56F0-47CC-AC88-6413DF3D2B13"_guid;
inline constexpr EFI_GUID kSocVoltageGuid = "6AFC9097-9A43-4BDC-80BF-487167967DB8"_guid;
inline constexpr EFI_GUID kDramVoltageGuid = "6895BF48-92A7-4AAE-BDC8-7E8B1231C4FF"_guid;
inline constexpr EFI_GUID kDramTerminationVoltageGuid = "D9E31335-3EAE-43A0-927D-353E730E9C02"_guid;
inline constexpr EFI_GUID kDramPumpVoltageGuid = "7A820971-026C-4413-8509-D128274A2B7B"_guid;
inline constexpr EFI_GUID kPllVoltageGuid = "100B7135-7E0D-4F78-A011-5CBD6839E92A"_guid;
inline constexpr EFI_GUID kStandbyVoltageGuid = "9655D846-8F47-4C1C-BC18-97C1837393AE"_guid;
inline constexpr EFI_GUID kChipsetVoltageGuid = "BA096440-09FB-4703-A9FB-10EF9CA40778"_guid;
inline constexpr EFI_GUID kChipsetIoVoltageGuid = "B5C460EC-F065-4B46-A46C-57A579B0BDA3"_guid;
