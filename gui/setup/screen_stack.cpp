#include "gui/setup/screen_stack.h"

#include <utility>

#include "gui/setup/board/xifan_page.h"
#include "gui/setup/dialogs/password_popup.h"
#include "gui/setup/dialogs/selection_box.h"
#include "gui/setup/overlay.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/screens/confirm_box.h"
#include "gui/setup/screens/front_page.h"
#include "gui/setup/screens/my_favorite.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/tool_tips.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/controls/option_list.h"
#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/input/timer_service.h"
#include "gui/toolkit/runtime/reaper.h"
#include "gui/toolkit/views/window_manager.h"
#include "platform/base/scope_exit.h"

namespace {

constexpr uint32_t kRefreshPeriodTicks = 1000 / CTimerService::kTickMs;

TimerHandle refresh_timer = kNoTimer;
// The result of the dialog whose modal loop runs; the innermost one when dialogs nest.
DialogResult* GuiDialogRunning = nullptr;
bool overlay_put_away_for_popup = false;

// One timer serves whichever screen is in front.
void AimRefreshTimer(CView* screen) {
  CTimerService& timers = CTimerService::Instance();
  if (refresh_timer == kNoTimer) {
    refresh_timer = timers.AddViewTimer(screen, kRefreshPeriodTicks, 0);
  } else {
    timers.SetTimerView(refresh_timer, screen);
  }
}

void Raise(GuiItemNode& screen) {
  CView* view = screen.View();
  if (!view->GetVisible()) view->SetVisible(true);
  view->BringToFront();
  if (!screen.opaque) return;
  for (GuiItemNode* other : GuiInstalledScreens()) {
    CView* covered = other->View();
    if (covered && covered != view && covered->GetVisible()) covered->SetVisible(false);
  }
}

// A window that the user opened stays above the screens, but makes way for the dialogs.
void ArrangeOverlay(const GuiItemNode* screen) {
  const bool is_popup = screen == GuiMessageBoxRoot || screen == PasswordPopupRoot ||
                        screen == GuiDialogRoot || screen == FrontPageRoot;
  if (overlay_put_away_for_popup ? !is_popup : OverlayShownByUser && is_popup) {
    OverlayToggle();
    overlay_put_away_for_popup = is_popup;
  } else if (OverlayShownByUser && OverlayHostView) {
    OverlayHostView->BringToFront();
  }
}

// Tries a view, and tells whether the focus is anywhere now: a tab passes it on to its page.
bool TryFocus(CView* view) {
  CInputManager& input = CInputManager::Instance();
  if (view) input.SetFocus(view);
  return input.GetFocusedView() != nullptr;
}

void GiveFocus(GuiItemNode& screen, const GuiItem* wanted) {
  const GuiItemNode* node = GuiItemFindByItem(wanted, &screen);
  if (TryFocus(node ? node->View() : nullptr)) return;
  // Where the item has gone, the main screen's containers still know where the user was.
  if (&screen == GuiMainScreen &&
      TryFocus(CView::FindNextFocusable(screen.View()->GetActiveChild()))) {
    return;
  }
  CInputManager::Instance().GetFocusOrFirst();
}

}  // namespace

void GuiItemTreeShow(GuiItemNode* node, GuiItem* focus) {
  if (!node) return;
  const Reaper::Hold hold;
  CInputManager& input = CInputManager::Instance();
  GuiHideToolTip();

  const bool changes_screen = node != GuiCurrentScreen || !node->View();
  if (changes_screen) {
    input.CancelPointerGesture();
    input.ClearFocusables();
  }
  GuiCurrentScreen = node;
  GuiCurrentScreenItem = &node->item;
  {
    const ScopedValue rebuild(GuiFocusRebuild, changes_screen);
    GuiItemTreeRealize(node);
  }
  CView* view = node->View();
  if (!view) return;

  Raise(*node);
  AimRefreshTimer(view);
  ArrangeOverlay(node);
  CWindowManager::Instance().SetDefaultKeyView(view);
  GiveFocus(*node, focus);
}

