// Entering and leaving setup again and again gives back all the pool that a visit takes. On the
// host the program's `new` takes from the heap rather than from the pool, so both are counted.

#include <cstdio>
#include <string>

#include "engine/front_end.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/zo_mode.h"
#include "platform/vendor/fan_profile.h"
#include "tests/support/setup_rig.h"

// From the sanitizers' runtime: what the heap holds now.
extern "C" size_t __sanitizer_get_current_allocated_bytes();

namespace {

constexpr int kRounds = 100;
// The heap's containers grow their capacity now and then; a leak of 100 bytes a round shows.
constexpr size_t kHeapSlack = 8 * 1024;

class EnteringAndLeaving : public SetupRig {
 protected:
  // Through the one road in that the power-on flow and SendForm share, out through the Exit tab.
  void VisitSetup() {
    Launch([] { EXPECT_EQ(GuiSetupEntry(), EFI_SUCCESS); });
    if (GuiIsCurrentScreen(ZoModeRoot())) Press({SCAN_F7});
    ASSERT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot));
    OpenTab(u"Main");
    OpenTab(u"Exit");
    Activate(u"Discard Changes & Exit");
    PressButtonNamed(u"Ok");
    ASSERT_FALSE(IsRunning()) << "setup was not left";
  }
};

struct Held {
  size_t pool_bytes = fake::PoolByteCount();
  size_t pool_blocks = fake::PoolBlockCount();
  size_t heap_bytes = __sanitizer_get_current_allocated_bytes();
};

void Print(const char* when, const Held& held) {
  std::printf("%-22s pool %zu bytes in %zu blocks, heap %zu bytes\n", when, held.pool_bytes,
              held.pool_blocks, held.heap_bytes);
}

TEST_F(EnteringAndLeaving, AHundredRoundsLeaveThePoolAsTheFirstDid) {
  ASSERT_NO_FATAL_FAILURE(StartSystem());
  Print("before setup", Held());
  // What the fake machine itself records would grow with each round.
  const auto forget_records = [] {
    fake::StatusCodes().clear();
    fake::VariableReads().clear();
    fake::VariableWrites().clear();
    std::vector<EFI_GUID>().swap(fake::InstallHistory());
  };
  ASSERT_NO_FATAL_FAILURE(VisitSetup());
  forget_records();
  const Held first;
  Print("after the first round", first);
  for (int round = 1; round < kRounds; ++round) {
    ASSERT_NO_FATAL_FAILURE(VisitSetup()) << "round " << round;
    forget_records();
    if (round % 10 == 0) Print(("after round " + std::to_string(round)).c_str(), Held());
  }
  const Held last;
  Print("after the last round", last);
  EXPECT_EQ(last.pool_bytes, first.pool_bytes);
  EXPECT_EQ(last.pool_blocks, first.pool_blocks);
  EXPECT_LE(last.heap_bytes, first.heap_bytes + kHeapSlack);
  EXPECT_EQ(fake::ProtocolCount(kFanProfileProtocolGuid), 1u);
  EXPECT_FALSE(HasReset());
}

}  // namespace
