/*
 * Models the board's readings and publishes them through two protocols. Temperature and fan speed
 * feed each other: a read of the processor's temperature first moves it toward a value set by the
 * load and the CPU fan, and the fans' speeds in turn follow that temperature. No other read moves
 * it, so how fast it settles depends on how often it is polled.
 */
#include "board/sensors/sensors.h"

#include "board/sensors/drift.h"
#include "board/sensors/fans.h"
#include "board/settings.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/sensors.h"

namespace board {
namespace {

// Temperatures are in tenths of a degree.
constexpr int32_t kUncooledCpuTemperature = 500;
constexpr int32_t kUnventedBoardTemperature = 350;
// The speeds, in RPM, that take a tenth of a degree off those.
constexpr int32_t kCpuCoolingSpeed = 14;
constexpr int32_t kBoardCoolingSpeed = 50;
// A reading covers this fraction of the way to the temperature at which the processor would settle.
constexpr int32_t kHeatSinkInertia = 3;

// 42.0 degrees at the start, and for good with `steady_sensors`, unless the setting overrides it.
int32_t cpu_temperature = 420;

Drift cpu_load(35, 55);
Drift room(2, 8);
Drift ripple_3v3(8, 24);
Drift ripple_5v(10, 40);
Drift ripple_12v(24, 96);

// The setting is in whole degrees, hence the factor of 10. It hides the modelled value without
// stopping it.
int32_t CpuTemperature() {
  return settings.cpu_temperature ? 10 * settings.cpu_temperature : cpu_temperature;
}

// Every fan's curve follows the processor.
int32_t FanSpeed(Fan fan) { return MeasureFanSpeed(fan, CpuTemperature() / 10); }

void LetHeatFlow() {
  if (settings.steady_sensors) return;
  // From 420, with no load deviation and the fan at 1400 RPM, `settled` is 500 - 100 = 400 and the
  // step is -20 / 3 = -6, which gives 414. The division truncates, so a gap of less than 3 leaves
  // the temperature where it is.
  const int32_t settled =
      kUncooledCpuTemperature + cpu_load.Next() - FanSpeed(Fan::kCpu) / kCpuCoolingSpeed;
  cpu_temperature += (settled - cpu_temperature) / kHeatSinkInertia;
}

int32_t ReadTemperature(SensorIndex sensor) {
  switch (sensor) {
    case SensorIndex::kCpuTemperature:
      LetHeatFlow();
      return CpuTemperature();
    case SensorIndex::kBoardTemperature:
      // Chassis fans at 1500 and 1400 RPM take off 2900 / 50 = 58 tenths: 350 becomes 292, or 29.2
      // degrees, before the room's drift.
      return kUnventedBoardTemperature + room.Next() -
             (FanSpeed(Fan::kChassis1) + FanSpeed(Fan::kChassis2)) / kBoardCoolingSpeed;
    default:
      return 0;
  }
}

int32_t ReadVoltage(SensorIndex sensor) {
  switch (sensor) {
    case SensorIndex::kCoreVoltage:
      // Reads the same supply as the core's voltage meter, so both share one ripple and a read of
      // either moves it.
      return MeasureCoreVoltage();
    case SensorIndex::kRail3V3:
      return 3328 + ripple_3v3.Next();
    case SensorIndex::kRail5V:
      return 5040 + ripple_5v.Next();
    case SensorIndex::kRail12V:
      return 12096 + ripple_12v.Next();
    default:
      return 0;
  }
}

int32_t ReadFanSpeed(SensorIndex sensor) {
  switch (sensor) {
    case SensorIndex::kCpuFan:
      return FanSpeed(Fan::kCpu);
    case SensorIndex::kChassisFan1:
      return FanSpeed(Fan::kChassis1);
    case SensorIndex::kChassisFan2:
      return FanSpeed(Fan::kChassis2);
    default:
      return 0;
  }
}

constexpr SensorReaderProtocol kSensorReader = {ReadTemperature, ReadVoltage, ReadFanSpeed};

// The processor's sensor reads true, so its offset is 0 like every other register.
EFI_STATUS ReadRegister(HardwareMonitorProtocol*, uint16_t address, uint8_t* value) {
  const bool type = address == HardwareMonitorProtocol::kProcessorTypeRegister;
  *value = type ? settings.processor_generation & HardwareMonitorProtocol::kProcessorTypeMask : 0;
  return EFI_SUCCESS;
}

EFI_STATUS QueryReady(HardwareMonitorProtocol*, uint8_t* state) {
  *state = true;
  return EFI_SUCCESS;
}

constexpr HardwareMonitorProtocol kMonitor = {.reserved_0 = nullptr,
                                              .ReadRegister = ReadRegister,
                                              .reserved_2 = {},
                                              .QueryReady = QueryReady};

}  // namespace

EFI_STATUS InstallSensorReader() { return InstallProtocol(&kSensorReader); }

EFI_STATUS InstallHardwareMonitor() { return InstallProtocol(&kMonitor); }

}  // namespace board
