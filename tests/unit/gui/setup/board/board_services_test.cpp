// What the board services read from the hardware and how they word it: the storage connectors, the
// memory controller's timings beside their questions, and the processor's figures.

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board/chipset/chipset.h"
#include "engine/core/screen/colour_escape.h"
#include "gui/setup/board/question_readouts.h"
#include "gui/setup/board/storage_list.h"
#include "gui/setup/board/system_info.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/sensors.h"
#include "platform/vendor/storage_ports.h"
#include "platform/vendor/system_information.h"
#include "tests/support/setup_rig.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Optional;

class BoardServices : public SetupRig {
 protected:
  void PowerOn(uint8_t processor_generation, uint8_t memory_slots = 0b1010) {
    board::settings.processor_generation = processor_generation;
    board::settings.memory_slots = memory_slots;
    board::settings.steady_sensors = true;
    PowerOnIntoSetup();
  }

  static std::vector<std::u16string> StorageTexts() {
    std::vector<std::u16string> texts;
    for (uint8_t slot = 0; slot < kStorageSlotCount; ++slot) {
      texts.push_back(StrStripColourEscapes(InfoGetStorageText(slot)));
    }
    return texts;
  }
};

// The board's chipset drives hang on AHCI ports 0, 1 and 2; its M.2 module on the processor's port.
class StorageOfEachProcessor : public BoardServices, public testing::WithParamInterface<uint8_t> {};

TEST_P(StorageOfEachProcessor, PutsEveryDriveOnItsConnector) {
  PowerOn(GetParam());
  EXPECT_THAT(StorageTexts(),
              ElementsAre(u"SATA6G_1: Tessel SSD S310 1TB (1000.2GB)",
                          u"SATA6G_2: Halden HD2072 2TB (2000.3GB)", u"SATA6G_3: N/A",
                          u"SATA6G_4: N/A", u"SATA6G_5: Halden DVD-RW R24 ATAPI", u"SATA6G_6: N/A",
                          u"M.2_1: Tessel SSD M520 500GB (500.1GB)", u"M.2_2: N/A"));
}

INSTANTIATE_TEST_SUITE_P(Generations, StorageOfEachProcessor, testing::Values(1, 2, 3, 5));

// Without a SATA path of its own, the list of that processor is not worked out at all.
TEST_F(BoardServices, StorageOfAProcessorWithoutItsOwnSataPathIsUnknown) {
  PowerOn(4);
  const std::vector<std::u16string> none = {u"SATA6G_1: N/A", u"SATA6G_2: N/A", u"SATA6G_3: N/A",
                                            u"SATA6G_4: N/A", u"SATA6G_5: N/A", u"SATA6G_6: N/A",
                                            u"M.2_1: N/A",    u"M.2_2: N/A"};
  EXPECT_THAT(StorageTexts(), ElementsAreArray(none));
}

constexpr StringId kCasLatency = 2038;
constexpr StringId kCommandRate = 2106;
constexpr StringId kClockDrive = 2108;
constexpr StringId kStrobeDrive = 2113;
constexpr StringId kRowCycleUmc = 2236;
constexpr StringId kSocVoltage = 1888;
constexpr StringId kDramTerminationVoltage = 1972;
constexpr uint8_t kChannelA = 0;
constexpr uint8_t kChannelB = 1;
constexpr uint8_t kVoltageVariant = 255;

// The board trains its memory with what the modules ask for: CL 19, 1T, tRC 62, and drive
// strengths of 24 and 40 ohms.
TEST_F(BoardServices, OlderControllerShowsTheTimingsOfFilledChannelsOnly) {
  PowerOn(1, 0b0011);  // Both modules on channel A.
  EXPECT_THAT(BoardQuestionVariant(kCasLatency), Optional(kChannelB));
  EXPECT_THAT(BoardInfoText(kCasLatency, kChannelA), Optional(std::u16string(u"   19")));
  EXPECT_THAT(BoardInfoText(kCasLatency, kChannelB), Optional(std::u16string()));
  // The field holds the rate less one.
  EXPECT_THAT(BoardInfoText(kCommandRate, kChannelA), Optional(std::u16string(u"    1")));
  EXPECT_THAT(BoardInfoText(kClockDrive, kChannelA), Optional(std::u16string(u"   24")));
  EXPECT_THAT(BoardInfoText(kStrobeDrive, kChannelA), Optional(std::u16string(u"   40")));
  // A timing of the other controller has no readout here.
  EXPECT_EQ(BoardQuestionVariant(kRowCycleUmc), std::nullopt);
}

