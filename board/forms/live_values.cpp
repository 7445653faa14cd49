#include "board/forms/live_values.h"

#include <algorithm>

#include "board/forms/board.forms.h"
#include "platform/base/text.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/driver_health.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/firmware_identity.h"
#include "platform/vendor/sensors.h"
#include "platform/vendor/setup_service.h"
#include "platform/vendor/system_information.h"

namespace board {
namespace {

namespace Label = board_forms::Label;
namespace Question = board_forms::Question;

enum class Quantity { kTemperature, kFanSpeed, kVoltage };

struct Reading {
  uint16_t question;
  Quantity quantity;
  SensorIndex sensor;
};

// In the order of the `Reading` labels.
constexpr Reading kReadings[] = {
    {Question::kCpuTemperature, Quantity::kTemperature, SensorIndex::kCpuTemperature},
    {Question::kBoardTemperature, Quantity::kTemperature, SensorIndex::kBoardTemperature},
    {Question::kCpuFan, Quantity::kFanSpeed, SensorIndex::kCpuFan},
    {Question::kChassisFan1, Quantity::kFanSpeed, SensorIndex::kChassisFan1},
    {Question::kChassisFan2, Quantity::kFanSpeed, SensorIndex::kChassisFan2},
    {Question::kCoreVoltage, Quantity::kVoltage, SensorIndex::kCoreVoltage},
    {Question::kRail3V3, Quantity::kVoltage, SensorIndex::kRail3V3},
    {Question::kRail5V, Quantity::kVoltage, SensorIndex::kRail5V},
    {Question::kRail12V, Quantity::kVoltage, SensorIndex::kRail12V},
};
static_assert(std::size(kReadings) == Label::kReadingCount);

void ShowFirmware(const Labels& labels) {
  const FirmwareIdentity identity = ReadFirmwareIdentity();
  labels.Set(Label::kBiosVersion, Widen(identity.Version()));
  labels.Set(Label::kBuildDate, Widen(identity.BuildDate()));
}

void ShowProcessor(const Labels& labels) {
  auto* names = LocateProtocol<ProcessorNameProtocol>();
  const ProcessorNameRecord* record = nullptr;
  if (names && !EFI_ERROR(names->GetRecord(names, 0, &record))) {
    labels.Set(Label::kProcessorName, Widen(record->name));
  }
  if (const auto* info = LocateProtocol<ProcessorInfoProtocol>()) {
    labels.Print(Label::kProcessorSpeed, "%u MHz", info->core_frequency);
    labels.Print(Label::kMemorySize, "%u MB", info->memory_size);
    labels.Print(Label::kMemorySpeed, "%u MHz", info->memory_frequency);
  }
}

void ShowMemoryModules(const Labels& labels) {
  static_assert(Label::kModuleNameCount == kDimmSlotCount);
  const auto* memory = LocateProtocol<MemoryInfoProtocol>();
  if (!memory) return;
  for (uint8_t slot = 0; slot < kDimmSlotCount; ++slot) {
    DimmRecord module = {};
    if (EFI_ERROR(memory->GetDimm(slot, &module))) {
      labels.SetTranslated(Label::kModuleName + slot, Label::kModuleAbsent);
      continue;
    }
    labels.Set(Label::kModuleName + slot, {module.name, std::ranges::find(module.name, u'\0')});
    labels.Print(Label::kModuleSize + slot, "%u MB", static_cast<unsigned>(module.size));
    labels.Print(Label::kModuleSpeed + slot, "%u MHz", static_cast<unsigned>(module.speed));
  }
}

uint8_t ProcessorType() {
  uint8_t value = 0;
  if (auto* monitor = LocateProtocol<HardwareMonitorProtocol>()) {
    monitor->ReadRegister(monitor, HardwareMonitorProtocol::kProcessorTypeRegister, &value);
  }
  return value & HardwareMonitorProtocol::kProcessorTypeMask;
}

template <typename Variable>
EFI_STATUS Publish(const Variable& value) {
  return WriteVariable(Variable::kName, Variable::kGuid, Variable::kAttributes, AsBytes(value));
}

}  // namespace

void ShowSystemInformation(const Labels& labels) {
  ShowFirmware(labels);
  ShowProcessor(labels);
  ShowMemoryModules(labels);
}

EFI_STATUS ShowSensorReading(const Labels& labels, uint16_t question) {
  const Reading* reading = std::ranges::find(kReadings, question, &Reading::question);
  if (reading == std::end(kReadings)) return EFI_UNSUPPORTED;
  const auto* sensors = LocateProtocol<SensorReaderProtocol>();
  if (!sensors) return EFI_SUCCESS;

  const auto label = static_cast<StringId>(Label::kReading + (reading - kReadings));
  switch (reading->quantity) {
    case Quantity::kTemperature: {
      const int32_t tenths = sensors->ReadTemperature(reading->sensor);
      const int32_t fahrenheit = (tenths * 9 / 5 + 320) / 10;
      labels.Print(label, "%d\260C / %d\260F", tenths / 10, fahrenheit);
      break;
    }
    case Quantity::kFanSpeed:
      if (const int32_t speed = sensors->ReadFanSpeed(reading->sensor); speed > 0) {
        labels.Print(label, "%d RPM", speed);
      } else {
        labels.Set(label, u"N/A");
      }
      break;
    case Quantity::kVoltage: {
      const int32_t millivolts = std::max(sensors->ReadVoltage(reading->sensor), 0);
      labels.Print(label, "%d.%03d V", millivolts / 1000, millivolts % 1000);
      break;
    }
  }
  return EFI_SUCCESS;
}

EFI_STATUS PublishHardwareState() {
  const size_t health_drivers = LocateHandles(EFI_DRIVER_HEALTH_PROTOCOL::kGuid).size();
  RETURN_IF_ERROR(Publish(DriverHealthCountVariable{static_cast<uint16_t>(health_drivers)}));
  return Publish(board_forms::HardwareStore{.processor_type = ProcessorType()});
}

void PublishGraphicalBrowser() {
  constexpr board_forms::BrowserStore kBrowser = {.graphical = 1};
  auto* setup = LocateProtocol<SetupServiceProtocol>();
  if (!setup) return;
  // The cache has been filled by now; the variable is what a discard goes back to.
  void* cached = nullptr;
  size_t size = 0;
  if (!EFI_ERROR(setup->GetCachedVariable(kBrowser.kName, &kBrowser.kGuid, &cached, &size)) &&
      size == sizeof kBrowser) {
    std::memcpy(cached, &kBrowser, size);
  }
  Publish(kBrowser);
}

}  // namespace board
