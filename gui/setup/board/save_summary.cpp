#include "gui/setup/board/save_summary.h"

#include "engine/core/hii/hii_strings.h"
#include "gui/setup/board/change_log.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/confirm_box.h"
#include "gui/setup/screens/my_favorite.h"
#include "gui/setup/setup_main.h"
#include "gui/setup/theme.h"
#include "strings/common.h"
#include "strings/save_summary.h"
#include "strings/setup_dialogs.h"

namespace {

// Collected when the popup is built, because its list asks again at every refresh.
std::vector<std::u16string> summarised_changes;

ListRecord ListOf(std::vector<std::u16string> lines) {
  if (lines.empty()) lines.push_back(EngineText(Str::kNoChangesMade));
  return {.texts = std::move(lines)};
}

ListRecord SaveSummaryListFill() { return ListOf(summarised_changes); }
ListRecord LastModifiedListFill() { return ListOf(ChangeLogRead()); }

constexpr GuiItemTableRow Title(StringId text) {
  return {.type = Widget::kText, .box = {256, 243, 512}, .style = theme::kTitle, .text = text};
}

constexpr GuiItemTableRow kRule = {
    .type = Widget::kSeparator, .box = {256, 270, 512, 10}, .style = theme::kSeparator};

constexpr GuiItemTableRow Explanation(StringId text) {
  return {.type = Widget::kText, .box = {256, 290, 512}, .style = theme::kBody, .text = text};
}

constexpr GuiItemTableRow Lines(ListSource fill) {
  return {.type = Widget::kOptionList,
          .box = {256, 332, 512, 240},
          .style = theme::kOptionList,
          .kind = ItemKind::kPopupList,
          .bind = fill};
}

constexpr GuiItemTableRow SaveSummaryTable[] = {
    theme::PopupRoot(),
    theme::Shade(),
    theme::Band(229, 410),
    Title(Str::kSaveAndResetTitle),
    kRule,
    Explanation(Str::kSaveAndResetQuestion),
    Lines(SaveSummaryListFill),
    theme::DialogButton(498, 594, Str::kOk, GuiSaveAndExit, kSaveSummaryOkButton),
    theme::DialogButton(638, 594, Str::kCancel, GuiShowCurrentScreen),
};

constexpr GuiItemTableRow LastModifiedTable[] = {
    theme::PopupRoot(),
    theme::Shade(),
    theme::Band(229, 410),
    Title(Str::kLastModifiedTitle),
    kRule,
    Explanation(Str::kLastModifiedExplanation),
    Lines(LastModifiedListFill),
    theme::DialogButton(638, 594, Str::kCancel, GuiShowCurrentScreen),
};

}  // namespace

void SaveSummaryBuild() {
  summarised_changes = ChangeLogCollect();
  GuiScreenBuild(SaveSummaryRoot, SaveSummaryTable);
}

void LastModifiedBuild() { GuiScreenBuild(LastModifiedRoot, LastModifiedTable); }

void GuiSaveAndExit() {
  if (!GuiSaveBeforeLeaving()) {
    // The next summary lists again whatever is still changed by then.
    ChangeLogBuffer.clear();
    return;
  }
  // The settings are stored, so neither of these may hold the reset up.
  ChangeLogWrite();
  MyFavSave();
  GuiQuitSetup({.ResetRequiredFlag = true});
}
