// Seeded random keys and pointer actions over the whole of setup, with the sanitizers watching.
//
// VORN_RANDOM_SEED chooses the sequence and VORN_RANDOM_STEPS its length. CTest runs a short one;
// a long one is, for instance:
//
//   VORN_RANDOM_STEPS=100000 build/host/tests/faults_test --gtest_filter='RandomInput.*'
//
// VORN_RANDOM_LEAK_CHECK=N looks for lost memory after every N entries of setup, and names the step
// and the action that ended the entry before: what a run of setup loses shows up there, and not
// only when the process ends.
//
// Whatever ends setup (a save and reset, a boot, leaving) is answered by entering it again, with
// the variables put back as they were at the start: a password typed at random would otherwise
// lock every later run out.

#include <sanitizer/lsan_interface.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "engine/core/post/post_services.h"
#include "gui/setup/screen_stack.h"
#include "gui/toolkit/input/input_manager.h"
#include "platform/uefi/load_option.h"
#include "tests/fake/file_system.h"
#include "tests/support/setup_rig.h"

namespace {

constexpr uint64_t kDefaultSeed = 20261229;
constexpr uint64_t kDefaultSteps = 1500;

// A step that takes longer than this on the wall clock has hung.
constexpr auto kStepLimit = std::chrono::seconds(30);
// Steps in a row in which the program ran no loop pass, or stayed out of setup.
constexpr int kMostIdleSteps = 300;
// A long walk says how far it has come this often.
constexpr uint64_t kProgressSteps = 100000;

uint64_t Setting(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

// A line of what the system says of this process, such as its threads or its resident memory.
std::string ProcessFigure(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(name + ":"))
      return line.substr(line.find_first_not_of(" \t", name.size() + 1));
  }
  return "?";
}

// Ends the process with the seed and the step when one step takes too long.
class StepWatch {
 public:
  explicit StepWatch(uint64_t seed) : seed_(seed), thread_([this] { Watch(); }) {}
  ~StepWatch() {
    done_ = true;
    thread_.join();
  }
  void Start(uint64_t step, int action) {
    action_ = action;
    step_ = step;
    started_ = Now();
  }

 private:
  static int64_t Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Watch() {
    const int64_t limit = std::chrono::milliseconds(kStepLimit).count();
    while (!done_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      if (Now() - started_ > limit) {
        std::fprintf(stderr, "step %llu (action %d) of seed %llu has hung\n",
                     static_cast<unsigned long long>(step_.load()), action_.load(),
                     static_cast<unsigned long long>(seed_));
        std::abort();
      }
    }
  }

  const uint64_t seed_;
  std::atomic<bool> done_ = false;
  std::atomic<uint64_t> step_ = 0;
  std::atomic<int> action_ = 0;
  std::atomic<int64_t> started_ = Now();
  std::thread thread_;
};

// Every key that setup or one of its tools reacts to, and some that nothing should.
const Key kKeys[] = {
    keys::kUp,
    keys::kDown,
    keys::kLeft,
    keys::kRight,
    keys::kUp,
    keys::kDown,
    keys::kLeft,
    keys::kRight,
    keys::kHome,
    keys::kEnd,
    keys::kPageUp,
    keys::kPageDown,
    keys::kEnter,
    keys::kEnter,
    keys::kEnter,
    keys::kEscape,
    keys::kEscape,
    keys::kTab,
    keys::kShiftTab,
    keys::kBackspace,
    keys::kDelete,
    {SCAN_F1},
    {SCAN_F2},
    {SCAN_F3},
    {SCAN_F4},
    {SCAN_F5},
    {SCAN_F6},
    {SCAN_F7},
    {SCAN_F7},
    {SCAN_F8},
    {SCAN_F9},
    {SCAN_F10},
    {SCAN_F11},
    {SCAN_F12},
    {SCAN_INSERT},
    {.character = u'+'},
    {.character = u'-'},
    {.character = u' '},
    {.character = u'y'},
    {.character = u'n'},
    {.scan_code = SCAN_F12, .shift_state = EFI_LEFT_CONTROL_PRESSED},
    {.character = u's', .shift_state = EFI_LEFT_CONTROL_PRESSED},
    {.character = u'f', .shift_state = EFI_LEFT_CONTROL_PRESSED},
    {.character = u'\t', .shift_state = EFI_LEFT_ALT_PRESSED},
};

