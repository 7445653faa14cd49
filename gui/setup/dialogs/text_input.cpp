// The modal popup that asks for one line of text, for the setup service and the profile page.

#include "gui/setup/dialogs/text_input.h"

#include <optional>
#include <utility>

#include "engine/core/hii/hii_strings.h"
#include "gui/setup/dialogs/popup_root.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/setup/tree/item_values.h"
#include "gui/toolkit/controls/edit_box.h"
#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/input/input_manager.h"
#include "strings/common.h"
#include "strings/setup_dialogs.h"

namespace {

enum : NodeId { kTitle = 1, kPrompt, kField, kOkButton, kCancelButton };

void GuiTextInputClose() {
  GuiEndRunningDialog();
  GuiShowCurrentScreen();
}

// The popup while it is open: its tree, the text that its field edits, and what closed it.
class TextInput {
 public:
  TextInput(std::u16string_view text, uint16_t max_length)
      : typed{.text = std::u16string(text.substr(0, max_length)),
              .max_length = max_length,
              .masked = false} {}
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;
  ~TextInput() { GuiItemTreeFree(root_); }

  // The committed text; nothing when the popup was closed without it.
  std::optional<std::u16string> Run(EFI_HII_HANDLE package, StringId title, StringId prompt);

 private:
  void GuiTextInputPopupBuild(EFI_HII_HANDLE package, StringId title, StringId prompt);
  void UseText(NodeId part, EFI_HII_HANDLE package, StringId id);
  // The field commits by Enter, or by "Ok". That answers as the first button of a message box does.
  void GuiTextInputAccept();
  void GuiTextInputOk();

  TextField typed;
  DialogResult result_;
  GuiItemNode* root_ = nullptr;
};

std::optional<std::u16string> TextInput::Run(EFI_HII_HANDLE package, StringId title,
                                             StringId prompt) {
  GuiTextInputPopupBuild(package, title, prompt);
  GuiItemNode* field = GuiItemFindById(root_, kField);
  GuiRunDialog(root_, result_, field ? &field->item : nullptr);
  GuiItemTreeFree(root_);
  GuiShowCurrentScreen();
  if (result_.GuiMessageBoxAnswer != BoxAnswer::kFirstButton) return std::nullopt;
  return std::exchange(typed.text, {});
}

void TextInput::GuiTextInputPopupBuild(EFI_HII_HANDLE package, StringId title, StringId prompt) {
  const GuiItemTableRow popup[] = {
      theme::PopupRoot(ItemKind::kCancellable),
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
       .bind = &typed},
      theme::DialogButton(498, 484, Str::kOk, {}, kOkButton),
      theme::DialogButton(638, 484, Str::kCancel, {}, kCancelButton),
  };
  GuiScreenBuild(root_, popup);
  UseText(kTitle, package, title);
  UseText(kPrompt, package, prompt);
  if (GuiItemNode* field = GuiItemFindById(root_, kField)) {
    GuiItemConnect<CEditBox>(*field, [this](CEditBox& box, GuiItem& item) {
      box.on_changed = [this, &item](const ItemValue& text) {
        GuiItemStoreValue(item, text);
        GuiTextInputAccept();
      };
    });
  }
  GuiConnectPopupRoot(root_, GuiTextInputClose);
  GuiConnectButton(GuiItemFindById(root_, kOkButton), [this] { GuiTextInputOk(); });
  GuiConnectButton(GuiItemFindById(root_, kCancelButton), GuiTextInputClose);
}

void TextInput::UseText(NodeId part, EFI_HII_HANDLE package, StringId id) {
  if (!package || id == 0) return;
  GuiItemSetText(GuiItemFindById(root_, part), HiiText(package, id));
}

void TextInput::GuiTextInputAccept() {
  result_.GuiMessageBoxAnswer = BoxAnswer::kFirstButton;
  GuiTextInputClose();
}

// "Ok" commits the field as Enter in it does, so that the same checks apply.
void TextInput::GuiTextInputOk() {
  GuiItemNode* field = GuiItemFindById(root_, kField);
  if (field && field->View()) field->View()->OnKey(ActionCode::kSelect);
}

}  // namespace

std::optional<std::u16string> GuiTextInputPopup(EFI_HII_HANDLE package, StringId title,
                                                StringId prompt, std::u16string_view text,
                                                uint16_t max_length) {
  TextInput popup(text, max_length);
  return popup.Run(package, title, prompt);
}
