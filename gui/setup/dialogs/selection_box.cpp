#include "gui/setup/dialogs/selection_box.h"

#include <utility>

#include "engine/core/hii/hii_strings.h"
#include "gui/setup/dialogs/popup_root.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/confirm_box.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/front_end_calls.h"
#include "strings/common.h"
#include "strings/setup_dialogs.h"

namespace {

enum : NodeId { kTitle = 1, kHelp, kList, kOkButton, kCancelButton };

// What the box offers while it is open; none while it only waits to be shown.
constexpr ListRecord kNothingListed = {};

void Build(const ListRecord& listed_entries) {
  const GuiItemTableRow box[] = {
      theme::PopupRoot(),
      theme::Shade(),
      theme::Band(169, 450),
      {.key = kTitle,
       .type = Widget::kText,
       .box = {256, 183, 512},
       .style = theme::kTitle,
       .text = Str::kSelectFileSystem},
      {.key = kHelp,
       .type = Widget::kText,
       .box = {256, 212, 512},
       .style = theme::kNote,
       .text = Str::kSelectionHelp},
      {.type = Widget::kSeparator, .box = {256, 270, 512, 10}, .style = theme::kSeparator},
      {.key = kList,
       .type = Widget::kOptionList,
       .box = {256, 286, 512, 268},
       .style = theme::kOptionList,
       .kind = ItemKind::kPopupList,
       .bind = &listed_entries},
      theme::DialogButton(498, 572, Str::kOk, {}, kOkButton),
      theme::DialogButton(638, 572, Str::kCancel, {}, kCancelButton),
  };
  GuiScreenBuild(GuiSession().GuiDialogRoot, box);
  GuiConnectPopupRoot(GuiSession().GuiDialogRoot, GuiClosePopup);
  GuiConnectButton(GuiItemFindById(GuiSession().GuiDialogRoot, kOkButton), GuiDialogOkButton);
  GuiConnectButton(GuiItemFindById(GuiSession().GuiDialogRoot, kCancelButton),
                   GuiDialogCancelButton);
}

bool IsListed(SelectionBoxEntry& entry) {
  if (entry.string_id == kDisabledEntryStringId) entry.kind = SelectionEntryKind::kFixed;
  return entry.kind != SelectionEntryKind::kFixed && entry.kind != SelectionEntryKind::kAbortKey;
}

}  // namespace

void GuiDialogBuild() { Build(kNothingListed); }

void GuiDialogSetTexts(const SelectionTexts& texts) {
  if (texts.title)
    GuiItemSetText(GuiItemFindById(GuiSession().GuiDialogRoot, kTitle), *texts.title);
  if (texts.help) GuiItemSetText(GuiItemFindById(GuiSession().GuiDialogRoot, kHelp), *texts.help);
}

void GuiDialogSetItem(GuiItem& question) {
  if (&question.node->Root() == GuiScreens().GuiMainScreen)
    GuiScreens().GuiMainScreenItem = &question;
}

// "Ok" takes the row that is highlighted, as Enter on it does.
void GuiDialogOkButton() {
  if (GuiItemNode* list = GuiItemFindById(GuiSession().GuiDialogRoot, kList);
      list && list->View()) {
    list->View()->OnKey(ActionCode::kSelect);
  }
}

void GuiDialogCancelButton() { GuiClosePopup(); }

std::optional<uint16_t> GuiSelectionDialogRun(SelectionTexts texts) {
  if (texts.entries.empty()) {
    GuiConfirm({Str::kError, Str::kNoValidFile}, ConfirmAction::kClose);
    return std::nullopt;
  }
  const ListRecord listed_entries = {.texts = std::move(texts.entries)};
  Build(listed_entries);
  GuiDialogSetTexts(texts);
  DialogResult result;
  GuiDialogBindList(GuiItemFindById(GuiSession().GuiDialogRoot, kList), result);
  GuiRunDialog(GuiSession().GuiDialogRoot, result);

  // The list is bound to the entries, which go with this call.
  GuiItemTreeFree(GuiSession().GuiDialogRoot);
  GuiShowCurrentScreen();
  if (!result.GuiDialogChosen) return std::nullopt;
  return result.GuiDialogResultIndex;
}

EFI_STATUS GuiSelectionBox(void* hii_handle, uint16_t title_id, uint16_t help_id,
                           SelectionBoxEntry* entries, uint16_t count, uint16_t* selection) {
  if (!entries || !selection) return EFI_INVALID_PARAMETER;
  void* package = hii_handle ? hii_handle : kEnginePackage;
  SelectionTexts texts = {.title = HiiGetStringById(package, title_id),
                          .help = HiiGetStringById(package, help_id),
                          .entries = {}};
  std::vector<uint16_t> listed;
  for (uint16_t i = 0; i < count; ++i) {
    if (!IsListed(entries[i])) continue;
    listed.push_back(i);
    texts.entries.push_back(HiiText(package, entries[i].string_id));
  }

  const std::optional<uint16_t> row = GuiSelectionDialogRun(std::move(texts));
  *selection = listed.empty() ? 0 : listed[row.value_or(0)];
  return row ? EFI_SUCCESS : EFI_UNSUPPORTED;
}
