#include "gui/setup/board/system_info.h"

#include <algorithm>

#include "engine/core/lib/print.h"
#include "gui/setup/board/fan_profiles.h"
#include "gui/setup/board/storage_list.h"
#include "gui/setup/setup_service.h"
#include "platform/base/text.h"
#include "platform/uefi/firmware_files.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/fan_variables.h"
#include "platform/vendor/firmware_identity.h"
#include "platform/vendor/sensors.h"
#include "platform/vendor/setup_variable.h"

namespace {

constexpr size_t kCpuNameLineLength = 38;
constexpr size_t kLongestText = 80;

constexpr const char16_t* kDimmSlotNames[kDimmSlotCount] = {u"DIMM_A1", u"DIMM_A2", u"DIMM_B1",
                                                            u"DIMM_B2"};

// The readings that are no cause for a warning.
struct SafeRange {
  int64_t lowest = INT64_MIN;
  int64_t highest = INT64_MAX;
};

constexpr SafeRange kSafeCpuVoltage = {.highest = 1630};
constexpr SafeRange kSafeMemoryVoltage = {.highest = 2000};
constexpr SafeRange kSafeCpuTemperature = {.highest = 84};
constexpr SafeRange kSafeBoardTemperature = {.highest = 59};
constexpr SafeRange kSafe3V3 = {2970, 3630};
constexpr SafeRange kSafe5V = {4500, 5500};
constexpr SafeRange kSafe12V = {10800, 13200};

int64_t ProcessorValue(uint32_t ProcessorInfoProtocol::* field) {
  const auto* info = LocateProtocol<ProcessorInfoProtocol>();
  return info ? info->*field : 0;
}

int64_t Temperature(SensorIndex index) {
  const auto* reader = LocateProtocol<SensorReaderProtocol>();
  return reader ? reader->ReadTemperature(index) / 10 : 0;
}

int64_t Voltage(SensorIndex index) {
  const auto* reader = LocateProtocol<SensorReaderProtocol>();
  return reader ? reader->ReadVoltage(index) : 0;
}

int64_t FanSpeed(SensorIndex index) {
  const auto* reader = LocateProtocol<SensorReaderProtocol>();
  return reader ? reader->ReadFanSpeed(index) : 0;
}

std::u16string WarnOutside(SafeRange range, int64_t reading, const std::u16string& text) {
  return reading < range.lowest || reading > range.highest ? kWarningColour + text : text;
}

std::u16string VoltsText(int64_t millivolts) {
  const int64_t size = millivolts < 0 ? -millivolts : millivolts;
  return LibFormat(u"%a%d.%03d V", millivolts < 0 ? "-" : "", size / 1000, size % 1000);
}

std::u16string VoltageText(InfoSensor sensor, SafeRange range) {
  const int64_t millivolts = InfoReadSensor(sensor);
  return WarnOutside(range, millivolts, VoltsText(millivolts));
}

std::u16string TemperatureText(InfoSensor sensor, SafeRange range) {
  const int64_t degrees = InfoReadSensor(sensor);
  return WarnOutside(range, degrees, LibFormat(u"%d\u00B0C", degrees));
}

// Only trailing zeros are dropped: 36050 reads 36.05x, not 36.5x, which leaving out the leading
// zero of a short fraction would give.
std::u16string RatioText(int64_t thousandths) {
  std::u16string text = LibFormat(u"%d.%03d", thousandths / 1000, thousandths % 1000);
  text.erase(text.find_last_not_of(u'0') + 1);
  if (text.back() == u'.') text.pop_back();
  return text + u'x';
}

std::u16string FanText(InfoSensor sensor, const XiFanSettings& fan, uint64_t* speed_out) {
  constexpr int64_t kLimitStep = 100;
  const int64_t speed = InfoReadSensor(sensor);
  if (speed_out) *speed_out = speed;
  if (speed == 0) return LibFormat(u"%sN/A", kLabelColour);
  SafeRange range;
  if (fan.low_speed_limit) range.lowest = (fan.low_speed_limit + 1) * kLimitStep + 1;
  return WarnOutside(range, speed, LibFormat(u"%d RPM", speed));
}

std::u16string CpuNameText() {
  auto* names = LocateProtocol<ProcessorNameProtocol>();
  const ProcessorNameRecord* record = nullptr;
  if (!names || EFI_ERROR(names->GetRecord(names, 0, &record)) || !record || !record->name) {
    return u" ";
  }
  std::u16string name = Widen(std::string_view(record->name).substr(0, kLongestText));
  if (name.size() >= kCpuNameLineLength) {
    const size_t blank = name.rfind(u' ', kCpuNameLineLength - 1);
    if (blank != name.npos) name[blank] = u'\n';
  }
  return name;
}

std::u16string DimmContents(uint8_t slot) {
  const auto* memory = LocateProtocol<MemoryInfoProtocol>();
  if (!memory) return {};
  DimmRecord module = {};
  if (EFI_ERROR(memory->GetDimm(slot, &module))) return u"N/A";
  const std::u16string_view name(module.name, std::ranges::find(module.name, u'\0'));
  return LibFormat(u"%s %dMB %dMHz", name, module.size, module.speed);
}

}  // namespace

std::string BoardFirmwareVersion() { return std::string(ReadFirmwareIdentity().Version()); }

uint64_t InfoReadVoltageMeter(const EFI_GUID& guid) {
  const auto* meter = LocateProtocol<VoltageMeterProtocol>(guid);
  uint64_t millivolts = 0;
  if (meter) meter->Read(&millivolts);
  return millivolts;
}

