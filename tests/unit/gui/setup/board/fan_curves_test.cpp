// What the fan controller is sent for a curve, how a manual curve is kept in shape, and how curves
// travel to the pixels of a chart and back.

#include <gmock/gmock.h>

#include <map>
#include <ostream>
#include <vector>

#include "gui/setup/board/fan_chart.h"
#include "gui/setup/board/fan_profiles.h"
#include "gui/setup/board/fan_registers.h"
#include "platform/uefi/services.h"
#include "platform/vendor/fan_controller.h"
#include "tests/fake/machine.h"
#include "tests/support/system.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Stands in for the board's controller: remembers every register as last written, and every
// access in the order made.
std::map<std::pair<uint8_t, uint8_t>, uint8_t> registers;

struct Access {
  char kind;  // 'R' or 'W'
  uint8_t bank;
  uint8_t index;
  uint8_t value;

  bool operator==(const Access&) const = default;
  friend void PrintTo(const Access& access, std::ostream* out) {
    *out << access.kind << "(" << int{access.bank} << ", 0x" << std::hex << int{access.index}
         << ") = 0x" << int{access.value} << std::dec;
  }
};
std::vector<Access> accesses;

constexpr Access R(uint8_t bank, uint8_t index, uint8_t value) { return {'R', bank, index, value}; }
constexpr Access W(uint8_t bank, uint8_t index, uint8_t value) { return {'W', bank, index, value}; }

FanRegisterProtocol recorder = {.reserved = {},
                                .Read =
                                    [](uint8_t bank, uint8_t index, uint8_t* value) {
                                      *value = registers[{bank, index}];
                                      accesses.push_back(R(bank, index, *value));
                                      return EFI_SUCCESS;
                                    },
                                .Write =
                                    [](uint8_t bank, uint8_t index, uint8_t value) {
                                      registers[{bank, index}] = value;
                                      accesses.push_back(W(bank, index, value));
                                      return EFI_SUCCESS;
                                    }};

// Other bits of the mode and latch registers, which the latch must keep.
constexpr uint8_t kModeBits = 0x03;
constexpr uint8_t kLatchBits = 0x05;

// How every curve ends: fan `n` switched to automatic, then a pulse on the latch bit.
std::vector<Access> Latch(uint8_t n) {
  const uint8_t mode = 0x14 + n;
  return {R(0, mode, kModeBits),         W(0, mode, kModeBits | 0x80),  R(0, 0x0A, kLatchBits),
          W(0, 0x0A, kLatchBits | 0x80), R(0, 0x0A, kLatchBits | 0x80), W(0, 0x0A, kLatchBits)};
}

