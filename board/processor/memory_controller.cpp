#include "platform/vendor/memory_controller.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "board/chipset/chipset.h"
#include "board/forms/factory_defaults.h"
#include "board/processor/memory.h"
#include "board/settings.h"
#include "platform/vendor/setup_variable.h"

namespace board {
namespace {

using enum DramKey;

struct Timing {
  DramKey key;
  uint16_t automatic;  // What the modules ask for.
};

// In the order of `SetupVariable::dram_timing`.
constexpr Timing kTimings[] = {
    {kCl, 19},
    {kRp, 19},
    {kRas, 43},
    {kUmcRcdRead, 19},
    {kUmcRcdWrite, 19},
    {kUmcRc, 62},
    {kRcd, 19},
    {kCommandRate, 1},
    {kRc, 62},
    {kRrdSameGroup, 7},
    {kRrdOtherGroup, 4},
    {kUmcRrdShort, 4},
    {kUmcRrdLong, 7},
    {kUmcFaw, 28},
    {kUmcWtrShort, 4},
    {kUmcWtrLong, 10},
    {kUmcWr, 20},
    {kUmcRcPage, 500},
    {kUmcRdRdScl, 4},
    {kUmcWrWrScl, 4},
    {kUmcRfc, 467},
    {kUmcRfc2, 347},
    {kUmcRfc4, 214},
    {kUmcCwl, 14},
    {kUmcRtp, 10},
    {kUmcRdWr, 9},
    {kUmcWrRd, 2},
    {kUmcWrWrSc, 1},
    {kUmcWrWrSd, 6},
    {kUmcWrWrDd, 6},
    {kUmcRdRdSc, 1},
    {kUmcRdRdSd, 4},
    {kUmcRdRdDd, 4},
    {kUmcCke, 7},
    {kRtp, 10},
    {kWtrShort, 4},
    {kWtrLong, 10},
    {kCwl, 14},
    {kWr, 20},
    {kFaw, 28},
    {kRfc, 467},
    {kRdRdBan, 2},
    {kRdRdSc, 1},
    {kRdRdSd, 4},
    {kWrRd, 2},
    {kRdRdDd, 4},
    {kRdRdScl, 4},
    {kWrWrScl, 4},
    {kRwtWb, 10},
    {kRwtTo, 9},
    {kWrWrSc, 1},
    {kWrWrSd, 6},
    {kWrWrDd, 6},
    {kRcPage, 500},
    {kPowerDownDelay, 1},
    {kStag, 160},
    {kRefi, 10400},
    {kMod, 24},
    {kMrd, 8},
    {kZqOper, 128},
    {kZqCs, 4},
    {kXp, 8},
    {kXs, 192},
    {kCke, 7},
};
static_assert(std::size(kTimings) == kDramTimingCount);

// In the order of `DramTerminationTable` and of `SetupVariable::dram_termination`.
constexpr uint8_t kAutomaticOhms[] = {24, 24, 24, 24, 40, 40, 80};
static_assert(std::size(kAutomaticOhms) == std::size(DramTerminationTable));

using Registers = std::map<uint64_t, uint32_t>;  // Those that are missing read as 0.

struct Channel {
  Registers registers;
  Registers extra;  // The older controller's, by index.
};

Channel channels[kDramChannelCount];
uint32_t channel_select = 0;
uint32_t index_register = 0;

uint32_t Contents(const Registers& registers, uint64_t address) {
  const auto found = registers.find(address);
  return found == registers.end() ? 0 : found->second;
}

void SetTiming(std::span<const DramField> layout, uint8_t channel, DramKey key, uint32_t timing) {
  const auto field = std::ranges::find(layout, key, &DramField::key);
  if (field == layout.end()) return;
  const uint32_t shift = field->ShiftFor(channel);
  uint32_t& contents = channels[channel].registers[field->offset];
  contents &= ~(field->mask << shift);
  contents |= std::min(timing - field->bias, field->mask) << shift;
}

// Some fields go by two questions, so whatever the user chose is set last.
void SetTimings(std::span<const DramField> layout, uint8_t channel, const SetupVariable& setup) {
  for (const Timing& timing : kTimings) SetTiming(layout, channel, timing.key, timing.automatic);
  for (size_t i = 0; i < kDramTimingCount; ++i) {
    if (setup.dram_timing[i]) SetTiming(layout, channel, kTimings[i].key, setup.dram_timing[i]);
  }
}

uint8_t NearestCode(const DramTermination& termination, int32_t ohms) {
  const auto error = [&](const DramResistance& resistance) {
    const bool fits = resistance.code <= termination.mask;
    return fits ? std::abs(resistance.tenths_of_ohms - 10 * ohms) : INT32_MAX;
  };
  return std::ranges::min(termination.resistances, {}, error).code;
}

void ClaimRegister(uint64_t address, std::function<uint32_t()> read, uint32_t* written = nullptr) {
  ClaimRegisters({.space = AddressSpace::kMemory,
                  .first = address,
                  .count = sizeof(uint32_t),
                  .read = [read](uint64_t, size_t) { return read(); },
                  .write =
                      [written](uint64_t, size_t, uint64_t value) {
                        if (written) *written = static_cast<uint32_t>(value);
                      }});
}

const Channel& SelectedChannel() { return channels[channel_select & 1]; }

void TrainOlderChannel(uint8_t channel, const SetupVariable& setup) {
  constexpr uint32_t kChipSelectEnabled = 1;
  channels[channel].registers[kDramChipSelects[0] - kEcamBase] = kChipSelectEnabled;
  SetTimings(DramTimingTable, channel, setup);
  for (size_t i = 0; i < std::size(DramTerminationTable); ++i) {
    const DramTermination& termination = DramTerminationTable[i];
    const uint8_t ohms = setup.dram_termination[i] ? setup.dram_termination[i] : kAutomaticOhms[i];
    channels[channel].extra[termination.index] = NearestCode(termination, ohms);
  }
}

void ClaimOlderController() {
  constexpr uint64_t kFunctionSize = 0x1000;
  ClaimRegisters(
      {.space = AddressSpace::kMemory,
       .first = kDramExtraIndex / kFunctionSize * kFunctionSize,
       .count = kFunctionSize,
       .read = [](uint64_t address,
                  size_t) { return Contents(SelectedChannel().registers, address - kEcamBase); },
       .write = {}});
  ClaimRegister(kDramChannelSelect, [] { return channel_select; }, &channel_select);
  ClaimRegister(kDramExtraIndex, [] { return index_register | kDramExtraReady; }, &index_register);
  ClaimRegister(kDramExtraData, [] { return Contents(SelectedChannel().extra, index_register); });
}

void TrainUmc(uint8_t channel, const SetupVariable& setup) {
  constexpr uint32_t kTransfersPerStep = 66;
  channels[channel].registers[kUmcClockOffset] = MemoryFrequency() / kTransfersPerStep;
  SetTimings(UmcTimingTable, channel, setup);
}

uint32_t ReadUmcData() {
  uint32_t data = 0;
  for (uint8_t channel = 0; channel < kDramChannelCount; ++channel) {
    const uint32_t offset = index_register - UmcBase(settings.processor_generation, channel);
    data |= Contents(channels[channel].registers, offset);
  }
  return data;
}

void ClaimUmcs() {
  ClaimRegister(kUmcIndex, [] { return index_register; }, &index_register);
  ClaimRegister(kUmcData, ReadUmcData);
}

}  // namespace

EFI_STATUS InstallMemoryController() {
  const bool older = settings.processor_generation == kOlderControllerType;
  const auto setup = PowerOnSettings<SetupVariable>();
  for (uint8_t channel = 0; channel < kDramChannelCount; ++channel) {
    channels[channel] = {};
    if (MemoryChannelIsFilled(channel)) (older ? TrainOlderChannel : TrainUmc)(channel, setup);
  }
  (older ? ClaimOlderController : ClaimUmcs)();
  return EFI_SUCCESS;
}

}  // namespace board
