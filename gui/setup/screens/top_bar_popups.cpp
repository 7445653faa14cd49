// The language and NIMB lighting popups of the top bars. Each is built anew when it opens, and goes
// when the main screen is shown again after a choice.

#include "gui/setup/screens/top_bar_popups.h"

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/hii/language.h"
#include "engine/core/post/language_list.h"
#include "engine/core/post/post_state.h"
#include "engine/core/variables/engine_variables.h"
#include "engine/core/variables/var_cache.h"
#include "engine/front_end.h"
#include "gui/setup/hot_keys.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/screens/zo_mode/zo_mode_nodes.h"
#include "gui/setup/setup_service.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tool_tips.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/controls/option_list.h"
#include "gui/toolkit/input/input_manager.h"
#include "platform/vendor/board_variables.h"
#include "strings/top_bar_popups.h"

namespace {

enum : NodeId { kPopupRootNode = 2, kPopupListNode = 3 };

enum LightingMode : uint8_t { kLightingOff = 0, kLightingOn = 1 };

ListRecord LanguageListFill();
ListRecord LedListFill();

// A click beside the list closes the popup, as Esc does: it has no button of its own for that.
constexpr GuiItemTableRow kLanguagePopup[] = {
    {.key = kPopupRootNode,
     .type = Widget::kDialog,
     .box = {0, 0, 250, 300},
     .kind = ItemKind::kPopup},
    {.key = kPopupListNode,
     .type = Widget::kOptionList,
     .box = {0, 0, 250, 300},
     .style = theme::kOptionList,
     .kind = ItemKind::kPopupList,
     .bind = LanguageListFill,
     .extra = {{Prop::kReportOutsideRelease, true}}},
};

constexpr GuiItemTableRow kLedPopup[] = {
    {.key = kPopupRootNode,
     .type = Widget::kDialog,
     .box = {0, 0, 160, 300},
     .kind = ItemKind::kPopup},
    {.key = kPopupListNode,
     .type = Widget::kOptionList,
     .box = {0, 0, 160, 300},
     .style = theme::kOptionList,
     .kind = ItemKind::kPopupList,
     .bind = LedListFill,
     .extra = {{Prop::kReportOutsideRelease, true}}},
};

// The texts of every screen are read again, in the language that is now set.
void ReturnToMainScreen() {
  const ScreenStack& screens = GuiScreens();
  const AdvancedMode& advanced = GuiAdvanced();
  GuiItem* item =
      GuiIsCurrentScreen(advanced.AdvancedRoot) || screens.GuiMainScreen == advanced.AdvancedRoot
          ? advanced.AdvancedLastTabItem
          : screens.GuiMainScreenItem;
  GuiItemTreeShow(screens.GuiMainScreen, item);
  GuiInvalidateAllScreens();
  GuiItemTreeApplyPending(screens.GuiMainScreen);
}

// The popup that opens goes in place of the one that was open.
void Free(GuiItemNode*& root) {
  if (!root) return;
  CInputManager::Instance().ClearFocusables();
  CInputManager::Instance().ClearHover();
  GuiItemTreeFree(root);
}

// The row that is activated is the choice; Esc, or a release beside the list, closes the popup.
void Build(GuiItemNode*& root, GuiItemTable table, void (*chosen)(size_t row)) {
  GuiScreenBuild(root, table);
  GuiItemConnect<COptionList>(*GuiItemFindById(root, kPopupListNode),
                              [chosen](COptionList& list, GuiItem&) {
                                list.on_activated = chosen;
                                list.on_cancelled = [] { GuiClosePopup(); };
                              });
}

ListRecord LanguageListFill() {
  ListRecord record;
  for (LanguageRecord& language : EnginePost().LanguageList)
    record.texts.push_back(LanguageName(language));
  const std::string& current = EnginePlatformLang();
  const auto found =
      std::find_if(EnginePost().LanguageList.begin(), EnginePost().LanguageList.end(),
                   [&](const LanguageRecord& l) { return l.code == current; });
  if (found != EnginePost().LanguageList.end()) {
    record.selected = static_cast<uint16_t>(found - EnginePost().LanguageList.begin());
  }
  return record;
}

// The list's rows come from LanguageListFill; this hears the row chosen.
void LanguagePopupCallback(size_t row) {
  if (row >= EnginePost().LanguageList.size()) return;
  const auto index = static_cast<uint16_t>(row);
  (void)VarCacheSetValue(EngineVarLanguage, 0, sizeof(index), &index);
  (void)VarCacheSetValueQuiet(EngineVarLanguage, 0, sizeof(index), &index);
  const Bytes cached = VarCacheGetCopy(EngineVarLanguage);
  const std::string code(cached.begin(), std::find(cached.begin(), cached.end(), 0));
  if (!code.empty()) EnginePlatformLang() = code;
  ReturnToMainScreen();
}

SetupLedDataVariable* CachedLighting() {
  return GuiCachedVariable<SetupVariable>() ? GuiCachedVariable<SetupLedDataVariable>() : nullptr;
}

ListRecord LedListFill() {
  const SetupLedDataVariable* lighting = CachedLighting();
  if (!lighting) return {};
  return {.texts = {EngineText(Str::kLightingOff), EngineText(Str::kLightingOn)},
          .selected = static_cast<uint16_t>(lighting->lighting == kLightingOn ? 1 : 0)};
}

// The list's rows come from LedListFill; this hears the row chosen.
void LedPopupCallback(size_t row) {
  SetupLedDataVariable* lighting = CachedLighting();
  if (!lighting) return;
  const uint8_t mode = row == 1 ? kLightingOn : kLightingOff;
  lighting->lighting = lighting->standby_lighting = mode;
  ReturnToMainScreen();
}

}  // namespace

void TopBarPopups::LanguagePopupBuild() {
  Build(LanguagePopupRoot, kLanguagePopup, LanguagePopupCallback);
}

void TopBarPopups::LedPopupBuild() { Build(LedPopupRoot, kLedPopup, LedPopupCallback); }

void LanguagePopupOpen() {
  TopBarPopups& popups = GuiTopBarPopups();
  Free(popups.LanguagePopupRoot);
  popups.LanguagePopupBuild();
  GuiItemTreeShow(popups.LanguagePopupRoot);
}

void LedPopupOpen() {
  TopBarPopups& popups = GuiTopBarPopups();
  Free(popups.LedPopupRoot);
  popups.LedPopupBuild();
  GuiItemTreeShow(popups.LedPopupRoot);
}

// Under the lighting button of the mode's own top bar, as a click on that button opens it.
void HotKeyLedPopup() {
  const NodeId anchor = GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot)
                            ? NodeId{kAdvancedLightingButton}
                        : GuiIsCurrentScreen(ZoModeRoot()) ? NodeId{kZoLightingButton}
                                                           : NodeId{0};
  if (anchor == 0) return;
  ScreenStack& screens = GuiScreens();
  GuiItemNode* button = GuiItemFindById(screens.GuiCurrentScreen, anchor);
  if (button) screens.GuiMainScreenItem = &button->item;
  LedPopupOpen();
  GuiPlacePopupBelow(GuiTopBarPopups().LedPopupRoot, button);
}
