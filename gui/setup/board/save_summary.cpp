#include "gui/setup/board/save_summary.h"

#include <memory>
#include <utility>

#include "engine/core/hii/hii_strings.h"
#include "gui/setup/board/change_log.h"
#include "gui/setup/dialogs/popup_root.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/confirm_box.h"
#include "gui/setup/screens/my_favorite.h"
#include "gui/setup/setup_main.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/controls/option_list.h"
#include "gui/toolkit/runtime/reaper.h"
#include "strings/common.h"
#include "strings/save_summary.h"
#include "strings/setup_dialogs.h"

namespace {

ListRecord ListOf(std::vector<std::u16string> lines) {
  if (lines.empty()) lines.push_back(EngineText(Str::kNoChangesMade));
  return {.texts = std::move(lines)};
}

ListRecord LastModifiedListFill() { return ListOf(ChangeLogRead()); }

constexpr GuiItemTableRow Title(StringId text) {
  return {.type = Widget::kText, .box = {256, 243, 512}, .style = theme::kTitle, .text = text};
}

constexpr GuiItemTableRow kRule = {
    .type = Widget::kSeparator, .box = {256, 270, 512, 10}, .style = theme::kSeparator};

constexpr GuiItemTableRow Explanation(StringId text) {
  return {.type = Widget::kText, .box = {256, 290, 512}, .style = theme::kBody, .text = text};
}

enum : NodeId { kLines = 1, kCancelButton };

constexpr GuiItemTableRow Lines(ItemBinding fill) {
  return {.key = kLines,
          .type = Widget::kOptionList,
          .box = {256, 332, 512, 240},
          .style = theme::kOptionList,
          .kind = ItemKind::kPopupList,
          .bind = fill};
}

constexpr GuiItemTableRow LastModifiedTable[] = {
    theme::PopupRoot(),
    theme::Shade(),
    theme::Band(229, 410),
    Title(Str::kLastModifiedTitle),
    kRule,
    Explanation(Str::kLastModifiedExplanation),
    Lines(LastModifiedListFill),
    theme::DialogButton(638, 594, Str::kCancel, {}, kCancelButton),
};

// Esc on the popup or its list, or a release outside the list, closes it, as "Cancel" does.
void ConnectPopup(GuiItemNode* root) {
  GuiConnectPopupRoot(root, GuiClosePopup);
  if (GuiItemNode* lines = GuiItemFindById(root, kLines)) {
    GuiItemConnect<COptionList>(
        *lines, [](COptionList& list, GuiItem&) { list.on_cancelled = GuiClosePopup; });
  }
  GuiConnectButton(GuiItemFindById(root, kCancelButton), GuiShowCurrentScreen);
}

}  // namespace

// The summary popup, with the changes that it lists: they are collected when it is built, because
// its list asks again at every refresh. It stays built after "Cancel", until the next summary.
class SaveSummary {
 public:
  SaveSummary() : summarised_changes(SaveSummaryListFill()) {}
  SaveSummary(const SaveSummary&) = delete;
  SaveSummary& operator=(const SaveSummary&) = delete;

  // Before the summary goes, since its tree names it as the place of its root.
  void Hide() { GuiItemTreeFree(SaveSummaryRoot); }

  void SaveSummaryBuild() {
    const GuiItemTableRow SaveSummaryTable[] = {
        theme::PopupRoot(),
        theme::Shade(),
        theme::Band(229, 410),
        Title(Str::kSaveAndResetTitle),
        kRule,
        Explanation(Str::kSaveAndResetQuestion),
        Lines(&summarised_changes),
        theme::DialogButton(498, 594, Str::kOk, {}, kSaveSummaryOkButton),
        theme::DialogButton(638, 594, Str::kCancel, {}, kCancelButton),
    };
    GuiScreenBuild(SaveSummaryRoot, SaveSummaryTable);
    ConnectPopup(SaveSummaryRoot);
    GuiConnectButton(GuiItemFindById(SaveSummaryRoot, kSaveSummaryOkButton), GuiSaveAndExit);
  }

  void Show() {
    GuiItemNode* ok = GuiItemFindById(SaveSummaryRoot, kSaveSummaryOkButton);
    GuiItemTreeShow(SaveSummaryRoot, ok ? &ok->item : nullptr);
  }

 private:
  // Adds the changes to the log that the next save writes, and lists them.
  static ListRecord SaveSummaryListFill() { return ListOf(ChangeLogCollect()); }

  const ListRecord summarised_changes;
  GuiItemNode* SaveSummaryRoot = nullptr;
};

void SaveSummaryBuild() {
  // A handler of the old popup may still run: its tree and its list go when nothing can use them.
  if (GuiSession().save_summary) GuiSession().save_summary->Hide();
  Reaper::Retire(GuiSession().save_summary.Take());
  GuiSession().save_summary.emplace().SaveSummaryBuild();
}

void SaveSummaryShow() {
  if (GuiSession().save_summary) GuiSession().save_summary->Show();
}

void LastModifiedBuild() {
  GuiScreenBuild(GuiSession().LastModifiedRoot, LastModifiedTable);
  ConnectPopup(GuiSession().LastModifiedRoot);
}

void GuiSaveAndExit() {
  if (!GuiSaveBeforeLeaving()) {
    // The next summary lists again whatever is still changed by then.
    GuiSession().ChangeLogBuffer.clear();
    return;
  }
  // The settings are stored, so neither of these may hold the reset up.
  ChangeLogWrite();
  MyFavSave();
  GuiQuitSetup({.ResetRequiredFlag = true});
}