void GuiShowAsMainScreen(GuiItemNode* node, GuiItem* focus) {
  if (!node) return;
  GuiMainScreen = node;
  GuiMainScreenItem = focus ? focus : &node->item;
  GuiShowCurrentScreen();
}

void GuiShowCurrentScreen() { GuiItemTreeShow(GuiMainScreen, GuiMainScreenItem); }

void GuiShowMainPage() {
  const bool advanced = GuiMainScreen == AdvancedRoot;
  GuiItemTreeShow(GuiMainScreen, advanced ? AdvancedLastTabItem : GuiMainScreenItem);
}

void GuiClosePopup() {
  if (GuiDialogRunning) {
    CInputManager::Instance().EndModalLoop();
  } else {
    GuiShowCurrentScreen();
  }
}

void DialogResult::Choose(size_t row) {
  GuiDialogChosen = true;
  GuiDialogResultIndex = static_cast<uint16_t>(row);
  CInputManager::Instance().EndModalLoop();
}

DialogResult GuiRunDialog(GuiItemNode* dialog, GuiItem* focus) {
  DialogResult result;
  GuiRunDialog(dialog, result, focus);
  return result;
}

void GuiRunDialog(GuiItemNode* dialog, DialogResult& result, GuiItem* focus) {
  if (!dialog) return;
  const Reaper::Hold hold;
  CInputManager& input = CInputManager::Instance();
  GuiItemTreeShow(dialog, focus);
  const ScopedValue<DialogResult*> running(GuiDialogRunning, &result);
  // The release of the click that opened the dialog must not act inside it.
  input.ClearPrimaryHeld();
  const ScopedValue waits(GuiModalSinglePass, false);
  input.RunModalLoop();
}

void GuiDialogBindList(GuiItemNode* list, DialogResult& result) {
  if (!list) return;
  GuiItemConnect<COptionList>(*list, [&result](COptionList& control, GuiItem&) {
    control.on_activated = [&result](size_t row) { result.Choose(row); };
    control.on_cancelled = [] { GuiClosePopup(); };
  });
}

bool GuiDialogIsRunning() { return GuiDialogRunning != nullptr; }

DialogResult* GuiRunningDialog() { return GuiDialogRunning; }

void GuiEndRunningDialog() {
  if (std::exchange(GuiDialogRunning, nullptr)) CInputManager::Instance().EndModalLoop();
}

DialogResult* GuiExchangeRunningDialog(DialogResult* dialog) {
  return std::exchange(GuiDialogRunning, dialog);
}

void GuiRedraw() {
  const Reaper::Hold hold;
  const ScopedValue single_pass(GuiModalSinglePass, true);
  CInputManager::Instance().RunModalLoop();
}

void GuiInvalidateMainScreens() {
  for (GuiItemNode* screen : {AdvancedRoot, ZoModeRoot(), XiFanRoot, MyFavRoot}) {
    GuiItemTreeInvalidate(screen);
  }
}

void GuiInvalidateAllScreens() {
  for (GuiItemNode* screen : {FrontPageRoot, BootOrderRoot, BbsMenuRoot, PasswordPopupRoot}) {
    GuiItemTreeInvalidate(screen);
  }
  GuiInvalidateMainScreens();
}

void GuiForgetNode(const GuiItemNode& node) {
  for (GuiItemNode** pointer :
       {&GuiCurrentScreen, &GuiMainScreen, &AdvancedCurrentPage, &AdvancedPreviousPage}) {
    if (*pointer == &node) *pointer = nullptr;
  }
  for (GuiItem** pointer :
       {&GuiCurrentScreenItem, &GuiMainScreenItem, &AdvancedLastTabItem, &ZoModeReturnItem}) {
    if (*pointer == &node.item) *pointer = nullptr;
  }
}

void GuiScreenStackReset() {
  refresh_timer = kNoTimer;
  overlay_put_away_for_popup = false;
  GuiPendingBootOrder.reset();
}