std::vector<Access> Then(std::vector<Access> first, const std::vector<Access>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

class FanRegisters : public testing::Test {
 protected:
  void SetUp() override {
    fake::PowerOn();
    registers.clear();
    for (uint8_t fan = 1; fan <= 3; ++fan)
      registers[{0, static_cast<uint8_t>(0x14 + fan)}] = kModeBits;
    registers[{0, 0x0A}] = kLatchBits;
    accesses.clear();
    EFI_HANDLE handle = nullptr;
    ASSERT_EQ(LibBootServices->InstallProtocolInterface(&handle, &FanRegisterProtocol::kGuid,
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

// The controller takes a curve as it is written, so the order of the writes is what counts.
// clang-format off
TEST_F(FanRegisters, OneSlopeIsWrittenInOrderAndLatched) {
  FanRegSetCurveOneSlope(1, 40, 60, 51);
  const std::vector<Access> curve = {
      W(0, 0x60, 0x80), W(0, 0x61, 40), W(0, 0x62, 60), W(0, 0x63, 51),  // the segment
      W(0, 0x64, 0x51),                                                   // (255 - 51) / 20 = 10.2
      W(0, 0x65, 0),
      W(2, 0x11, 0), W(2, 0x15, 0), W(2, 0x19, 0),                        // no break
  };
  EXPECT_THAT(accesses, ElementsAreArray(Then(curve, Latch(1))));
}

TEST_F(FanRegisters, TwoSlopesAreWrittenInOrderAndLatched) {
  FanRegSetCurveTwoSlopes(2, 40, 70, 90, 50, 150);
  const std::vector<Access> curve = {
      W(2, 0x21, 0),                                                      // no break for now
      W(0, 0x68, 0x80), W(0, 0x69, 40), W(0, 0x6A, 90), W(0, 0x6B, 50),  // the segment
      W(0, 0x6C, 0x1A),                                                   // 100 / 30 = 3.33
      W(0, 0x6D, 0),
      W(2, 0x20, 70), W(2, 0x23, 0),                                      // the break
      W(2, 0x21, 0x80 | (0x2A - 0x1A)),                                   // 105 / 20 = 5.25
      W(2, 0x25, 0), W(2, 0x29, 0),
  };
  EXPECT_THAT(accesses, ElementsAreArray(Then(curve, Latch(2))));
}

// The three-point routine leaves the stop temperature to its caller, which writes it last.
TEST_F(FanRegisters, ManualCurveIsWrittenInOrderThenItsStopTemperature) {
  registers[{0, 0x74}] = 0x80 | 0x55;
  FanProfile profile{};
  profile.manual = {{0, 40, 50, 60, 75}, {0, 100, 200, 220, 255}};
  FanProgramProfile(3, profile, FanProfileKind::kManual, true);
  const std::vector<Access> curve = {
      W(2, 0x31, 0),                                     // no break for now
      W(0, 0x71, 40), W(0, 0x72, 60), W(0, 0x73, 100),   // the segment
      R(0, 0x74, 0xD5), W(0, 0x74, 0x80 | 0x30),         // one segment, 120 / 20 = 6; top bit kept
      W(2, 0x30, 50), W(2, 0x33, 0), W(2, 0x31, 0x80),   // the break, without a change of slope
      W(2, 0x35, 0), W(2, 0x39, 0),
  };
  EXPECT_THAT(accesses, ElementsAreArray(Then(Then(curve, Latch(3)), {W(0, 0x70, 40)})));
}
// clang-format on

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

// Full speed needs no curve, and so no latch.
TEST_F(FanRegisters, FullSpeedOfTheFirstChassisFan) {
  FanRegSetFullSpeed(2);
  EXPECT_THAT(accesses, ElementsAre(W(0, 0x68, 0x80), W(0, 0x6B, 0xFF), W(2, 0x21, 0),
                                    W(2, 0x25, 0), W(2, 0x29, 0)));
}

TEST_F(FanRegisters, ManualCurveOfAChassisFanMayStopIt) {
  FanProfile profile{};
  profile.manual = {{0, 35, 50, 65, 75}, {0, 80, 150, 200, 255}};
  FanProgramProfile(3, profile, FanProfileKind::kManual, true);
  EXPECT_EQ(At(0, 0x70), 35);
  FanProgramProfile(3, profile, FanProfileKind::kManual, false);
  EXPECT_EQ(At(0, 0x70), 0x80);
  FanProgramProfile(1, profile, FanProfileKind::kManual, true);
  EXPECT_EQ(At(0, 0x60), 0x80) << "the CPU fan never stops";
}

// Silent takes the third stored curve and Turbo the second; the PWM set gets two slopes, the
// others one, and a kind that is none of the five writes nothing.
TEST_F(FanRegisters, PresetKindsSendTheirOwnCurve) {
  FanProfile profile{};
  profile.standard = {{20, 50, 80, 90, 95}, {40, 90, 160, 200, 255}};
  profile.turbo = {{21, 51, 81, 90, 95}, {41, 91, 161, 200, 255}};
  profile.silent = {{22, 52, 82, 90, 95}, {42, 92, 162, 200, 255}};
  const struct {
    FanProfileKind kind;
    FanProfileSet set;
    uint8_t start;
    uint8_t end;  // Of the programmed curve: its third point with two slopes, else its second.
  } kCases[] = {
      {FanProfileKind::kStandard, FanProfileSet::kPwm, 20, 80},
      {FanProfileKind::kSilent, FanProfileSet::kPwm, 22, 82},
      {FanProfileKind::kTurbo, FanProfileSet::kPwm, 21, 81},
      {FanProfileKind::kStandard, FanProfileSet::kDc, 20, 50},
      {FanProfileKind::kTurbo, FanProfileSet::kFixed, 21, 51},
  };
  for (const auto& [kind, set, start, end] : kCases) {
    profile.set = set;
    registers[{2, 0x10}] = 0;
    FanProgramProfile(1, profile, kind, false);
    EXPECT_EQ(At(0, 0x61), start) << static_cast<int>(kind);
    EXPECT_EQ(At(0, 0x62), end) << static_cast<int>(kind);
    EXPECT_EQ(At(2, 0x10), set == FanProfileSet::kPwm ? start + 30 : 0) << "the break";
  }
  accesses.clear();
  FanProgramProfile(1, profile, static_cast<FanProfileKind>(5), false);
  EXPECT_THAT(accesses, testing::IsEmpty());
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
