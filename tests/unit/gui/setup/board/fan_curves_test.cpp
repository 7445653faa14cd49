// What the fan controller is sent for a curve, how a manual curve is kept in shape, and how curves
// travel to the pixels of a chart and back.

#include <map>
#include <vector>

#include "gui/setup/board/fan_chart.h"
#include "gui/setup/board/fan_profiles.h"
#include "gui/setup/board/fan_registers.h"
#include "platform/uefi/services.h"
#include "platform/vendor/fan_controller.h"
#include "tests/fake/machine.h"
#include "tests/support/system.h"

namespace {

// Stands in for the board's controller, and remembers every register as last written.
std::map<std::pair<uint8_t, uint8_t>, uint8_t> registers;

FanRegisterProtocol recorder = {.reserved = {},
                                .Read =
                                    [](uint8_t bank, uint8_t index, uint8_t* value) {
                                      *value = registers[{bank, index}];
                                      return EFI_SUCCESS;
                                    },
                                .Write =
                                    [](uint8_t bank, uint8_t index, uint8_t value) {
                                      registers[{bank, index}] = value;
                                      return EFI_SUCCESS;
                                    }};

class FanRegisters : public testing::Test {
 protected:
  void SetUp() override {
    fake::PowerOn();
    registers.clear();
    EFI_HANDLE handle = nullptr;
    ASSERT_EQ(gBS->InstallProtocolInterface(&handle, &FanRegisterProtocol::kGuid,
                                            EFI_NATIVE_INTERFACE, &recorder),
              EFI_SUCCESS);
  }

  static uint8_t At(uint8_t bank, uint8_t index) { return registers[{bank, index}]; }
};

TEST_F(FanRegisters, SlopesAreEighthsOfADutyStepPerDegree) {
  FanRegSetCurveOneSlope(1, 40, 60, 51);  // (255 - 51) / 20 = 10.2
  EXPECT_EQ(At(0, 0x64), 0x51);
  FanRegSetCurveTwoSlopes(1, 40, 70, 90, 50, 150);  // 100 / 30 = 3.33
  EXPECT_EQ(At(0, 0x64), 0x1A);
  EXPECT_EQ(At(2, 0x10), 70);
  EXPECT_EQ(At(0, 0x14 + 1) & 0x80, 0x80) << "latched";
}

TEST_F(FanRegisters, ThreePointsThatBendDownBecomeOneSegment) {
  registers[{0, 0x64}] = 0x80;
  FanRegSetCurveThreePoints(1, 40, 100, 50, 200, 60, 220);
  EXPECT_EQ(At(0, 0x64), 0x80 | 0x30) << "the top bit is kept";
  EXPECT_EQ(At(2, 0x11), 0x80);
  EXPECT_EQ(At(0, 0x61), 40);
  EXPECT_EQ(At(0, 0x62), 60);
}

// A segment steeper than the register can hold gets the steepest slope, not the low bits of its
// own: 195 steps in one degree would otherwise come out nearly flat.
TEST_F(FanRegisters, ASteepSegmentSaturates) {
  FanRegSetCurveThreePoints(2, 40, 50, 50, 60, 51, 255);
  EXPECT_EQ(At(0, 0x6C), 8);
  EXPECT_EQ(At(2, 0x21), (0x7F - 8) | 0x80);
}

TEST_F(FanRegisters, FullSpeedOfTheFirstChassisFan) {
  FanRegSetFullSpeed(2);
  EXPECT_EQ(At(0, 0x68), 0x80);
  EXPECT_EQ(At(0, 0x6B), 0xFF);
  for (const uint8_t index : {0x21, 0x25, 0x29}) EXPECT_EQ(At(2, index), 0);
}

TEST_F(FanRegisters, ManualCurveOfAChassisFanMayStopIt) {
  FanProfile profile{};
  profile.manual = {{0, 35, 50, 65, 75}, {0, 80, 150, 200, 255}};
  FanProgramProfile(3, profile, FanProfileKind::kManual, true);
  EXPECT_EQ(At(0, 0x70), 35);
  FanProgramProfile(3, profile, FanProfileKind::kManual, false);
  EXPECT_EQ(At(0, 0x70), 0x80);
}

TEST(FanCurveClamp, KeepsTheManualPointsApartAndBelowTheTop) {
  const struct {
    FanCurve given;
    std::vector<uint32_t> expected;
  } cases[] = {
      {{{0, 0, 0, 0, 90}, {}}, {0, 0, 5, 10, 75}},
      {{{0, 60, 62, 90, 80}, {}}, {0, 57, 62, 75, 75}},
  };
  for (auto [curve, expected] : cases) {
    FanCurveClamp(curve, 0);
    EXPECT_EQ(std::vector<uint32_t>(std::begin(curve.temperature), std::end(curve.temperature)),
              expected);
  }
}

// 127 is 50 %, and 50 % is 128: a duty may come back one step higher.
TEST(FanChart, PixelsAndBackGoByWholePercent) {
  FanCurve curve = {{40, 40, 40, 40, 40}, {127, 127, 127, 127, 127}};
  FanCurveToChart(curve);
  EXPECT_EQ(curve.temperature[0], 198u);
  EXPECT_EQ(curve.duty[0], 123u);
  FanChartToCurve(curve);
  EXPECT_EQ(curve.temperature[0], 40u);
  EXPECT_EQ(curve.duty[0], 128u);
}

}  // namespace
