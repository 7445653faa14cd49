#include "engine/core/lib/speed_marks.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/runtime/heap.h"
#include "platform/uefi/services.h"
#include "tests/fake/clock.h"
#include "tests/fake/inspect.h"
#include "tests/fake/machine.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view kPoolPeak = "speed: peak pool ";

std::vector<std::string> Traces(bool pool_peaks) {
  std::vector<std::string> texts;
  for (const auto& code : fake::StatusCodes()) {
    if (code.text.starts_with(kPoolPeak) == pool_peaks) texts.push_back(code.text);
  }
  return texts;
}

void* Allocate(size_t size) {
  void* block = nullptr;
  EXPECT_EQ(LibBootServices->AllocatePool(EfiBootServicesData, size, &block), EFI_SUCCESS);
  return block;
}

void KeyShown() {
  SpeedMarkKey(1);
  SpeedMarkFrame(/*whole_screen=*/false);
}

// Each mark is answered by one frame only, so that a screen that keeps changing by itself (the
// clock, the sensors) adds no lines; the setup key waits for a frame that fills the screen.
TEST(SpeedMarks, EachIsReportedOnceByTheFrameThatAnswersIt) {
  fake::PowerOn();
  SpeedMarkSetupKey();
  fake::AdvanceMs(3);
  SpeedMarkFrame(/*whole_screen=*/false);
  SpeedMarkKey(4);
  fake::AdvanceMs(2);
  SpeedMarkFrame(/*whole_screen=*/true);
  SpeedMarkFrame(/*whole_screen=*/true);
  EXPECT_THAT(Traces(false), ElementsAre("speed: setup key to first frame 5000000\n",
                                         "speed: key 0x4 shown after 2000000\n"));
}

// The last line read is the most that was ever held, also between two frames.
TEST(SpeedMarks, ThePoolsHighWaterMarkIsReportedWhenItRises) {
  constexpr size_t kLarge = size_t{8} << 20;
  fake::PowerOn();
  LibBootServices->FreePool(Allocate(kLarge));
  KeyShown();
  const size_t peak = CurrentHeapUse().peak;
  EXPECT_GE(peak, kLarge);
  EXPECT_THAT(Traces(true),
              ElementsAre(std::string(kPoolPeak) + std::to_string(peak) + " bytes\n"));

  fake::StatusCodes().clear();
  void* block = Allocate(kLarge / 2);
  KeyShown();
  EXPECT_THAT(Traces(true), IsEmpty());
  LibBootServices->FreePool(block);
}

}  // namespace