constexpr char16_t kTyped[] = u"aZ09.:-_ \\/%";

enum Action {
  kKey,
  kCharacter,
  kClickLabel,
  kClickAnywhere,
  kSecondaryClick,
  kDoubleClick,
  kMove,
  kWheel,
  kDrag,
  kWait,
  kActionCount
};
constexpr int kWeights[kActionCount] = {44, 8, 18, 5, 2, 3, 4, 6, 6, 4};

class RandomInput : public SetupRig {
 protected:
  RandomInput() : seed_(Setting("VORN_RANDOM_SEED", kDefaultSeed)), random_(seed_) {
    std::fprintf(stderr, "seed %llu\n", static_cast<unsigned long long>(seed_));
  }

  void SetUp() override {
    fake::PowerOn();
    // A stick with a folder, a file that is no image and room for profiles and screenshots;
    // without a signed image ZO Flash never writes the flash.
    fake::AddUsbStick().AddFile(u"\\FW\\NOT.CAP", Bytes(5000, 0x42)).AddFile(u"\\NOTE.TXT", {});
    AddBootOption(1, u"First system", EFI_SUCCESS);
    AddBootOption(2, u"Second system", EFI_LOAD_ERROR);
    InstallBoard();
    ASSERT_EQ(StartDriver(), EFI_SUCCESS);
    initial_variables_ = fake::Variables();
  }

  void AddBootOption(uint16_t number, const std::u16string& name, EFI_STATUS result) {
    const Bytes path = fake::PciPath(static_cast<uint8_t>(number + 10));
    fake::AddImage(path, [result](EFI_HANDLE) { return result; });
    order_.push_back(number);
    const LoadOption option = {LOAD_OPTION_ACTIVE, name, path, {}};
    ASSERT_EQ(WriteVariable(LoadOptionName(u"Boot", number).c_str(), kGlobalVariableGuid,
                            kNonVolatileRuntime, SerializeLoadOption(option)),
              EFI_SUCCESS);
    ASSERT_EQ(WriteOptionOrder(kBootOrderName, order_), EFI_SUCCESS);
  }

