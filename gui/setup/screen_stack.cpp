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
#include "gui/setup/setup_session.h"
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

void AimRefreshTimer(CView* screen) {
  CTimerService& timers = CTimerService::Instance();
  TimerHandle& refresh_timer = GuiScreens().refresh_timer;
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
  const bool is_popup =
      screen == GuiSession().GuiMessageBoxRoot || screen == GuiSession().PasswordPopupRoot ||
      screen == GuiSession().GuiDialogRoot || screen == GuiFrontPage().FrontPageRoot;
  bool& overlay_put_away_for_popup = GuiScreens().overlay_put_away_for_popup;
  if (overlay_put_away_for_popup ? !is_popup : GuiOverlay.OverlayShownByUser && is_popup) {
    OverlayToggle();
    overlay_put_away_for_popup = is_popup;
  } else if (GuiOverlay.OverlayShownByUser && GuiOverlay.OverlayHostView) {
    GuiOverlay.OverlayHostView->BringToFront();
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
  if (&screen == GuiScreens().GuiMainScreen &&
      TryFocus(CView::FindNextFocusable(screen.View()->GetActiveChild()))) {
    return;
  }
  CInputManager::Instance().GetFocusOrFirst();
}

}  // namespace

bool GuiIsCurrentScreen(const GuiItemNode* root) {
  const SetupSession* session = GuiRunningSession();
  return root && session && session->screens.GuiCurrentScreen == root;
}

void GuiItemTreeShow(GuiItemNode* node, GuiItem* focus) {
  if (!node) return;
  ScreenStack& screens = GuiScreens();
  const Reaper::Hold hold;
  CInputManager& input = CInputManager::Instance();
  GuiHideToolTip();

  const bool changes_screen = node != screens.GuiCurrentScreen || !node->View();
  if (changes_screen) {
    input.CancelPointerGesture();
    input.ClearFocusables();
  }
  screens.GuiCurrentScreen = node;
  screens.GuiCurrentScreenItem = &node->item;
  GuiItemTreeRealize(node, changes_screen ? FocusRebuild::kYes : FocusRebuild::kNo);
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
  ScreenStack& screens = GuiScreens();
  screens.GuiMainScreen = node;
  screens.GuiMainScreenItem = focus ? focus : &node->item;
  GuiShowCurrentScreen();
}

void GuiShowCurrentScreen() {
  const ScreenStack& screens = GuiScreens();
  GuiItemTreeShow(screens.GuiMainScreen, screens.GuiMainScreenItem);
}

void GuiShowMainPage() {
  const ScreenStack& screens = GuiScreens();
  const AdvancedMode& advanced = GuiAdvanced();
  const bool in_advanced = screens.GuiMainScreen == advanced.AdvancedRoot;
  GuiItemTreeShow(screens.GuiMainScreen,
                  in_advanced ? advanced.AdvancedLastTabItem : screens.GuiMainScreenItem);
}

void GuiClosePopup() {
  if (GuiScreens().GuiDialogRunning) {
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
  const ScopedValue<DialogResult*> running(GuiScreens().GuiDialogRunning, &result);
  // The release of the click that opened the dialog must not act inside it.
  input.ClearPrimaryHeld();
  input.RunModalLoopToEnd();
}

void GuiDialogBindList(GuiItemNode* list, DialogResult& result) {
  if (!list) return;
  GuiItemConnect<COptionList>(*list, [&result](COptionList& control, GuiItem&) {
    control.on_activated = [&result](size_t row) { result.Choose(row); };
    control.on_cancelled = [] { GuiClosePopup(); };
  });
}

bool GuiDialogIsRunning() { return GuiRunningDialog() != nullptr; }

DialogResult* GuiRunningDialog() {
  const SetupSession* session = GuiRunningSession();
  return session ? session->screens.GuiDialogRunning : nullptr;
}

void GuiEndRunningDialog() {
  if (std::exchange(GuiScreens().GuiDialogRunning, nullptr)) {
    CInputManager::Instance().EndModalLoop();
  }
}

DialogResult* GuiExchangeRunningDialog(DialogResult* dialog) {
  return std::exchange(GuiScreens().GuiDialogRunning, dialog);
}

void GuiRedraw() {
  const Reaper::Hold hold;
  CInputManager::Instance().RunModalPass();
}

void GuiInvalidateMainScreens() {
  for (GuiItemNode* screen : {GuiAdvanced().AdvancedRoot, ZoModeRoot(), GuiSession().XiFanPageRoot,
                              GuiSession().MyFavRoot}) {
    GuiItemTreeInvalidate(screen);
  }
}

void GuiInvalidateAllScreens() {
  const FrontPage& front_page = GuiFrontPage();
  for (GuiItemNode* screen : {front_page.FrontPageRoot, front_page.BootOrderRoot,
                              front_page.BbsMenuRoot, GuiSession().PasswordPopupRoot}) {
    GuiItemTreeInvalidate(screen);
  }
  GuiInvalidateMainScreens();
}

void GuiForgetNode(const GuiItemNode& node) {
  SetupSession* session = GuiRunningSession();
  if (!session) return;
  ScreenStack& screens = session->screens;
  AdvancedMode& advanced = session->advanced;
  for (GuiItemNode** pointer : {&screens.GuiCurrentScreen, &screens.GuiMainScreen,
                                &advanced.AdvancedCurrentPage, &advanced.AdvancedPreviousPage}) {
    if (*pointer == &node) *pointer = nullptr;
  }
  for (GuiItem** pointer : {&screens.GuiCurrentScreenItem, &screens.GuiMainScreenItem,
                            &advanced.AdvancedLastTabItem, &advanced.ZoModeReturnItem}) {
    if (*pointer == &node.item) *pointer = nullptr;
  }
}
