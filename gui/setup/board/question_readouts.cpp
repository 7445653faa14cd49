/*
 * Produces the texts for live hardware values beside setup questions. `BoardQuestionVariant` comes
 * first: it says which readouts a prompt has and, for channel readouts, records in the session
 * which memory channels hold modules. `BoardInfoText` then formats one readout and relies on that
 * record for channels. The processor type decides between two memory controllers, each with its
 * own tables and way of access.
 */
#include "gui/setup/board/question_readouts.h"

#include <algorithm>

#include "engine/core/lib/print.h"
#include "gui/setup/board/processor.h"
#include "gui/setup/board/system_info.h"
#include "gui/setup/setup_session.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/services.h"
#include "platform/vendor/memory_controller.h"
#include "platform/vendor/sensors.h"

namespace {

// Variants 2 and 3 stand for channels that no processor of this board has.
constexpr uint8_t kBothChannelsVariant = kDramChannelCount - 1;
constexpr uint8_t kZeroVariant = 4;
constexpr uint8_t kVoltageVariant = 255;

// Together with the pause below, this bounds the wait at 1000 times 10 microseconds, or 10
// milliseconds.
constexpr int kReadyPolls = 1000;
constexpr size_t kReadyPollMicroseconds = 10;

struct VoltageReadout {
  StringId key;
  EFI_GUID meter;
};

constexpr VoltageReadout VoltageReadoutTable[] = {
    {1862, kCoreVoltageGuid},      {1888, kSocVoltageGuid},
    {1969, kDramVoltageGuid},      {1972, kDramTerminationVoltageGuid},
    {1975, kDramPumpVoltageGuid},  {1978, kPllVoltageGuid},
    {1982, kStandbyVoltageGuid},   {1990, kChipsetVoltageGuid},
    {1992, kChipsetIoVoltageGuid},
};

// Works for any table whose rows have a `key`; null means that the prompt has no row.
template <typename Row, size_t kCount>
const Row* FindRow(const Row (&table)[kCount], StringId prompt) {
  const Row* row = std::ranges::find(table, decltype(Row::key){prompt}, &Row::key);
  return row == std::end(table) ? nullptr : row;
}

// Stays 0 without a hardware monitor, because the register read then leaves its output untouched.
uint8_t ProcessorType() {
  uint8_t type = 0;
  HwmReadCpuTypeReg(&type);
  return type;
}

bool IsPresent(uint8_t channel) {
  return channel < kDramChannelCount && GuiSession().channel_present[channel];
}

// The selection stays in force for later reads, so each reader selects its channel first. The
// other bits of the register are kept.
void SelectChannel(uint8_t channel) {
  const uint32_t others = hw::MmioRead32(kDramChannelSelect) & ~kDramChannelMask;
  hw::MmioWrite32(kDramChannelSelect, others | channel);
}

// 0 when the controller never gets ready.
uint32_t ReadExtraData(uint32_t index) {
  // The index register also reports readiness, so it is polled until the data register may be
  // read.
  hw::MmioWrite32(kDramExtraIndex, index);
  for (int polls = 0; polls < kReadyPolls; ++polls) {
    if (hw::MmioRead32(kDramExtraIndex) & kDramExtraReady) return hw::MmioRead32(kDramExtraData);
    LibBootServices->Stall(kReadyPollMicroseconds);
  }
  return 0;
}

// Index and data registers work as a pair: the address has to be written before every read.
uint32_t ReadUmc(uint8_t type, uint8_t channel, uint32_t offset) {
  hw::MmioWrite32(kUmcIndex, UmcBase(type, channel) + offset);
  return hw::MmioRead32(kUmcData);
}

// A channel counts as filled when its clock field is not zero or, on the older controller, when at
// least one chip select register is not zero.
bool ChannelHasModules(uint8_t type, uint8_t channel) {
  if (ProcessorHasUmc(type)) return ReadUmc(type, channel, kUmcClockOffset) & kUmcClockMask;
  if (type != kOlderControllerType) return false;
  SelectChannel(channel);
  return std::ranges::any_of(kDramChipSelects, hw::MmioRead32);
}

bool HasChannelReadouts(uint8_t type, StringId prompt) {
  if (ProcessorHasUmc(type)) return FindRow(UmcTimingTable, prompt);
  return type == kOlderControllerType &&
         (FindRow(DramTimingTable, prompt) || FindRow(DramTerminationTable, prompt));
}

std::u16string TimingText(uint32_t timing) { return LibFormat(u"%5d", timing); }

// An unknown code counts as 0 ohms. Both formats are five characters wide: 400 tenths give "   40"
// and 345 give " 34.5".
std::u16string ResistanceText(std::span<const DramResistance> resistances, uint32_t code) {
  const auto found = std::ranges::find(resistances, code, &DramResistance::code);
  const uint32_t tenths = found == resistances.end() ? 0 : found->tenths_of_ohms;
  if (tenths % 10 == 0) return LibFormat(u"%5d", tenths / 10);
  return LibFormat(u"%3d.%d", tenths / 10, tenths % 10);
}

std::u16string ChannelText(StringId prompt, uint8_t channel) {
  if (!IsPresent(channel)) return {};
  const uint8_t type = ProcessorType();
  if (ProcessorHasUmc(type)) {
    const DramField* field = FindRow(UmcTimingTable, prompt);
    // A prompt without a row reads no register and shows 0.
    return TimingText(field ? field->TimingIn(ReadUmc(type, channel, field->offset), channel) : 0);
  }
  if (type != kOlderControllerType) return {};
  // The two lookups return nothing for a prompt outside their table, which is what lets the second
  // one follow the first.
  if (const auto timing = DramRegValue(prompt, channel)) return TimingText(*timing);
  return DramTerminationText(prompt, channel).value_or(u"");
}

std::u16string VoltageText(StringId prompt) {
  const VoltageReadout* readout = FindRow(VoltageReadoutTable, prompt);
  const uint64_t millivolts = readout ? InfoReadVoltageMeter(readout->meter) : 0;
  // The padding keeps the decimals right: 1050 millivolts become "1.050V". A prompt without a
  // meter shows "0.000V".
  return LibFormat(u"%d.%03dV", millivolts / 1000, millivolts % 1000);
}

}  // namespace

