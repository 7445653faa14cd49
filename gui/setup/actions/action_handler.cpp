#include "gui/setup/actions/action_handler.h"

#include "engine/core/hii/language.h"
#include "gui/setup/dialogs/message_box.h"
#include "gui/setup/dialogs/password_popup.h"
#include "gui/setup/dialogs/selection_box.h"
#include "gui/setup/overlay.h"
#include "gui/setup/pages/page_refresh.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/setup_main.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/setup/tree/item_values.h"
#include "gui/setup/tree/number_fields.h"
#include "gui/toolkit/containers/drag_sort_list_container.h"
#include "gui/toolkit/containers/flow_container.h"
#include "gui/toolkit/containers/setup_page_container.h"
#include "gui/toolkit/containers/tree_node_container.h"
#include "gui/toolkit/controls/check_box.h"
#include "gui/toolkit/controls/drop_down_list.h"
#include "gui/toolkit/controls/edit_box.h"
#include "gui/toolkit/controls/field_picker.h"
#include "gui/toolkit/controls/option_list.h"
#include "gui/toolkit/controls/option_row.h"
#include "gui/toolkit/controls/switch.h"
#include "gui/toolkit/controls/text_item.h"
#include "gui/toolkit/displays/action_icon_entry.h"
#include "gui/toolkit/displays/fan_curve_chart.h"
#include "gui/toolkit/displays/header_clock.h"
#include "gui/toolkit/displays/line_graph.h"
#include "gui/toolkit/displays/transition_image.h"
#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/input/input_manager.h"
#include "platform/uefi/protocols/console.h"
#include "strings/setup_dialogs.h"