// Types 3 and 4 have the two channels' controllers at each other's place.
class UnifiedControllerOfType : public BoardServices,
                                public testing::WithParamInterface<uint8_t> {};

TEST_P(UnifiedControllerOfType, ReadsEachChannelAtItsOwnBase) {
  PowerOn(GetParam(), 0b1000);  // One module, on channel B.
  EXPECT_THAT(BoardQuestionVariant(kRowCycleUmc), Optional(kChannelB));
  EXPECT_THAT(BoardInfoText(kRowCycleUmc, kChannelA), Optional(std::u16string()));
  EXPECT_THAT(BoardInfoText(kRowCycleUmc, kChannelB), Optional(std::u16string(u"   62")));
  EXPECT_EQ(BoardQuestionVariant(kClockDrive), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Types, UnifiedControllerOfType, testing::Values(2, 3));

// Memory controllers whose registers hold what a test puts there, in place of the board's, which
// trains itself from the same tables as the readouts use.
class RawMemoryControllers : public BoardServices {
 protected:
  static constexpr uint64_t kEcam = 0xF8000000;
  static constexpr uint64_t kChannelSelect = kEcam + 0xC110C;
  static constexpr uint64_t kExtraIndex = kEcam + 0xC2098;
  static constexpr uint64_t kExtraData = kEcam + 0xC209C;
  static constexpr uint64_t kUmcIndexRegister = kEcam + 0xB8;
  static constexpr uint64_t kUmcDataRegister = kEcam + 0xBC;
  // Selecting either channel clears bits 1 and 2 and keeps the bits above.
  static constexpr uint32_t kOtherSelectBits = 0xF0 | 0x6;

  void ClaimRegisters() {
    select_ = kOtherSelectBits;
    const auto read = [this](uint64_t address, size_t) -> uint64_t {
      if (address == kChannelSelect) return select_;
      if (address == kExtraIndex) return index_ | 1u << 31;
      if (address == kUmcIndexRegister) return index_;
      if (address == kUmcDataRegister) return umc_[index_];
      // Channel A with bits 0-2 clear, channel B with just bit 0.
      const uint32_t channel = select_ & 0x7;
      if (channel > 1) return 0xFFFFFFFF;
      if (address == kExtraData) return extra_[channel][index_];
      return older_[channel][address - kEcam];
    };
    const auto write = [this](uint64_t address, size_t, uint64_t value) {
      if (address == kChannelSelect) select_ = static_cast<uint32_t>(value);
      if (address == kExtraIndex || address == kUmcIndexRegister) {
        index_ = static_cast<uint32_t>(value);
      }
    };
    for (const auto& [first, count] :
         {std::pair<uint64_t, uint64_t>{kEcam + 0xC1000, 0x2000}, {kUmcIndexRegister, 8}}) {
      board::ClaimRegisters({.space = AddressSpace::kMemory,
                             .first = first,
                             .count = count,
                             .read = read,
                             .write = write});
    }
  }

  // By offset from the configuration space's base, for channel A and B.
  std::map<uint64_t, uint32_t> older_[2];
  // By the index written to 0xF80C2098.
  std::map<uint32_t, uint32_t> extra_[2];
  // By the index written to 0xF80000B8: the channel's base and the register's offset.
  std::map<uint32_t, uint32_t> umc_;
  uint32_t select_ = 0;
  uint32_t index_ = 0;
};

// The expected texts are worked out by hand from the register contents, field by field.
TEST_F(RawMemoryControllers, OlderControllerReadsEachFieldOfItsChannel) {
  PowerOn(1);
  ClaimRegisters();
  older_[kChannelA] = {
      {0xC2048, 1},           // a module on the second chip select only
      {0xC2200, 0xEBF3F5F0},  // CL 0x10, RCD 0x15, RP 0x13, RAS 0x2B, amid bits not theirs
      {0xC2094, 0x00100000},  // command rate bit set, power-down delay bit clear
      {0xC22A0, 0xF95EF9D3},  // RFC: 0x1D3 in the low half for A, 0x15E in the high half for B
      {0xC2208, 0x0A0F2890},  // STAG 0xA0 in bits 20-29, REFI 0x2890 in the low half
      {0xC2228, 0x0000B4C0},  // XS: 0xC0 for A in bits 0-7, 0xB4 for B in bits 8-15
      {0xC2218, 0x80000000},  // RdRdBan 2 in bits 30-31
  };
  older_[kChannelB] = {
      {0xC2040, 1},
      {0xC2094, 0x00008000},
      {0xC22A0, 0xF95EF9D3},
      {0xC2228, 0x0000B4C0},
  };
  extra_[kChannelA] = {{0x18041, 0xB5},  {0x10041, 0xF5}, {0x3041, 0x5F},
                       {0x209041, 0x7F}, {0x4041, 0x02},  {0x1B04D, 0x1C}};
  extra_[kChannelB] = {{0x18041, 0x71}};

  ASSERT_THAT(BoardQuestionVariant(kCasLatency), Optional(kChannelB));
  const struct {
    StringId key;
    uint8_t channel;
    std::u16string_view text;
  } kCases[] = {
      {2038, kChannelA, u"   16"},
      {2040, kChannelA, u"   21"},
      {2042, kChannelA, u"   19"},
      {2044, kChannelA, u"   43"},
      {2106, kChannelA, u"    2"},
      {2206, kChannelA, u"    0"},
      {2050, kChannelA, u"  467"},
      {2218, kChannelA, u"10384"},
      {2216, kChannelA, u"  160"},
      {2230, kChannelA, u"  192"},
      {2165, kChannelA, u"    2"},
      {2038, kChannelB, u"    0"},
      {2106, kChannelB, u"    1"},
      {2206, kChannelB, u"    1"},
      {2050, kChannelB, u"  350"},
      {2230, kChannelB, u"  180"},
      // Drive strengths and terminations, in ohms, of the codes 0x35 = 53, 0x75 = 117, 0x1F = 31,
      // 0x3F = 63, 2 (none), 0xC = 12 and 0x71 = 113.
      {2113, kChannelA, u" 43.6"},
      {2112, kChannelA, u"   32"},
      {2108, kChannelA, u"   24"},
      {2109, kChannelA, u"   20"},
      {2110, kChannelA, u"    0"},
      {2114, kChannelA, u"  120"},
      {2113, kChannelB, u" 36.9"},
  };
  for (const auto& [key, channel, text] : kCases) {
    EXPECT_THAT(BoardInfoText(key, channel), Optional(std::u16string(text)))
        << key << " on channel " << int{channel};
  }
  EXPECT_EQ(select_ & 0x7, 1u) << "channel B was the last one read";
  EXPECT_EQ(select_ & ~0x7u, kOtherSelectBits & ~0x7u) << "the other bits are kept";
}

// Types 2 and 5 have channel A's controller at 0x150000 and B's at 0x50000; 3 and 4 the reverse.
TEST_F(RawMemoryControllers, UnifiedControllerReadsEachFieldAtTheChannelsBase) {
  PowerOn(2);
  ClaimRegisters();
  const auto fill = [&](uint32_t a, uint32_t b) {
    umc_ = {
        {a + 0x200, 0x14},        // a clock, so modules are there
        {a + 0x204, 0xD4D3AB96},  // CL 0x16, RAS 0x2B in 7 bits, RCD read 0x13, RCD write 0x14
        {a + 0x260, 0x358AD9D3},  // RFC 0x1D3 in 0-10, RFC2 0x15B in 11-21, RFC4 0xD6 in 22-31
        {a + 0x21C, 0x1F4ABCDE},  // row cycle per page 0x1F4 in bits 20-31
        {b + 0x200, 0x80},        // bit 7 alone is no clock
        {b + 0x204, 0x16},
    };
  };
  const struct {
    StringId key;
    std::u16string_view text;
  } kChannelATexts[] = {{2038, u"   22"}, {2044, u"   43"}, {2183, u"   19"}, {2185, u"   20"},
                        {2256, u"  467"}, {2258, u"  347"}, {2260, u"  214"}, {2250, u"  500"}};
  for (const auto& [type, a, b] : {std::tuple<uint8_t, uint32_t, uint32_t>{2, 0x150000, 0x50000},
                                   {5, 0x150000, 0x50000},
                                   {3, 0x50000, 0x150000},
                                   {4, 0x50000, 0x150000}}) {
    board::settings.processor_generation = type;
    fill(a, b);
    ASSERT_THAT(BoardQuestionVariant(kCasLatency), Optional(kChannelB)) << int{type};
    for (const auto& [key, text] : kChannelATexts) {
      EXPECT_THAT(BoardInfoText(key, kChannelA), Optional(std::u16string(text)))
          << key << " on type " << int{type};
    }
    EXPECT_THAT(BoardInfoText(kCasLatency, kChannelB), Optional(std::u16string()))
        << "type " << int{type};
  }
}

TEST_F(BoardServices, VoltageReadoutsShowVoltsWithThreeDecimals) {
  PowerOn(2);
  EXPECT_THAT(BoardQuestionVariant(kSocVoltage), Optional(kVoltageVariant));
  EXPECT_THAT(BoardInfoText(kSocVoltage, kVoltageVariant), Optional(std::u16string(u"1.050V")));
  EXPECT_THAT(BoardInfoText(kDramTerminationVoltage, kVoltageVariant),
              Optional(std::u16string(u"0.600V")));
}

// With a meter of the test's own, whose reading is known, on one line and none on another.
TEST_F(BoardServices, VoltageReadoutsTurnMillivoltsIntoVolts) {
  board::settings.absent = "voltage_meters";
  PowerOn(2);
  static uint64_t millivolts = 0;
  static VoltageMeterProtocol meter = {[](uint64_t* reading) {
    *reading = millivolts;
    return EFI_SUCCESS;
  }};
  EFI_HANDLE handle = nullptr;
  ASSERT_EQ(InstallProtocol(handle, &meter, kSocVoltageGuid), EFI_SUCCESS);
  const struct {
    uint64_t millivolts;
    std::u16string_view text;
  } kCases[] = {
      {1005, u"1.005V"}, {1350, u"1.350V"}, {870, u"0.870V"}, {12040, u"12.040V"}, {0, u"0.000V"}};
  for (const auto& [reading, text] : kCases) {
    millivolts = reading;
    EXPECT_THAT(BoardInfoText(kSocVoltage, kVoltageVariant), Optional(std::u16string(text)));
  }
  EXPECT_THAT(BoardInfoText(kDramTerminationVoltage, kVoltageVariant),
              Optional(std::u16string(u"0.000V")))
      << "no meter";
}

// The ratio is kept in thousandths and shown with as many decimals as it needs.
TEST_F(BoardServices, CoreRatioShowsOnlyTheDecimalsThatItHas) {
  PowerOn(2);
  auto* processor = LocateProtocol<ProcessorInfoProtocol>();
  ASSERT_NE(processor, nullptr);
  const struct {
    uint32_t thousandths;
    std::u16string_view text;
  } kCases[] = {{36250, u"36.25x"},  {36000, u"36x"},    {36500, u"36.5x"},
                {36125, u"36.125x"}, {36050, u"36.05x"}, {36005, u"36.005x"}};
  for (const auto& [thousandths, text] : kCases) {
    processor->core_ratio = thousandths;
    EXPECT_THAT(InfoGetValue(InfoId::kCpuRatio), Optional(std::u16string(text))) << thousandths;
  }
}

TEST_F(BoardServices, ProcessorTemperatureWarnsAbove84Degrees) {
  PowerOn(2);
  board::settings.cpu_temperature = 84;
  EXPECT_THAT(InfoGetValue(InfoId::kCpuTemperature), Optional(std::u16string(u"84°C")));
  board::settings.cpu_temperature = 85;
  EXPECT_THAT(InfoGetValue(InfoId::kCpuTemperature),
              Optional(std::u16string(kWarningColour) + u"85°C"));
  board::settings.cpu_temperature = 0;
}

TEST_F(BoardServices, EachMemorySlotNamesItsModuleOrSaysItIsEmpty) {
  PowerOn(2, 0b0010);
  EXPECT_EQ(InfoGetDimmText(0),
            std::u16string(kLabelColour) + u"DIMM_A1: " + kValueColour + u"N/A");
  EXPECT_EQ(InfoGetDimmText(1),
            std::u16string(kLabelColour) + u"DIMM_A2: " + kValueColour + u"Tessel 8192MB 2666MHz");
}

}  // namespace