int64_t InfoReadSensor(InfoSensor sensor) {
  switch (sensor) {
    case InfoSensor::kCpuFrequency:
      return ProcessorValue(&ProcessorInfoProtocol::core_frequency);
    case InfoSensor::kBusClock:
      return ProcessorValue(&ProcessorInfoProtocol::bus_clock);
    case InfoSensor::kCpuRatio:
      return ProcessorValue(&ProcessorInfoProtocol::core_ratio);
    case InfoSensor::kCpuVoltage:
      return Voltage(SensorIndex::kCoreVoltage);
    case InfoSensor::kCpuTemperature:
      return Temperature(SensorIndex::kCpuTemperature);
    case InfoSensor::kBoardTemperature:
      return Temperature(SensorIndex::kBoardTemperature);
    case InfoSensor::kMemoryFrequency:
      return ProcessorValue(&ProcessorInfoProtocol::memory_frequency);
    case InfoSensor::kMemoryVoltage:
      return InfoReadVoltageMeter(kDramVoltageGuid);
    case InfoSensor::kMemorySize:
      return ProcessorValue(&ProcessorInfoProtocol::memory_size);
    case InfoSensor::kRail12V:
      return Voltage(SensorIndex::kRail12V);
    case InfoSensor::kRail5V:
      return Voltage(SensorIndex::kRail5V);
    case InfoSensor::kRail3V3:
      return Voltage(SensorIndex::kRail3V3);
    case InfoSensor::kCpuFan:
      return FanSpeed(SensorIndex::kCpuFan);
    case InfoSensor::kChassisFan1:
      return FanSpeed(SensorIndex::kChassisFan1);
    case InfoSensor::kChassisFan2:
      return FanSpeed(SensorIndex::kChassisFan2);
    case InfoSensor::kSpareFan1:
    case InfoSensor::kSpareFan2:
    case InfoSensor::kSpareFan3:
      return FanSpeed(SensorIndex::kNone);
  }
  return 0;
}

std::optional<std::u16string> InfoGetValue(InfoId id, uint64_t* fan_speed) {
  if (fan_speed) *fan_speed = 0;
  const auto* fans = GuiCachedVariable<XiFanVariable>();
  if (!fans || !GuiCachedVariable<SetupVariable>()) return std::nullopt;

  switch (id) {
    case InfoId::kBoardName:
      return LibFormat(u"%a    BIOS Ver. %a", kBoardModelName, BoardFirmwareVersion());
    case InfoId::kCpuName:
      return CpuNameText();
    case InfoId::kCpuFrequency:
      return LibFormat(u"%d MHz", InfoReadSensor(InfoSensor::kCpuFrequency));
    case InfoId::kBusClock: {
      const int64_t tenths = InfoReadSensor(InfoSensor::kBusClock);
      return LibFormat(u"%d.%d MHz", tenths / 10, tenths % 10);
    }
    case InfoId::kCpuRatio:
      return RatioText(InfoReadSensor(InfoSensor::kCpuRatio));
    case InfoId::kCpuVoltage:
      return VoltageText(InfoSensor::kCpuVoltage, kSafeCpuVoltage);
    case InfoId::kCpuTemperature:
      return TemperatureText(InfoSensor::kCpuTemperature, kSafeCpuTemperature);
    case InfoId::kBoardTemperature:
      return TemperatureText(InfoSensor::kBoardTemperature, kSafeBoardTemperature);
    case InfoId::kMemorySummary:
      return LibFormat(u"%d MB (DDR4 %dMHz)", InfoReadSensor(InfoSensor::kMemorySize),
                       InfoReadSensor(InfoSensor::kMemoryFrequency));
    case InfoId::kMemoryFrequency:
      return LibFormat(u"%d MHz", InfoReadSensor(InfoSensor::kMemoryFrequency));
    case InfoId::kMemoryVoltage:
      return VoltageText(InfoSensor::kMemoryVoltage, kSafeMemoryVoltage);
    case InfoId::kSpareVoltage:
      return VoltsText(0);
    case InfoId::kMemorySize:
      return LibFormat(u"%d MB", InfoReadSensor(InfoSensor::kMemorySize));
    case InfoId::kRail3V3:
      return VoltageText(InfoSensor::kRail3V3, kSafe3V3);
    case InfoId::kRail5V:
      return VoltageText(InfoSensor::kRail5V, kSafe5V);
    case InfoId::kRail12V:
      return VoltageText(InfoSensor::kRail12V, kSafe12V);
    case InfoId::kCpuFan:
      return FanText(InfoSensor::kCpuFan, fans->fan[0], fan_speed);
    case InfoId::kChassisFan1:
      return FanText(InfoSensor::kChassisFan1, fans->fan[1], fan_speed);
    case InfoId::kChassisFan2:
      return FanText(InfoSensor::kChassisFan2, fans->fan[2], fan_speed);
    case InfoId::kSpareFan:
      return FanText(InfoSensor::kSpareFan3, fans->fan[0], fan_speed);
  }
  return std::nullopt;
}

std::u16string InfoGetDimmText(uint8_t slot) {
  if (slot >= kDimmSlotCount) return {};
  return LibFormat(u"%s%s: %s%s", kLabelColour, kDimmSlotNames[slot], kValueColour,
                   DimmContents(slot));
}

void BoardSetupExtInit() {
  FanLoadSettings();
  InfoBuildStorageList();
}

bool SetupWantsScrollReset() {
  const auto* setup = GuiCachedVariable<SetupVariable>();
  return setup && !setup->keep_page_scroll;
}