  uint64_t Below(uint64_t bound) {
    return std::uniform_int_distribution<uint64_t>(0, bound - 1)(random_);
  }
  int32_t Between(int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random_);
  }

  Action PickAction() {
    std::discrete_distribution<int> pick(std::begin(kWeights), std::end(kWeights));
    return static_cast<Action>(pick(random_));
  }

  Spot AnySpot() {
    return {Between(0, static_cast<int32_t>(fake::Display().Width()) - 1),
            Between(0, static_cast<int32_t>(fake::Display().Height()) - 1)};
  }

  // Mostly something that shows a text, since that is where the controls are.
  Spot SomeTarget() {
    const std::vector<CView*> labels = ShownLabels();
    if (labels.empty() || Below(4) == 0) return AnySpot();
    const CView* label = labels[Below(labels.size())];
    const Spot spot(label, Between(0, std::max(0, label->GetWidth() - 1)),
                    Between(0, std::max(0, label->GetHeight() - 1)));
    return {std::clamp<int32_t>(spot.x, 0, static_cast<int32_t>(fake::Display().Width()) - 1),
            std::clamp<int32_t>(spot.y, 0, static_cast<int32_t>(fake::Display().Height()) - 1)};
  }

  void Perform(Action action) {
    switch (action) {
      case kKey:
        return Press(kKeys[Below(std::size(kKeys))]);
      case kCharacter:
        return Press({.character = kTyped[Below(std::size(kTyped) - 1)]});
      case kClickLabel:
        return Click(SomeTarget());
      case kClickAnywhere:
        return Click(AnySpot());
      case kSecondaryClick:
        return Click(SomeTarget(), PointerButton::kSecondary);
      case kDoubleClick: {
        const Spot spot = SomeTarget();
        Click(spot);
        return Click(spot);
      }
      case kMove:
        return MovePointer(AnySpot());
      case kWheel:
        MovePointer(SomeTarget());
        return Wheel(Between(-3, 3));
      case kDrag:
        return Drag(SomeTarget(), SomeTarget(), Between(1, 6));
      case kWait:
        return Advance(static_cast<uint32_t>(Between(10, 3000)), 50);
      case kActionCount:
        break;
    }
  }

  void EnterAgain() {
    ++entries_;
    fake::Variables() = initial_variables_;
    fake::Keyboard().Press(SCAN_DELETE);
    Launch([] { PostHandOff(); });
  }

  // Ends every loop, modal ones first, as a reset from deep inside a dialog would: whatever was
  // shown is freed, so the leak check at the end of the process sees only what setup lost.
  void LeaveSetup() {
    constexpr int kMostLoops = 64;
    for (int loop = 0; IsRunning() && loop < kMostLoops; ++loop) {
      Do([] {
        CInputManager::Instance().EndModalLoop();
        CInputManager::Instance().Quit();
      });
    }
    EXPECT_FALSE(IsRunning() && GuiScreens().GuiCurrentScreen) << "setup could not be left";
  }

  const uint64_t seed_;
  std::mt19937_64 random_;
  std::vector<uint16_t> order_;
  std::vector<fake::StoredVariable> initial_variables_;
  uint64_t entries_ = 0;
};

TEST_F(RandomInput, NeitherBreaksNorHangsSetup) {
  const uint64_t steps = Setting("VORN_RANDOM_STEPS", kDefaultSteps);
  const size_t flash_writes = fake::CallCount(fake::Call::kWriteBlocks);
  const auto started = std::chrono::steady_clock::now();
  StepWatch watch(seed_);
  EnterAgain();

  const uint64_t leak_check_entries = Setting("VORN_RANDOM_LEAK_CHECK", 0);
  int idle_steps = 0;
  Action action = kWait;
  for (uint64_t step = 0; step < steps; ++step) {
    SCOPED_TRACE("seed " + std::to_string(seed_) + ", step " + std::to_string(step));
    if (!IsRunning()) {
      if (leak_check_entries && entries_ % leak_check_entries == 0 &&
          __lsan_do_recoverable_leak_check()) {
        FAIL() << "memory was lost by entry " << entries_ << " of setup, which step " << step - 1
               << " (action " << action << ") ended";
      }
      EnterAgain();
    }
    action = PickAction();
    watch.Start(step, action);
    const uint64_t passes = PassCount();
    Perform(action);

    const bool idle = IsRunning() && (PassCount() == passes || !GuiScreens().GuiCurrentScreen);
    idle_steps = idle ? idle_steps + 1 : 0;
    ASSERT_LT(idle_steps, kMostIdleSteps) << "setup stopped answering\n" << fake::DebugLog();
    if (testing::Test::HasFatalFailure()) return;
    if ((step + 1) % kProgressSteps == 0) {
      std::fprintf(stderr, "%llu steps, setup entered %llu times\n",
                   static_cast<unsigned long long>(step + 1),
                   static_cast<unsigned long long>(entries_));
    }
  }

  ASSERT_NO_FATAL_FAILURE(LeaveSetup());
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%llu steps of seed %llu in %.0f s, setup entered %llu times; %s threads, %s\n",
              static_cast<unsigned long long>(steps), static_cast<unsigned long long>(seed_),
              seconds, static_cast<unsigned long long>(entries_), ProcessFigure("Threads").c_str(),
              ProcessFigure("VmRSS").c_str());
  EXPECT_EQ(fake::CallCount(fake::Call::kWriteBlocks), flash_writes) << "the flash was written";
}

}  // namespace
