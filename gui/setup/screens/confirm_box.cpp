#include "gui/setup/screens/confirm_box.h"

#include "engine/core/hii/hii_strings.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "strings/common.h"

namespace {

enum : NodeId { kTitle = 1, kText, kOnlyButton, kFirstButton, kSecondButton };

constexpr GuiItemTableRow kMessageBox[] = {
    theme::PopupRoot(),
    theme::Shade(),
    theme::Band(229, 350),
    {.key = kTitle, .type = Widget::kText, .box = {225, 239, 600}, .style = theme::kTitle},
    {.key = kText, .type = Widget::kText, .box = {225, 279, 600}, .style = theme::kBody},
    theme::DialogButton(480, 534, Str::kOk, GuiButtonActionDispatch, kOnlyButton),
    theme::DialogButton(520, 534, Str::kOk, GuiButtonActionDispatch, kFirstButton),
    theme::DialogButton(660, 534, Str::kCancel, GuiButtonCancelDispatch, kSecondButton),
};

GuiItemNode* Part(NodeId id) { return GuiItemFindById(GuiMessageBoxRoot, id); }

}  // namespace

void GuiMessageBoxBuild(BoxButtons buttons) {
  GuiScreenBuild(GuiMessageBoxRoot,
                 buttons == BoxButtons::kOk
                     ? GuiItemTableRemoveRows(kMessageBox, {kFirstButton, kSecondButton})
                     : GuiItemTableRemoveRows(kMessageBox, {kOnlyButton}));
  if (buttons == BoxButtons::kYesNo) {
    GuiItemSetString(Part(kFirstButton), Str::kYes);
    GuiItemSetString(Part(kSecondButton), Str::kNo);
  }
}

void GuiConfirmBoxSetup(std::u16string_view title, std::u16string_view text, ConfirmAction action,
                        BoxButtons buttons) {
  GuiMessageBoxBuild(buttons);
  GuiItemSetText(Part(kTitle), title);
  GuiItemSetText(Part(kText), text);
  for (const NodeId id : {kOnlyButton, kFirstButton, kSecondButton}) {
    if (GuiItemNode* button = Part(id)) button->item.data.index = static_cast<uint32_t>(action);
  }
}

void GuiConfirmBoxSetup(const MsgBoxText& texts, ConfirmAction action) {
  GuiConfirmBoxSetup(EngineText(texts.title), EngineText(texts.text), action,
                     BoxButtons::kOkCancel);
}

void GuiConfirm(const MsgBoxText& texts, ConfirmAction action) {
  // The text-mode browser shares the hot keys and menu actions, but has no desktop for the box.
  if (!GuiCurrentScreen && !GuiMainScreen) return;
  GuiConfirmBoxSetup(texts, action);
  GuiItemTreeShow(GuiMessageBoxRoot);
}
