// What the board services read from the hardware and how they word it: the storage connectors, the
// memory controller's timings beside their questions, and the processor's figures.

#include <string>
#include <vector>

#include "engine/core/screen/colour_escape.h"
#include "gui/setup/board/question_readouts.h"
#include "gui/setup/board/storage_list.h"
#include "gui/setup/board/system_info.h"
#include "platform/uefi/handles.h"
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

TEST_F(BoardServices, VoltageReadoutsShowVoltsWithThreeDecimals) {
  PowerOn(2);
  EXPECT_THAT(BoardQuestionVariant(kSocVoltage), Optional(kVoltageVariant));
  EXPECT_THAT(BoardInfoText(kSocVoltage, kVoltageVariant), Optional(std::u16string(u"1.050V")));
  EXPECT_THAT(BoardInfoText(kDramTerminationVoltage, kVoltageVariant),
              Optional(std::u16string(u"0.600V")));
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
