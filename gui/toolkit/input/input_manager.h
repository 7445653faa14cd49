#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>

#include "engine/core/post/action_code.h"
#include "gui/toolkit/input/keyboard.h"
#include "gui/toolkit/input/listeners.h"
#include "gui/toolkit/views/weak_view.h"

// The polling loop of the graphical setup, and the tables of those whom it serves.
class CInputManager {
 public:
  static constexpr int32_t kNoSlot = -1;

  // Sees each key before the focus chain does; true when it used the key, which then goes no
  // further.
  using HotKeyHandler = std::function<bool(const ActionKeyData& key, ActionCode code)>;

  static CInputManager& Instance();

  // Prepares for a run of the GUI: finds the console's keyboard and forgets the last run's input.
  void Reset();

  // Runs passes until `Quit`, and returns the code given to it. A request made before the loop
  // started does not count.
  int32_t RunMainLoop();
  void Quit(int32_t exit_code = 0) {
    quit_ = true;
    exit_code_ = exit_code;
  }
  bool IsQuitting() const { return quit_; }
  // Runs passes, without page refreshes and package changes, until `EndModalLoop`. Nested loops
  // share that request, so it ends them all. Inside `RunModalPass` a loop ends after one pass.
  void RunModalLoop();
  // Paints what is pending: one modal pass, in which a loop that a handler starts also ends after
  // its first pass.
  void RunModalPass();
  // A modal loop that runs until it is ended, also inside `RunModalPass`.
  void RunModalLoopToEnd();
  void EndModalLoop() { modal_end_ = true; }
  // Lets the loop further out go on, after one inside it has ended.
  void ContinueModalLoop() { modal_end_ = false; }
  bool IsModalLoopEnding() const { return modal_end_; }
  // One pass of the main loop.
  void RunMainPass();
  void SetPageRefreshHandler(std::function<void()> handler) { page_refresh_ = std::move(handler); }
  // Asked for by the front end when its pages must be shown anew, as after a change of language;
  // the next main pass calls the page refresh handler and takes the request back.
  void RequestPageRefresh() { GuiLanguageChanged = true; }
  bool IsPageRefreshRequested() const { return GuiLanguageChanged; }
  // Whether it was asked for; the request is gone afterwards.
  bool TakePageRefreshRequest() { return std::exchange(GuiLanguageChanged, false); }
  // Withheld while a page slides or a drop-down list is open: the periodic item refresh waits.
  void AllowPageRefresh(bool allowed) { GuiRefreshAllowed = allowed; }
  bool IsPageRefreshAllowed() const { return GuiRefreshAllowed; }
  // What the front end's own refresh of the rows on show waits for.
  struct RowRefresh {
    // Cleared while a picker's pop-up is open.
    bool GuiPeriodicRefreshOn = true;
    // Set while the rows are refreshed after a number or a text was edited.
    bool GuiEditRefreshActive = false;
  };
  RowRefresh& GetRowRefresh() { return row_refresh_; }
  void SetHotKeyHandler(HotKeyHandler handler) { hot_keys_ = std::move(handler); }

  // The steps of a pass.
  void PollKeys();
  void PollPointer();
  void RunTimers();
  // Maps the last key to its action code and gives it to the hot keys, then to the focus chain.
  void DispatchKey();

  // Each of these returns the slot taken, or `kNoSlot` when its table is full.
  int32_t AddNotifier(CLoopNotifier* notifier, LoopNotifyKind kind, uint32_t argument);
  // Frees every slot of `notifier`, which must not be called once it is gone.
  void RemoveNotifier(CLoopNotifier* notifier);
  int32_t AddPeriodicTimer(CPeriodicTimer* timer, int32_t period_ms);
  int32_t AddPointerListener(CPointerListener* listener);
  void RemovePointerListener(CPointerListener* listener);

  // Asks for the notifiers of one kind to be fired at the start of the next pass.
  void RequestNotify(LoopNotifyKind kind);
  bool IsNotifyPending(LoopNotifyKind kind) const;
  // Fires them now if they were asked for.
  void FirePendingNotifiers(LoopNotifyKind kind);
  void FireNotifiers(LoopNotifyKind kind);

  // The keyboard.
  const ActionKeyData& GetLastKey() const { return last_key_; }

  // The last key is the wheel's Up or Down, not the keyboard's.
  bool IsLastKeyFromWheel() const { return last_key_from_wheel_; }
  bool UsesKeyCodeProtocol() const { return keyboard_.UsesKeyCodeProtocol(); }

