#include "engine/core/lib/speed_marks.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/fake/clock.h"
#include "tests/fake/inspect.h"
#include "tests/fake/machine.h"

namespace {

using testing::ElementsAre;

std::vector<std::string> Traces() {
  std::vector<std::string> texts;
  for (const auto& code : fake::StatusCodes()) texts.push_back(code.text);
  return texts;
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
  EXPECT_THAT(Traces(), ElementsAre("speed: setup key to first frame 5000000\n",
                                    "speed: key 0x4 shown after 2000000\n"));
}

}  // namespace
