#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/toolkit/input/listeners.h"
#include "gui/toolkit/motion/motion_limits.h"
#include "platform/kit/color.h"
#include "platform/uefi/protocols/console.h"
#include "tests/fake/task.h"

struct Key {
  uint16_t scan_code = SCAN_NULL;
  char16_t character = CHAR_NULL;
  uint32_t shift_state = 0;
};

// Other keys are written like Key{SCAN_F10} or Key{.character = u'+'}.
namespace keys {
inline constexpr Key kUp{SCAN_UP};
inline constexpr Key kDown{SCAN_DOWN};
inline constexpr Key kLeft{SCAN_LEFT};
inline constexpr Key kRight{SCAN_RIGHT};
inline constexpr Key kHome{SCAN_HOME};
inline constexpr Key kEnd{SCAN_END};
inline constexpr Key kPageUp{SCAN_PAGE_UP};
inline constexpr Key kPageDown{SCAN_PAGE_DOWN};
inline constexpr Key kDelete{SCAN_DELETE};
inline constexpr Key kEscape{SCAN_ESC};
inline constexpr Key kEnter{.character = CHAR_CARRIAGE_RETURN};
inline constexpr Key kTab{.character = CHAR_TAB};
inline constexpr Key kShiftTab{.character = CHAR_TAB, .shift_state = EFI_LEFT_SHIFT_PRESSED};
inline constexpr Key kBackspace{.character = CHAR_BACKSPACE};
}  // namespace keys

enum class PointerButton { kPrimary, kSecondary, kTertiary };

// A point of the screen, or the middle of a view.
struct Spot : MotionPoint {
  Spot(int32_t x, int32_t y) : MotionPoint{x, y} {}
  Spot(const CView* view);
  // Counted from the view's top left corner.
  Spot(const CView* view, int32_t x, int32_t y);
};

// Sits in front of a program that runs the toolkit's loops on the fake machine, as its user would.
//
// The program is a task that waits for the test inside a loop pass, main or modal, between painting
// and reading input. So a test reads from top to bottom even across dialogs, and between two steps
// it may look at, and change, anything. Every step returns once its result is on the screen, or the
// program has ended, or a minute has passed outside the loops. A pass takes only a microsecond.
class GuiDriver : private CLoopNotifier {
 public:
  GuiDriver();
  virtual ~GuiDriver();

  // Runs `program` up to its first finished picture. One that is still running when the test ends
  // is abandoned.
  void Launch(std::function<void()> program);
  bool IsRunning() const { return task_ && task_->outcome() == fake::Outcome::kRunning; }
  fake::Task& GetTask() { return *task_; }
  // The loop passes so far, main and modal: a program that has stopped passing has stopped
  // answering.
  uint64_t PassCount() const { return passes_; }
  // Calls `action` as an event handler would be called. Needed for what opens a modal loop.
  void Do(std::function<void()> action);

  void RunPasses(int count);
  // Runs passes until there is nothing left to paint.
  void Settle();
  // Lets time pass, with a loop pass every `step_ms`.
  void Advance(uint32_t ms, uint32_t step_ms = 20);
  // The same until `condition` holds; false when the time runs out first.
  [[nodiscard]] bool AdvanceUntil(const std::function<bool()>& condition,
                                  uint32_t limit_ms = 60'000);

  void Press(const Key& key, int times = 1);
  void Type(std::u16string_view text);

  void MovePointer(Spot spot);
  void PressButton(PointerButton button = PointerButton::kPrimary);
  void ReleaseButton();
  // Moves there and releases the buttons in one report of the device.
  void ReleaseButtonAt(Spot spot);
  void Click(Spot spot, PointerButton button = PointerButton::kPrimary);
  // Moves in equal steps of `step_ms` each. It takes five steps to make a fling.
  void Drag(Spot from, Spot to, int steps = 4, uint32_t step_ms = 20);
  // Positive notches turn the wheel up.
  void Wheel(int notches);

  // What the display shows.
  static kit::Color ColorAt(Spot spot);
  // Writes screenshots/`name`.png in the build folder.
  static void SaveScreenshot(const std::string& name);

  // The views of the labels that are visible and not scrolled out of sight, bottom to top, in the
  // subtree of `root`. The default is the desktop's topmost visible screen or popup.
  static std::vector<CView*> ShownLabels(CView* root = nullptr);
  static std::vector<std::u16string> ShownTexts(CView* root = nullptr);
  // The topmost of those labels whose text contains `text`, or null.
  static CView* FindText(std::u16string_view text, CView* root = nullptr);

 protected:
  // By default through the board's pointer driver.
  virtual void SubmitPointer(const PointerState& state);

 private:
  void OnLoopNotify(LoopNotifyKind kind, uint32_t argument) override;
  // Lets the program run for as long as `go_on`, asked in each pass, says so.
  void RunWhile(std::function<bool()> go_on);
  void SendPointer(const PointerState& state);

  std::optional<fake::Task> task_;
  std::function<bool()> go_on_;
  std::function<void()> action_;
  uint64_t passes_ = 0;
  PointerState pointer_;
};
