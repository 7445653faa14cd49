#include "gui/setup/screens/confirm_box.h"

#include <algorithm>
#include <vector>

#include "engine/core/hii/hii_strings.h"
#include "gui/setup/dialogs/popup_root.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/text/font_table.h"
#include "gui/toolkit/text/label.h"
#include "strings/common.h"

namespace {

enum : NodeId { kBand = 1, kTitle, kText, kOnlyButton, kFirstButton, kSecondButton };

constexpr int32_t kTextTop = 279;
constexpr int32_t kTextWidth = 600;
constexpr int32_t kButtonTop = 534;
constexpr int32_t kTextToButtons = 20;
// The band grows down to the bottom bar and no further.
constexpr int32_t kMostDrop = 110;

constexpr GuiItemTableRow Keyed(GuiItemTableRow row, NodeId key) {
  row.key = key;
  return row;
}

constexpr GuiItemTableRow kMessageBox[] = {
    theme::PopupRoot(),
    theme::Shade(),
    Keyed(theme::Band(229, 350), kBand),
    {.key = kTitle, .type = Widget::kText, .box = {225, 239, 600}, .style = theme::kTitle},
    {.key = kText,
     .type = Widget::kText,
     .box = {225, kTextTop, kTextWidth},
     .style = theme::kBody},
    theme::DialogButton(480, kButtonTop, Str::kOk, {}, kOnlyButton),
    theme::DialogButton(520, kButtonTop, Str::kOk, {}, kFirstButton),
    theme::DialogButton(660, kButtonTop, Str::kCancel, {}, kSecondButton),
};

GuiItemNode* Part(NodeId id) { return GuiItemFindById(GuiSession().GuiMessageBoxRoot, id); }

// How far a long text pushes the buttons, and the bottom of the band with them, down.
int32_t DropForText(std::u16string_view text) {
  CTextLayout layout;
  layout.SetText(text);
  const kit::Paint paint{.anti_alias = true,
                         .typeface = GuiFindTypeface(),
                         .text_size = static_cast<float>(theme::kBodyText)};
  const float height =
      layout.GetTextHeight({.box = kit::Rect::FromSize(kTextWidth, 0),
                            .line_spacing_extra = CLabel::kDefaultLineSpacingExtra},
                           paint);
  const auto text_bottom = static_cast<int32_t>(kTextTop + height);
  return std::clamp(text_bottom + kTextToButtons - kButtonTop, 0, kMostDrop);
}

void BuildBox(BoxButtons buttons, int32_t drop) {
  std::vector<GuiItemTableRow> rows =
      buttons == BoxButtons::kOk
          ? GuiItemTableRemoveRows(kMessageBox, {kFirstButton, kSecondButton})
          : GuiItemTableRemoveRows(kMessageBox, {kOnlyButton});
  for (GuiItemTableRow& row : rows) {
    if (row.key == kBand) row.box.height += drop;
    if (row.key == kOnlyButton || row.key == kFirstButton || row.key == kSecondButton) {
      row.box.y += drop;
    }
  }
  GuiScreenBuild(GuiSession().GuiMessageBoxRoot, rows);
  // Each button carries the box's action in its item, which the dispatch reads.
  GuiConnectPopupRoot(GuiSession().GuiMessageBoxRoot, GuiClosePopup);
  for (const NodeId id : {kOnlyButton, kFirstButton, kSecondButton}) {
    GuiItemNode* button = Part(id);
    if (!button) continue;
    const auto dispatch = id == kSecondButton ? GuiButtonCancelDispatch : GuiButtonActionDispatch;
    GuiItemConnect<CButton>(*button, [dispatch](CButton& control, GuiItem& item) {
      control.on_activated = [dispatch, &item] { dispatch(item); };
    });
  }
  if (buttons == BoxButtons::kYesNo) {
    GuiItemSetString(Part(kFirstButton), Str::kYes);
    GuiItemSetString(Part(kSecondButton), Str::kNo);
  }
}

}  // namespace

void GuiMessageBoxBuild(BoxButtons buttons) { BuildBox(buttons, 0); }

void GuiConfirmBoxSetup(std::u16string_view title, std::u16string_view text, ConfirmAction action,
                        BoxButtons buttons) {
  BuildBox(buttons, DropForText(text));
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
  if (!GuiScreens().GuiCurrentScreen && !GuiScreens().GuiMainScreen) return;
  GuiConfirmBoxSetup(texts, action);
  GuiItemTreeShow(GuiSession().GuiMessageBoxRoot);
}
