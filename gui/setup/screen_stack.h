// Which screen is in front, and to which one a popup returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "gui/setup/tree/item_tree.h"
#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/input/timer_service.h"

struct DialogResult;

// Which screens are up for as long as setup runs: the one in front, the main one behind the
// popups, and the dialog whose modal loop runs. The setup session owns it (`GuiScreens()`).
class ScreenStack {
 public:
  ScreenStack() = default;
  ScreenStack(const ScreenStack&) = delete;
  ScreenStack& operator=(const ScreenStack&) = delete;

  // The tree that was shown last, and its item.
  GuiItemNode* GuiCurrentScreen = nullptr;
  GuiItem* GuiCurrentScreenItem = nullptr;

  // The screen behind the popups, and the item that gets the focus back there. All four of these
  // turn null when what they point to is freed.
  GuiItemNode* GuiMainScreen = nullptr;
  GuiItem* GuiMainScreenItem = nullptr;

  // A boot order that was rearranged in a list and has not been written yet.
  std::optional<std::vector<uint16_t>> GuiPendingBootOrder;
  // Its size in bytes, as the variable would hold it; 0 when there is none.
  size_t GuiPendingBootOrderSize() const {
    return GuiPendingBootOrder ? GuiPendingBootOrder->size() * sizeof(uint16_t) : 0;
  }

  // The black screen behind the boot menu, and behind setup while that is being built.
  GuiItemNode* GuiBootMenuBackground = nullptr;

  // The result of the dialog whose modal loop runs; the innermost one when dialogs nest.
  DialogResult* GuiDialogRunning = nullptr;

  // Every screen and popup that `GuiItemTreeInstall` has built, with the variable that names it,
  // until `GuiItemTreeFree` or the end of setup frees it.
  std::vector<InstalledScreen> installed_screens;

  // One timer serves whichever screen is in front.
  TimerHandle refresh_timer = kNoTimer;
  // The overlay that the user opened was hidden for the popup in front, and comes back after it.
  bool overlay_put_away_for_popup = false;
};

// The screens of the setup that runs; only while it runs.
ScreenStack& GuiScreens();

// False also when setup does not run.
bool GuiIsCurrentScreen(const GuiItemNode* root);

// Brings a screen or popup to the front and gives it the keyboard. A null node does nothing.
void GuiItemTreeShow(GuiItemNode* node, GuiItem* focus = nullptr);

// Makes a screen the main one and shows it.
void GuiShowAsMainScreen(GuiItemNode* node, GuiItem* focus = nullptr);
// Closes whatever lies over the main screen.
void GuiShowCurrentScreen();
// The same after many values changed: Advanced Mode shows the page of its current tab afresh.
void GuiShowMainPage();
// Ends the running dialog, or closes the popup that is not one.
void GuiClosePopup();

enum class BoxAnswer : uint8_t { kFirstButton = 0, kSecondButton = 1 };

// What a dialog has been told by the time its modal loop ends: the row chosen from its list, or
// the button that closed a message box. The dialog owns it; its controls write into it.
struct DialogResult {
  bool GuiDialogChosen = false;  // A row of the dialog's list was activated: this one.
  uint16_t GuiDialogResultIndex = 0;
  BoxAnswer GuiMessageBoxAnswer = BoxAnswer::kSecondButton;  // Also when Esc closed it.

  // Takes the row and ends the dialog's modal loop.
  void Choose(size_t row);
};

// Shows a dialog and returns what it was told when one of its handlers has ended the modal loop.
DialogResult GuiRunDialog(GuiItemNode* dialog, GuiItem* focus = nullptr);
// The same for a dialog whose controls have been bound to `result` while it was built.
void GuiRunDialog(GuiItemNode* dialog, DialogResult& result, GuiItem* focus = nullptr);
// Binds an option list of a dialog so that activating a row answers `result` with it.
void GuiDialogBindList(GuiItemNode* list, DialogResult& result);

// Whether a dialog's modal loop runs, or the progress box is up.
bool GuiDialogIsRunning();
// The result of the dialog that runs, for the message box's buttons; null when none runs.
DialogResult* GuiRunningDialog();
// Ends the modal loop of the dialog that runs, once; does nothing when none runs.
void GuiEndRunningDialog();
// Makes `dialog` the one that runs, outside of a modal loop, and returns the one it replaces.
DialogResult* GuiExchangeRunningDialog(DialogResult* dialog);

// For as long as it lives, no dialog counts as running: the screenshot picker runs on its own.
class GuiDialogSuspension {
 public:
  GuiDialogSuspension() : outer_(GuiExchangeRunningDialog(nullptr)) {}
  ~GuiDialogSuspension() { GuiExchangeRunningDialog(outer_); }
  GuiDialogSuspension(const GuiDialogSuspension&) = delete;
  GuiDialogSuspension& operator=(const GuiDialogSuspension&) = delete;

 private:
  DialogResult* const outer_;
};
// Brings the display up to date in the middle of a long operation.
void GuiRedraw();

// Ask for the texts and values of several screens to be read again.
void GuiInvalidateMainScreens();
void GuiInvalidateAllScreens();

// Clears every pointer of the front end that leads to a node which is being freed.
void GuiForgetNode(const GuiItemNode& node);