  // The focus chain, kept by `CFocusManager`.
  void AddFocusable(CView* view, bool enabled);
  void FocusFirst();
  void ClearFocusables();
  void SetFocus(CView* view);
  void ReleaseFocus(CView* view);
  CView* GetFocusOrFirst();
  CView* FindFocusable(FocusDirection direction) const;
  CView* GetFocusedView() const { return FindFocusable(FocusDirection::kFocused); }
  void ReorderFocusables(std::span<CView* const> views);
  void InsertFocusables(CView* after, std::span<CView* const> views);
  void RemoveFocusables(CView* anchor, std::span<CView* const> views);
  // The view of the item that gained the focus last, or of the container that passed that on
  // last; `GuiCommand::kRevealFocus` brings it into view.
  CView* GetLastFocusedView() const { return GuiLastFocusedView; }
  void SetLastFocusedView(CView* view) { GuiLastFocusedView = view; }

  // The pointer. The device stays its owner's, who takes it back by passing null.
  void SetPointerDevice(GuiPointerDevice* device) { pointer_device_ = device; }
  GuiPointerDevice* GetPointerDevice() const { return pointer_device_; }
  int32_t GetPointerX() const { return pointer_x_; }
  int32_t GetPointerY() const { return pointer_y_; }
  bool IsPrimaryHeld() const { return primary_held_; }
  // For a dialog that opens under a held button, whose release is then not reported.
  void ClearPrimaryHeld() { primary_held_ = false; }
  void ClearHover();
  // Ends a press or drag in progress without a click, before the screen under it is replaced.
  void CancelPointerGesture();

 private:
  friend class GuiInputBlock;
  friend class GuiWaitInput;

  struct Notifier {
    CLoopNotifier* object = nullptr;
    LoopNotifyKind kind{};
    uint32_t argument = 0;
  };
  struct PeriodicTimer {
    CPeriodicTimer* object = nullptr;
    int32_t period_ms = 0;
    uint64_t last_ms = 0;
  };

  CInputManager() = default;

  void ServeScreenAndInput();
  void DiscardInput();
  void DispatchButtons(const PointerState& state);
  void SendPointerEvent(void (CPointerListener::*event)(int32_t, int32_t));

  bool quit_ = false;
  int32_t exit_code_ = 0;
  bool modal_end_ = false;
  // Set inside `RunModalPass`: a modal loop then ends after its first pass.
  bool GuiModalSinglePass = false;
  // Set when the language changed, or a driver asked for the page to be read again.
  bool GuiLanguageChanged = false;
  bool GuiRefreshAllowed = true;
  RowRefresh row_refresh_;
  int32_t input_blocks_ = 0;
  int32_t input_waits_ = 0;
  bool wait_given_up_ = false;          // Esc came while a wait went on.
  uint32_t pending_notifications_ = 0;  // One bit for each `LoopNotifyKind`.
  std::function<void()> page_refresh_;
  HotKeyHandler hot_keys_;

  GuiKeyboard keyboard_;
  ActionKeyData last_key_{};
  // The view of the item that gained the focus last.
  WeakView GuiLastFocusedView;
  bool last_key_from_wheel_ = false;

  GuiPointerDevice* pointer_device_ = nullptr;
  int32_t pointer_x_ = 0;
  int32_t pointer_y_ = 0;
  bool primary_held_ = false;
  bool secondary_held_ = false;

  std::array<CPointerListener*, 5> pointer_listeners_{};
  std::array<PeriodicTimer, 20> timers_{};
  std::array<Notifier, 10> notifiers_{};
};

// While one lives, the program waits on something other than the user, who may only give up: the
// loops that run meanwhile (a progress box's pass, `Poll`) serve the keyboard and the pointer but
// act on nothing, and note Esc.
class [[nodiscard]] GuiWaitInput {
 public:
  GuiWaitInput() {
    CInputManager& input = CInputManager::Instance();
    if (input.input_waits_++ == 0) input.wait_given_up_ = false;
  }
  ~GuiWaitInput() { --CInputManager::Instance().input_waits_; }
  GuiWaitInput(const GuiWaitInput&) = delete;
  GuiWaitInput& operator=(const GuiWaitInput&) = delete;

  // Whether Esc came since the outermost wait began.
  bool GaveUp() const { return CInputManager::Instance().wait_given_up_; }
  // Takes the keys typed since the last pass; true once Esc came during a wait. Outside of one it
  // reads nothing.
  static bool Poll();
};

// While one lives, the loops paint but read no input; what the user did meanwhile is dropped.
class [[nodiscard]] GuiInputBlock {
 public:
  GuiInputBlock() { ++CInputManager::Instance().input_blocks_; }
  ~GuiInputBlock() {
    CInputManager& input = CInputManager::Instance();
    if (--input.input_blocks_ == 0) input.DiscardInput();
  }
  GuiInputBlock(const GuiInputBlock&) = delete;
  GuiInputBlock& operator=(const GuiInputBlock&) = delete;
};
