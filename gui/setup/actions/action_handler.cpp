#include "gui/setup/actions/action_handler.h"

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_now_menu.h"
#include "engine/core/boot/launch.h"
#include "engine/core/hii/language.h"
#include "gui/setup/dialogs/message_box.h"
#include "gui/setup/dialogs/password_popup.h"
#include "gui/setup/dialogs/selection_box.h"
#include "gui/setup/launch.h"
#include "gui/setup/overlay.h"
#include "gui/setup/pages/page_refresh.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/setup_main.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/setup/tree/item_values.h"
#include "gui/setup/tree/number_fields.h"
#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/reaper.h"
#include "platform/uefi/protocols/console.h"
#include "strings/setup_dialogs.h"

namespace {

// What a password box takes as the refusal of a character.
constexpr char16_t kRejectedCharacter = 0x2000;

bool IsOnCurrentScreen(GuiItem& item) { return GuiIsCurrentScreen(&item.node->Root()); }

void RunHandler(GuiItem& item, const ItemAction& action) { item.data.handler(item, action); }

void ActivateStaticItem(GuiItem& item, const ItemAction& action) {
  if (action.argument) GuiItemStoreValue(item, *action.argument);
  if (item.kind == ItemKind::kBootMenuEntry) {
    const auto entry = static_cast<uint16_t>(item.data.index);
    EngineBootManager().boot_now_chosen_entry = entry;
    GuiLaunchAndReturn([entry] { return BootLaunchMenuEntry(entry, true); });
  }
  RunHandler(item, action);

  // These controls do not change by themselves, and others may depend on them.
  const Widget type = item.node->type;
  if (type == Widget::kDropDownList || type == Widget::kSwitch || type == Widget::kCheckBox) {
    GuiItemTreeRefresh(&item.node->Root());
  }
}

void Cancel(GuiItem& item, const ItemAction& action) {
  constexpr MsgBoxText kSaveAndExit = {Str::kSaveAndExitTitle, Str::kSaveAndExitQuestion};
  switch (item.kind) {
    case ItemKind::kValue:
      return GuiRefreshCurrentItems();
    case ItemKind::kWindow:
    case ItemKind::kCancellable:
      return RunHandler(item, action);
    case ItemKind::kBootOrderPage:
      return GuiConfirm(kSaveAndExit, ConfirmAction::kWriteBootOrder);
    case ItemKind::kBbsMenuPage:
      return GuiConfirm(kSaveAndExit, ConfirmAction::kShowFrontPage);
    case ItemKind::kPopup:
    case ItemKind::kPopupList:
      return GuiClosePopup();
    default:
      return;
  }
}

void Tick(GuiItem& item, const ItemAction& action) {
  if (action.argument) {
    GuiPeriodicRefreshOn = action.Number() != kPickerOpened;
    return;
  }
  if (!IsOnCurrentScreen(item)) return;
  if (item.kind == ItemKind::kTicker || item.kind == ItemKind::kPopup) RunHandler(item, action);
}

// A click on a prompt is meant for its question.
void FocusValueOfRow(const GuiItem& text) {
  const GuiItemNode* row = text.node->parent;
  if (!row || row->item.kind != ItemKind::kQuestionRow) return;
  if (CView* value = CView::FindNextFocusable(text.node->View())) {
    CInputManager::Instance().SetFocus(value);
  }
}

void OnUnusedKey(GuiItem& container, const ItemAction& action) {
  if (CInputManager::Instance().GetLastKey().scan_code != SCAN_NULL) GuiCommitTyping();

  if (action.Is(ItemEvent::kCancelled)) return Cancel(container, action);
  if (container.kind == ItemKind::kWindow) RunHandler(container, {ItemEvent::kUnusedKey});
}

void OnPasswordKey(GuiItem& field, ItemEvent event, ItemValue& argument) {
  const auto character = static_cast<char16_t>(argument.AsInteger());
  const bool backspace = event == ItemEvent::kPasswordBackspace;
  if (backspace || (character >= u' ' && character <= u'~')) {
    PasswordPopupTypeChar(field, character,
                          backspace ? ActionCode::kBackspace : ActionCode::kLetter);
  } else {
    argument = ItemValue::FromInteger(kRejectedCharacter);
  }
}

// Containers report the keys that no control used, Esc as a cancel.
void OnContainerEvent(GuiItem& item, ItemEvent event, ItemValue* argument) {
  if (event == ItemEvent::kTimer) return Tick(item, {event, argument});
  if (!argument) return;
  if (event == ItemEvent::kFocusedItem) {
    if (GuiItem* focused = ObjectOfItemKey<GuiItem>(argument->AsInteger())) {
      GuiScreens().GuiMainScreenItem = focused;
    }
    return;
  }
  // The key travels on to the root, unless this container has a use for it.
  if (item.node->parent && item.kind != ItemKind::kWindow) return;
  *argument = ItemValue::FromInteger(true);
  OnUnusedKey(item, {event});
}

void OnControlEvent(GuiItem& item, ItemEvent event, ItemValue* argument) {
  const ItemAction action = {event, argument};
  const auto pass_on_if = [&](bool wanted) {
    if (wanted) RunHandler(item, action);
  };
  switch (event) {
    case ItemEvent::kActivated:
      if (item.source == ItemSource::kEngine) return GuiQuestionActivate(item, argument);
      return ActivateStaticItem(item, action);
    case ItemEvent::kCancelled:
      return Cancel(item, action);
    case ItemEvent::kTimer:
      return Tick(item, action);
    case ItemEvent::kGroupFocus:
      return pass_on_if(item.kind == ItemKind::kQuestionRow || item.kind == ItemKind::kFavorite);
    case ItemEvent::kFocusGained:
    case ItemEvent::kFocusLost:
      return pass_on_if(item.kind == ItemKind::kFocusButton);
    case ItemEvent::kPointerEntered:
    case ItemEvent::kPointerLeft:
      return pass_on_if(item.kind == ItemKind::kHoverButton);
    case ItemEvent::kTextChanging:
      return pass_on_if(IsTimeField(item.kind));
    case ItemEvent::kTextClicked:
      return FocusValueOfRow(item);
    case ItemEvent::kPasswordCharacter:
    case ItemEvent::kPasswordBackspace:
      if (argument && item.control && item.control->type == ControlType::kPassword) {
        OnPasswordKey(item, event, *argument);
      }
      return;
    default:
      return;
  }
}

}  // namespace

void GuiItemActionHandler(ItemKey key, ItemEvent event, ItemValue* argument) {
  GuiItem* item = ObjectOfItemKey<GuiItem>(key);
  if (!item) return;
  const Reaper::Hold hold;

  const Widget type = item->node->type;
  if (type == Widget::kPage || type == Widget::kDialog || type == Widget::kSetupPage) {
    OnContainerEvent(*item, event, argument);
  } else {
    OnControlEvent(*item, event, argument);
  }
}

void GuiCommitTyping() {
  const GuiItemNode* node =
      GuiScreens().GuiMainScreenItem ? GuiScreens().GuiMainScreenItem->node : nullptr;
  if (node && node->type == Widget::kEditBox && node->View() && node->GetControl()->HasFocus()) {
    CInputManager::Instance().SetFocus(node->View());
  }
}

void GuiLeaveCleanup() {
  OverlayPutAway();
  if (EnginePlatformLang() == GuiSession().GuiSavedLanguageCode) return;
  EnginePlatformLang() = GuiSession().GuiSavedLanguageCode;
  GuiInvalidateAllScreens();
}
