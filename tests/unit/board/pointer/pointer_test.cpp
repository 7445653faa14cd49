#include "board/pointer/pointer.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "board/pointer/hid_report.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/pointer_device.h"
#include "tests/fake/machine.h"

namespace board {
namespace {

using enum PointerButtonCode;
using State = std::tuple<int32_t, int32_t, PointerButtonCode>;

class PointerProtocol : public testing::Test {
 protected:
  void SetUp() override {
    fake::PowerOn();
    ASSERT_EQ(InstallPointer(), EFI_SUCCESS);
    device_ = LocateProtocol<PointerDeviceProtocol>();
    device_->SetBounds(device_, 0, 0, 1000, 500);
    device_->SetMode(device_, kPointerModeGraphics);
    Drain();
  }

  // The changes that a client sees while it polls.
  std::vector<State> Drain() {
    std::vector<State> changes;
    for (int i = 0; i < 100; ++i) {
      auto [x, y, code] = last_;
      device_->Poll(device_, nullptr, nullptr, nullptr);
      device_->GetPosition(device_, &x, &y, nullptr);
      device_->GetButtonCode(device_, &code);
      if (State{x, y, code} != last_) changes.push_back(last_ = {x, y, code});
    }
    return changes;
  }

  PointerDeviceProtocol* device_ = nullptr;
  State last_;
};

TEST_F(PointerProtocol, ASlowClientSeesEveryClickInItsPlaceAndOnlyTheLastMove) {
  SubmitPointerReport({.x = {1, 100}, .y = {1, 100}});
  SubmitPointerReport({.x = {5, 100}, .y = {5, 100}});
  SubmitPointerReport({.x = {10, 100}, .y = {10, 100}, .primary = true});
  SubmitPointerReport({.x = {10, 100}, .y = {10, 100}});
  SubmitPointerReport({.x = {-9999}, .y = {9999}, .secondary = true, .middle = true});
  SubmitPointerReport({.middle = true});
  EXPECT_EQ(Drain(), (std::vector<State>{{50, 25, kNone},
                                         {100, 50, kPrimary},
                                         {100, 50, kNone},
                                         {0, 499, kSecondary},
                                         {0, 499, kTertiary}}));
  EXPECT_TRUE(device_->IsBusy(device_));
}

// A move that a report brings with a press or a release is not a move of the held button: that
// would cancel the click.
TEST_F(PointerProtocol, AReportIsOneChangeOfPlaceAndButtons) {
  const auto at = [](int32_t x, bool primary = false) {
    return PointerReport{.x = {x, 1000}, .y = {50, 500}, .primary = primary};
  };
  SubmitPointerReport(at(100, true));
  SubmitPointerReport(at(120));
  EXPECT_EQ(Drain(), (std::vector<State>{{100, 50, kPrimary}, {120, 50, kNone}}));

  SubmitPointerReport(at(100, true));
  SubmitPointerReport(at(110, true));
  SubmitPointerReport(at(115, true));
  SubmitPointerReport(at(120));
  EXPECT_EQ(Drain(),
            (std::vector<State>{{100, 50, kPrimary}, {115, 50, kPrimary}, {120, 50, kNone}}))
      << "a move with the button held is kept";
}

TEST_F(PointerProtocol, EachWheelNotchIsAChange) {
  SubmitPointerReport({.wheel = -2});
  EXPECT_EQ(
      Drain(),
      (std::vector<State>{
          {500, 250, kWheelDown}, {500, 250, kNone}, {500, 250, kWheelDown}, {500, 250, kNone}}));
}

TEST_F(PointerProtocol, NoButtonSticksAfterAFloodOrAStop) {
  for (int i = 1; i <= 501; ++i) SubmitPointerReport({.x = {i, 1000}, .primary = i % 2 == 0});
  EXPECT_EQ(Drain().back(), (State{501, 250, kNone}));

  SubmitPointerReport({.primary = true});
  device_->Stop(device_);
  SubmitPointerReport({.x = {5}, .primary = true});
  device_->Start(device_);
  EXPECT_TRUE(Drain().empty());
}

// Keys under report 1; under report 2 five buttons, two relative axes of 12 bits and a wheel.
constexpr uint8_t kCombinedDevice[] = {
    0x05, 0x01, 0x09, 0x06, 0xa1, 0x01, 0x85, 0x01, 0x05, 0x07, 0x19, 0x00, 0x29, 0x65, 0x75,
    0x08, 0x95, 0x06, 0x81, 0x00, 0xc0, 0x05, 0x01, 0x09, 0x02, 0xa1, 0x01, 0x85, 0x02, 0x09,
    0x01, 0xa1, 0x00, 0x05, 0x09, 0x19, 0x01, 0x29, 0x05, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01,
    0x95, 0x05, 0x81, 0x02, 0x95, 0x03, 0x81, 0x01, 0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x16,
    0x01, 0xf8, 0x26, 0xff, 0x07, 0x75, 0x0c, 0x95, 0x02, 0x81, 0x06, 0x09, 0x38, 0x15, 0x81,
    0x25, 0x7f, 0x75, 0x08, 0x95, 0x01, 0x81, 0x06, 0xc0, 0xc0};

TEST(HidReport, FindsTheMouseInACombinedDevice) {
  const auto layout = ParseHidPointerLayout(kCombinedDevice);
  ASSERT_TRUE(layout);
  const auto report = DecodeHidReport(*layout, Bytes{2, 0b10101, 0xfe, 0x5f, 0x10, 0xff});
  ASSERT_TRUE(report);
  EXPECT_EQ(std::tie(report->x.value, report->x.range, report->y.value, report->wheel),
            std::tuple(-2, 0, 0x105, -1));
  EXPECT_EQ(std::tie(report->primary, report->secondary, report->middle),
            std::tuple(true, false, true));

  EXPECT_FALSE(DecodeHidReport(*layout, Bytes{1, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(DecodeHidReport(*layout, Bytes{2, 0, 0}));
  EXPECT_FALSE(ParseHidPointerLayout({kCombinedDevice, 21})) << "only a keyboard";
}

// A damaged descriptor gives no layout or one whose reports decode within their bytes: a report
// decodes exactly when it holds both axes, and a position lies within its range.
TEST(HidReport, SurvivesDamagedDescriptors) {
  std::mt19937 random(1);
  for (int round = 0; round < 20000; ++round) {
    Bytes descriptor = ToBytes(kCombinedDevice);
    for (int i = 0; i < 3; ++i) descriptor[random() % descriptor.size()] = random();
    const auto layout = ParseHidPointerLayout(descriptor);
    if (!layout) continue;
    Bytes report(random() % 12);
    for (uint8_t& byte : report) byte = random();
    if (!report.empty()) report[0] = layout->report_id;

    const auto holds = [&](const HidPointerLayout::Field& field) {
      return uint64_t{field.bit_offset} + field.bit_count <= report.size() * 8;
    };
    const auto decoded = DecodeHidReport(*layout, report);
    ASSERT_EQ(decoded.has_value(), holds(layout->x) && holds(layout->y)) << "round " << round;
    if (!decoded) continue;
    for (const PointerReport::Axis& axis : {decoded->x, decoded->y}) {
      if (axis.range == 0) continue;
      ASSERT_TRUE(axis.value >= 0 && axis.value < axis.range)
          << "round " << round << ": " << axis.value << " of " << axis.range;
    }
  }
}

}  // namespace
}  // namespace board
