// The modal popup that asks for one line of text, for the setup service and the profile page.

#include "gui/setup/dialogs/text_input.h"

#include <utility>

#include "engine/core/hii/hii_strings.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/input/input_manager.h"
#include "strings/common.h"
#include "strings/setup_dialogs.h"

namespace {

enum : NodeId { kTitle = 1, kPrompt, kField };

GuiItemNode* TextInputRoot = nullptr;

TextField typed;

void GuiTextInputClose() {
  GuiEndRunningDialog();
  GuiShowCurrentScreen();
}

// The field's handler, which runs when it commits: by Enter, or by "Ok". That answers as the first
// button of a message box does.
void GuiTextInputAccept() {
  if (DialogResult* running = GuiRunningDialog()) {
    running->GuiMessageBoxAnswer = BoxAnswer::kFirstButton;
  }
  GuiTextInputClose();
}

void GuiTextInputOk() {
  GuiItemNode* field = GuiItemFindById(TextInputRoot, kField);
  if (field && field->View()) field->View()->OnKey(ActionCode::kSelect);
}

constexpr GuiItemTableRow kTextInput[] = {
    theme::PopupRoot(ItemKind::kCancellable, GuiTextInputClose),
    theme::Shade(),
    theme::Band(229, 300),
    {.key = kTitle,
     .type = Widget::kText,
     .box = {256, 243, 512},
     .style = theme::kTitle,
     .text = Str::kEditBoxTitle},
    {.type = Widget::kSeparator, .box = {256, 270, 512, 10}, .style = theme::kSeparator},
    {.key = kPrompt,
     .type = Widget::kText,
     .box = {256, 300, 512},
     .style = theme::kBody,
     .text = Str::kEditBoxPrompt},
    {.key = kField,
     .type = Widget::kEditBox,
     .box = {256, 340, 512, 32},
     .style = theme::kEntryBox,
     .bind = &typed,
     .handler = GuiTextInputAccept},
    theme::DialogButton(498, 484, Str::kOk, GuiTextInputOk),
    theme::DialogButton(638, 484, Str::kCancel, GuiTextInputClose),
};

void UseText(NodeId part, EFI_HII_HANDLE package, StringId id) {
  if (!package || id == 0) return;
  GuiItemSetText(GuiItemFindById(TextInputRoot, part), HiiText(package, id));
}

}  // namespace

std::u16string GuiTextInputPopup(EFI_HII_HANDLE package, StringId title, StringId prompt,
                                 std::u16string_view text, uint16_t max_length) {
  GuiItemTreeFree(TextInputRoot);
  typed = {.text = std::u16string(text.substr(0, max_length)),
           .max_length = max_length,
           .masked = false};
  GuiScreenBuild(TextInputRoot, kTextInput);
  UseText(kTitle, package, title);
  UseText(kPrompt, package, prompt);
  const DialogResult result =
      GuiRunDialog(TextInputRoot, &GuiItemFindById(TextInputRoot, kField)->item);
  GuiItemTreeFree(TextInputRoot);
  GuiShowCurrentScreen();
  if (result.GuiMessageBoxAnswer != BoxAnswer::kFirstButton) return std::u16string(text);
  return std::exchange(typed.text, {});
}