namespace {

bool IsOnCurrentScreen(GuiItem& item) { return GuiIsCurrentScreen(&item.node->Root()); }

void RunHandler(GuiItem& item, uint32_t number = 0) { item.data.handler(item, number); }

// The chosen row of a list, the new state of a switch; 0 when there is no argument.
uint32_t NumberOf(const ItemValue* argument) {
  return argument ? static_cast<uint32_t>(argument->AsInteger()) : 0;
}

void PassState(GuiItem& item, bool on) {
  if (item.data.changed) item.data.changed(item, on);
}

void ActivateStaticItem(GuiItem& item, const ItemValue* argument) {
  if (argument) GuiItemStoreValue(item, *argument);
  RunHandler(item, NumberOf(argument));

  // These controls do not change by themselves, and others may depend on them.
  const Widget type = item.node->type;
  if (type == Widget::kDropDownList || type == Widget::kSwitch || type == Widget::kCheckBox) {
    GuiItemTreeRefresh(&item.node->Root());
  }
}

void Cancel(GuiItem& item) {
  switch (item.kind) {
    case ItemKind::kValue:
      return GuiRefreshCurrentItems();
    case ItemKind::kWindow:
    case ItemKind::kCancellable:
      return item.data.cancelled(item);
    case ItemKind::kPopup:
    case ItemKind::kPopupList:
      return GuiClosePopup();
    default:
      return;
  }
}

void Tick(GuiItem& item) {
  if (!IsOnCurrentScreen(item)) return;
  if (item.kind == ItemKind::kPopup) RunHandler(item);
}

// A click on a prompt is meant for its question.
void FocusValueOfRow(const GuiItem& text) {
  const GuiItemNode* row = text.node->parent;
  if (!row || row->item.kind != ItemKind::kQuestionRow) return;
  if (CView* value = CView::FindNextFocusable(text.node->View())) {
    CInputManager::Instance().SetFocus(value);
  }
}

void OnUnusedKey(GuiItem& container, bool cancelled) {
  if (CInputManager::Instance().GetLastKey().scan_code != SCAN_NULL) GuiCommitTyping();

  if (cancelled) return Cancel(container);
  if (container.kind == ItemKind::kWindow) RunHandler(container);
}

// Whether a container has a use for the keys that no control inside it used; the others pass
// them on towards the root.
bool TakesUnusedKeys(const GuiItem& container) {
  return !container.node->parent || container.kind == ItemKind::kWindow;
}

// A printable character goes into the field of the password popup; any other is refused.
bool TypePasswordCharacter(GuiItem& field, char16_t character) {
  if (character < u' ' || character > u'~') return false;
  PasswordPopupTypeChar(field, character, ActionCode::kLetter);
  return true;
}

bool IsPasswordQuestion(const GuiItem& item) {
  return item.control && item.control->type == ControlType::kPassword;
}

// The item of the page whose control has the focus now.
void TakeFocusedItem(GuiItem& container, const CSetupItem& control) {
  if (GuiItemNode* node = GuiItemFindByView(&container.node->Root(), control.GetView())) {
    GuiScreens().GuiMainScreenItem = &node->item;
  }
}

// What an activation or a new value does.
void Activate(GuiItem& item, const ItemValue* argument) {
  if (item.source == ItemSource::kEngine) return GuiQuestionActivate(item, argument);
  ActivateStaticItem(item, argument);
}

void ActivateWith(GuiItem& item, ItemValue value) { Activate(item, &value); }

// What the control reports as its activation or its new value, as the handler takes it.
void BindActivation(Widget type, CSetupItem& control, GuiItem& item) {
  switch (type) {
    case Widget::kButton:
      static_cast<CButton&>(control).on_activated = [&item] { Activate(item, nullptr); };
      return;
    case Widget::kSwitch:
      static_cast<CSwitch&>(control).on_changed = [&item](bool on) {
        ActivateWith(item, ItemValue::FromInteger(on ? 1 : 0));
      };
      return;
    case Widget::kOptionList:
      static_cast<COptionList&>(control).on_activated = [&item](size_t row) {
        ActivateWith(item, ItemValue::FromInteger(row));
      };
      return;
    case Widget::kDropDownList:
      static_cast<CDropDownList&>(control).on_activated = [&item](size_t row) {
        ActivateWith(item, ItemValue::FromInteger(row));
      };
      return;
    case Widget::kEditBox: {
      auto& box = static_cast<CEditBox&>(control);
      box.on_changed = [&item](const ItemValue& value) { Activate(item, &value); };
      // Only a field of the screen's own takes a password whole, as the PPPoE login does.
      if (std::holds_alternative<TextField*>(item.data.binding)) {
        box.on_password_committed = [&item](std::u16string_view text) {
          ActivateWith(item, ItemValue::FromText(text));
        };
      }
      return;
    }
    case Widget::kDatePicker:
    case Widget::kTimePicker: {
      auto& picker = static_cast<CFieldPicker&>(control);
      picker.on_changed = [&item](const EFI_TIME& time) {
        ActivateWith(item, ItemValue::FromTime(time));
      };
      picker.on_cancelled = [&item] { Activate(item, nullptr); };
      picker.on_picker_shown = [](bool open) {
        CInputManager::Instance().GetRowRefresh().GuiPeriodicRefreshOn = !open;
      };
      return;
    }
    case Widget::kActionRow:
      static_cast<CActionRow&>(control).on_activated = [&item] { Activate(item, nullptr); };
      return;
    case Widget::kClock:
      static_cast<CClock&>(control).on_activated = [&item] { Activate(item, nullptr); };
      return;
    case Widget::kCheckBox:
      static_cast<CCheckBox&>(control).on_activated = [&item] { Activate(item, nullptr); };
      return;
    case Widget::kTransitionImage:
      static_cast<CTransitionImage&>(control).on_activated = [&item] { Activate(item, nullptr); };
      return;
    case Widget::kActionIconEntry:
      static_cast<CActionIconEntry&>(control).on_activated =
          [&item](CActionIconEntry::Request request) {
            ActivateWith(item, ItemValue::FromInteger(static_cast<uint32_t>(request)));
          };
      return;
    case Widget::kTreeNode:
      static_cast<CTreeNodeContainer&>(control).on_activated = [&item] {
        ActivateWith(item, ItemValue::FromInteger(0));
      };
      return;
    case Widget::kDragSortList:
      static_cast<CDragSortListContainer&>(control).on_reordered =
          [&item](std::span<const uint16_t> order) {
            ActivateWith(item, ItemValue::FromIdentifiers(order));
          };
      return;
    case Widget::kFanCurveChart:
      static_cast<CFanCurveChart&>(control).on_curve_changed = [&item] { Activate(item, nullptr); };
      return;
    case Widget::kLineGraph:
      static_cast<CLineGraph&>(control).on_tick = [&item] { Tick(item); };
      return;
    default:
      return;
  }
}

void BindContainer(CPageContainer& page, GuiItem& item) {
  page.on_tick = [&item] { Tick(item); };
  if (TakesUnusedKeys(item)) {
    page.on_cancelled = [&item] { OnUnusedKey(item, true); };
    page.on_unused_key = [&item](ActionCode) {
      OnUnusedKey(item, false);
      return true;
    };
  }
  if (item.node->type == Widget::kSetupPage) {
    static_cast<CVornSetupPageContainer&>(page).on_focused_item = [&item](CSetupItem& focused) {
      TakeFocusedItem(item, focused);
    };
  }
}

// What a kind adds to the events that every static item reports.
void BindKind(Widget type, CSetupItem& control, GuiItem& item) {
  switch (item.kind) {
    case ItemKind::kQuestionRow:
    case ItemKind::kFavorite:
      if (type != Widget::kFlow) return;
      static_cast<CFlowContainer&>(control).on_group_focus_changed = [&item](bool focused) {
        PassState(item, focused);
      };
      return;
    case ItemKind::kFocusButton:
      control.on_focus_changed = [&item](bool focused) { PassState(item, focused); };
      return;
    case ItemKind::kHoverButton:
      if (type != Widget::kButton && type != Widget::kSwitch) return;
      static_cast<CResponsiveItem&>(control).on_hover_changed = [&item](bool over) {
        PassState(item, over);
      };
      return;
    default:
      if (!IsTimeField(item.kind) || type != Widget::kEditBox) return;
      static_cast<CEditBox&>(control).on_typing = [&item] { RunHandler(item); };
      return;
  }
}

}  // namespace

void GuiItemActionHandler(GuiItemNode& node, CSetupItem& control) {
  GuiItem& item = node.item;
  const Widget type = node.type;
  if (type == Widget::kPage || type == Widget::kDialog || type == Widget::kSetupPage) {
    return BindContainer(static_cast<CPageContainer&>(control), item);
  }
  control.on_cancelled = [&item] { Cancel(item); };
  BindActivation(type, control, item);
  BindKind(type, control, item);
  if (type == Widget::kText) {
    static_cast<CTextItem&>(control).on_clicked = [&item] { FocusValueOfRow(item); };
  }
  if (type == Widget::kEditBox && IsPasswordQuestion(item)) {
    auto& box = static_cast<CEditBox&>(control);
    box.on_password_character = [&item](char16_t character) {
      return TypePasswordCharacter(item, character);
    };
    box.on_password_backspace = [&item] {
      PasswordPopupTypeChar(item, CHAR_BACKSPACE, ActionCode::kBackspace);
    };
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