std::optional<uint8_t> BoardQuestionVariant(StringId prompt) {
  const uint8_t type = ProcessorType();
  if (HasChannelReadouts(type, prompt)) {
    // The presence flags are refreshed on each such call, since the readouts consult them before
    // touching a channel.
    for (uint8_t channel = 0; channel < kDramChannelCount; ++channel) {
      GuiSession().channel_present[channel] = ChannelHasModules(type, channel);
    }
    return kBothChannelsVariant;
  }
  if (FindRow(VoltageReadoutTable, prompt)) return kVoltageVariant;
  return std::nullopt;
}

std::optional<std::u16string> BoardInfoText(StringId prompt, uint8_t variant) {
  // Variants up to 3 are channel numbers. One beyond the channels of this board gives an empty
  // text, not the "nothing" of an unknown variant.
  if (variant <= kLastChannelVariant) return ChannelText(prompt, variant);
  if (variant == kZeroVariant) return LibFormat(u"%3d", 0);
  if (variant == kVoltageVariant) return VoltageText(prompt);
  return std::nullopt;
}

std::optional<uint32_t> DramRegValue(StringId prompt, uint8_t channel) {
  const DramField* field = FindRow(DramTimingTable, prompt);
  // The prompt is checked before the channel, so that a foreign prompt gives nothing even when the
  // channel is empty.
  if (!field) return std::nullopt;
  if (!IsPresent(channel)) return 0;
  SelectChannel(channel);
  return field->TimingIn(hw::MmioRead32(kEcamBase + field->offset), channel);
}

std::optional<std::u16string> DramTerminationText(StringId prompt, uint8_t channel) {
  const DramTermination* termination = FindRow(DramTerminationTable, prompt);
  if (!termination) return std::nullopt;
  // An empty channel is not read; its code 0 still goes through the resistance list.
  uint32_t code = 0;
  if (IsPresent(channel)) {
    SelectChannel(channel);
    code = ReadExtraData(termination->index) & termination->mask;
  }
  return ResistanceText(termination->resistances, code);
}
