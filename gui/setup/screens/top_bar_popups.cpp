// The language and NIMB lighting popups of the top bars. Each is built anew when it opens, and goes
// when the main screen is shown again after a choice.

#include "gui/setup/screens/top_bar_popups.h"

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/hii/language.h"
#include "engine/core/post/language_list.h"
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
#include "gui/setup/theme.h"
#include "gui/setup/tool_tips.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/input/input_manager.h"
#include "platform/vendor/board_variables.h"
#include "strings/top_bar_popups.h"

namespace {

enum : NodeId { kPopupRootNode = 2, kPopupListNode = 3 };

enum LightingMode : uint8_t { kLightingOff = 0, kLightingOn = 1 };

ListRecord LanguageListFill();
void LanguageChosen(GuiItem& list, const ItemAction& action);
ListRecord LedListFill();
void LedChosen(GuiItem& list, const ItemAction& action);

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
     .handler = LanguageChosen,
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
     .handler = LedChosen,
     .extra = {{Prop::kReportOutsideRelease, true}}},
};

// The texts of every screen are read again, in the language that is now set.
void ReturnToMainScreen() {
  GuiItem* item = GuiIsCurrentScreen(AdvancedRoot) || GuiMainScreen == AdvancedRoot
                      ? AdvancedLastTabItem
                      : GuiMainScreenItem;
  GuiItemTreeShow(GuiMainScreen, item);
  GuiInvalidateAllScreens();
  GuiItemTreeApplyPending(GuiMainScreen);
}

void Rebuild(GuiItemNode*& root, GuiItemTable table) {
  if (root) {
    CInputManager::Instance().ClearFocusables();
    CInputManager::Instance().ClearHover();
    GuiItemTreeFree(root);
  }
  GuiScreenBuild(root, table);
  GuiItemTreeShow(root);
}

ListRecord LanguageListFill() {
  ListRecord record;
  for (const LanguageRecord& language : LanguageList) record.texts.push_back(language.name);
  const std::string& current = EnginePlatformLang();
  const auto found = std::find_if(LanguageList.begin(), LanguageList.end(),
                                  [&](const LanguageRecord& l) { return l.code == current; });
  if (found != LanguageList.end()) {
    record.selected = static_cast<uint16_t>(found - LanguageList.begin());
  }
  return record;
}

void LanguageChosen(GuiItem&, const ItemAction& action) {
  if (!action.argument) return;
  const auto index = static_cast<uint16_t>(action.Number());
  if (index >= LanguageList.size()) return;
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

void LedChosen(GuiItem&, const ItemAction& action) {
  SetupLedDataVariable* lighting = CachedLighting();
  if (!lighting || !action.argument) return;
  const uint8_t mode = action.Number() == 1 ? kLightingOn : kLightingOff;
  lighting->lighting = lighting->standby_lighting = mode;
  ReturnToMainScreen();
}

}  // namespace

void LanguagePopupOpen() { Rebuild(LanguagePopupRoot, kLanguagePopup); }

void LedPopupOpen() { Rebuild(LedPopupRoot, kLedPopup); }

// Under the lighting button of the mode's own top bar, as a click on that button opens it.
void HotKeyLedPopup() {
  const NodeId anchor = GuiIsCurrentScreen(AdvancedRoot)   ? NodeId{kAdvancedLightingButton}
                        : GuiIsCurrentScreen(ZoModeRoot()) ? NodeId{kZoLightingButton}
                                                           : NodeId{0};
  if (anchor == 0) return;
  GuiItemNode* button = GuiItemFindById(GuiCurrentScreen, anchor);
  if (button) GuiMainScreenItem = &button->item;
  LedPopupOpen();
  GuiPlacePopupBelow(LedPopupRoot, button);
}
