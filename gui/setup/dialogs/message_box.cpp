/*
 * Shows a modal box and hands back its answer; the variants only turn ids or plain pointers into
 * texts and end in the first GuiMessageBox. That one sets up the box, waits in GuiRunDialog, frees
 * the tree and shows the current screen again, so the caller continues with the box gone.
 */
#include "gui/setup/dialogs/message_box.h"

#include "engine/core/hii/hii_strings.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/tree/item_tree.h"
#include "gui/toolkit/controls/edit_box.h"
#include "gui/toolkit/runtime/reaper.h"
#include "strings/common.h"

namespace {

BoxButtons ButtonsOf(MessageBoxType type) {
  if (type == MessageBoxType::kOk) return BoxButtons::kOk;
  return type == MessageBoxType::kYesNo ? BoxButtons::kYesNo : BoxButtons::kOkCancel;
}

}  // namespace

BoxAnswer GuiMessageBox(std::u16string_view title, std::u16string_view text, MessageBoxType type) {
  GuiConfirmBoxSetup(title, text, ConfirmAction::kAnswer, ButtonsOf(type));
  const DialogResult result = GuiRunDialog(GuiSession().GuiMessageBoxRoot);
  // The tree is freed only once the dialog has ended; the answer lives in `result`, apart from it.
  GuiItemTreeFree(GuiSession().GuiMessageBoxRoot);
  GuiShowCurrentScreen();
  return result.GuiMessageBoxAnswer;
}

BoxAnswer GuiMessageBox(const MsgBoxText& texts, MessageBoxType type) {
  // A null handle means the engine's own strings. A title id of 0 gives an empty title, but the
  // text id is always looked up.
  void* package = texts.hii_handle ? texts.hii_handle : kEnginePackage;
  return GuiMessageBox(texts.title ? HiiText(package, texts.title) : std::u16string(),
                       HiiText(package, texts.text), type);
}

BoxAnswer GuiMessageBoxIds(StringId title, StringId text, MessageBoxType type) {
  return GuiMessageBox(MsgBoxText{title, text}, type);
}

BoxAnswer GuiMessageBoxText(StringId title, std::u16string_view text, MessageBoxType type) {
  return GuiMessageBox(EngineText(title), text, type);
}

EFI_STATUS GuiMessageBoxStrings(const char16_t* title, const char16_t* text, MessageBoxType type,
                                uint8_t* answer) {
  // Null strings become empty ones, as a string view must not be made from a null pointer. The
  // status is success whichever button was pressed, so the caller learns the answer only through
  // `answer`.
  const BoxAnswer given = GuiMessageBox(title ? title : u"", text ? text : u"", type);
  if (answer) *answer = static_cast<uint8_t>(given);
  return EFI_SUCCESS;
}

void GuiShowInvalidRange(const CEditBox& edit_box) {
  const Reaper::Hold hold;
  GuiItemNode* const screen = GuiScreens().GuiCurrentScreen;
  // Only the item's address is kept: the box may be gone when the message has been read.
  GuiItemNode* const node = GuiItemFindByView(screen, edit_box.GetView());
  GuiItem* const item = node ? &node->item : nullptr;
  GuiMessageBoxIds(Str::kError, Str::kInvalidInputRange);
  // GuiMessageBox has already shown the current screen; this shows the remembered one at the edit
  // box's item, or at none if the box was not found.
  GuiItemTreeShow(screen, item);
}
