// Each program runs all of its tests in one process, one after the other. A test leaves nothing
// behind for the next: what it changes is either owned by its fixture or put back by it. Each test
// begins as a machine does whose firmware is freshly loaded: the board as it is built by default,
// and the setup driver's image not yet started.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "board/settings.h"
#include "engine/core/driver_entry.h"

namespace {

// CTest shows gtest's brief report, which names only the tests that finished. The sanitizers name
// the test in the stack that they print; an abort (the fake machine's verdict on a misuse, a failed
// assert) would not, so it says which test it ended.
void SayWhichTestAborted(int signal) {
  if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info()) {
    const std::string line =
        std::string("\n*** aborted in ") + test->test_suite_name() + "." + test->name() + "\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

class FreshImages : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    board::settings = {};
    EngineStartFresh();
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  std::signal(SIGABRT, SayWhichTestAborted);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshImages);
  return RUN_ALL_TESTS();
}
