// The look that all screens share: colours, type sizes, and the styles of the controls.
//
// Keys work alike everywhere. Up and Down walk the rows of a list, Left and Right the items of a
// bar, Tab goes on to the next area of a screen, Enter edits and Esc goes back.
#pragma once

#include <cstdint>

#include "gui/setup/tree/item_table.h"
#include "gui/toolkit/containers/flow_layout.h"
#include "gui/toolkit/containers/page_container.h"
#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/text/text_layout.h"
#include "gui/toolkit/views/view.h"
#include "pictures.h"

namespace theme {

// Text.
inline constexpr uint32_t kWhite = 0xFFFFFFFF;
inline constexpr uint32_t kLightGray = 0xFFB5B5B6;  // Read-only values, explanations.
inline constexpr uint32_t kGray = 0xFF9FA0A0;       // Captions.
inline constexpr uint32_t kDisabled = 0xFF727271;
inline constexpr uint32_t kAccent = 0xFFFF0037;
inline constexpr uint32_t kCyan = 0xFF1CECFE;  // Focus and hover.
inline constexpr uint32_t kAmber = 0xFFF2B700;

// Surfaces, from the back to the front.
inline constexpr uint32_t kBlack = 0xFF000000;
inline constexpr uint32_t kGround = 0xFF0F1114;
inline constexpr uint32_t kPanel = 0xFF181B20;
inline constexpr uint32_t kPanelHeader = 0xFF1D2026;
inline constexpr uint32_t kBand = 0xFF2B2C2D;         // Behind a dialog.
inline constexpr uint32_t kHintSurface = 0xF0E4E6E9;  // Behind black text.
inline constexpr uint32_t kField = 0xFF0B0D0F;
inline constexpr uint32_t kFieldActive = 0xFF0C262B;
inline constexpr uint32_t kHairline = 0xFF2C3037;
inline constexpr uint32_t kOutline = 0xFF4A4F58;
inline constexpr uint32_t kRule = 0xFF777777;
inline constexpr uint32_t kCyanOutline = 0xCC1CECFE;
inline constexpr uint32_t kRowFocus = 0x55FFFFFF;
inline constexpr uint32_t kRowHover = 0x1CFFFFFF;
inline constexpr uint32_t kBarFocus = 0x301CECFE;
inline constexpr uint8_t kShadeAlpha = 70;

inline constexpr int32_t kSmallText = 12;
inline constexpr int32_t kBodyText = 14;
inline constexpr int32_t kHeadingText = 16;
inline constexpr int32_t kTitleText = 18;
inline constexpr int32_t kReadingText = 24;

inline constexpr Box kFullScreen = {0, 0, 1024, 768};
inline constexpr int32_t kButtonWidth = 130;
inline constexpr int32_t kButtonHeight = 35;

// Shared parts of the styles below.

// A colour at rest, and another under the focus, the pointer or both.
constexpr LookColors Lit(uint32_t rest, uint32_t lit) {
  return {.normal = rest, .focus = lit, .hover = lit, .hover_focus = lit};
}
constexpr LookColors Lit(uint32_t rest, uint32_t lit, uint32_t disabled) {
  return {.normal = rest, .focus = lit, .hover = lit, .hover_focus = lit, .disabled = disabled};
}

// A text that wraps within its width and grows downwards.
constexpr ItemStyle Text(int32_t size, uint32_t color) {
  return {.font_size = size, .text = {.normal = color}, .auto_height = true};
}

// A plain surface, for a `Widget::kPicture` without a picture.
constexpr ItemStyle Surface(uint32_t color) { return {.background = {.normal = color}}; }

// The fill of a field, which darkens to the active colour under the focus.
inline constexpr LookColors kFieldFill = {
    .normal = kField, .focus = kFieldActive, .hover = kField, .hover_focus = kFieldActive};
// The fill of an edit box or a drop-down list, which sinks into the ground when disabled.
inline constexpr LookColors kEditFill = {.normal = kField,
                                         .focus = kFieldActive,
                                         .hover = kField,
                                         .hover_focus = kFieldActive,
                                         .disabled = kGround};
// The frame of a field or button, which the focus and the pointer light up.
inline constexpr LookColors kOutlineFrame = {.normal = kOutline,
                                             .focus = kCyanOutline,
                                             .hover = kCyanOutline,
                                             .hover_focus = kCyanOutline,
                                             .disabled = kHairline};
// The text of a field: cyan under the focus or the pointer alone.
inline constexpr LookColors kFieldText = {
    .normal = kWhite, .focus = kCyan, .hover = kCyan, .disabled = kDisabled};

// The open list of a drop-down list, and an option list's rows.
inline constexpr ItemStyle kListLooks = {
    .list_text = {.normal = kWhite, .focus = kCyan, .hover = kWhite},
    .list_background = {.normal = kField, .focus = kBarFocus, .hover = kRowHover},
    .row_text = {.hover_focus = kCyan},
    .row_background = {.hover_focus = kBarFocus},
};

// Texts.
inline constexpr ItemStyle kTitle = Text(kTitleText, kWhite);
inline constexpr ItemStyle kHeading = Text(kHeadingText, kCyan);
inline constexpr ItemStyle kBody = Text(kBodyText, kWhite).With({.text = {.disabled = kDisabled}});
inline constexpr ItemStyle kNote = Text(kBodyText, kLightGray);
inline constexpr ItemStyle kCaption = Text(kSmallText, kGray);
inline constexpr ItemStyle kSmall = Text(kSmallText, kWhite);
inline constexpr ItemStyle kReading = Text(kReadingText, kWhite);
// The help of a screen: a note of its box's height, whose text starts at the top.
inline constexpr ItemStyle kHelpNote =
    kNote.With({.vertical_align = TextVerticalAlign::kTop, .auto_height = false});

// Plain surfaces.
inline constexpr ItemStyle kShadeSurface = Surface(kBlack).With({.alpha = kShadeAlpha});
inline constexpr ItemStyle kBandSurface = Surface(kBand);
inline constexpr ItemStyle kPanelSurface = Surface(kPanel);
inline constexpr ItemStyle kHairlineSurface = Surface(kHairline);

// The text, fill and frame colours of a filled, framed entry of a list, in each of its looks.
inline constexpr ItemStyle kEntryLooks = {
    .text = Lit(kWhite, kCyan),
    .filled = true,
    .bordered = true,
    .fill = kFieldFill,
    .frame = {.normal = kHairline,
              .focus = kCyanOutline,
              .hover = kCyanOutline,
              .hover_focus = kCyanOutline},
};

// A style of an entry's own layout, with the entry looks.
constexpr ItemStyle WithEntryLooks(const ItemStyle& own) { return kEntryLooks.With(own); }

inline constexpr ItemStyle kSeparator = {.text = {.normal = kRule}};

// A framed push button.
inline constexpr ItemStyle kButton = {
    .font_size = kBodyText,
    .horizontal_align = ViewAlign::kCentre,
    .vertical_align = ViewAlign::kCentre,
    .text = Lit(kWhite, kCyan, kDisabled),
    .filled = true,
    .bordered = true,
    .fill = {.normal = kPanel,
             .focus = kFieldActive,
             .hover = kPanel,
             .hover_focus = kFieldActive,
             .disabled = kPanel},
    .frame = kOutlineFrame,
};

// A button of the bottom bar, or an entry of a list of buttons: only its text, until it is chosen.
inline constexpr ItemStyle kBarButton = {
    .font_size = kBodyText,
    .horizontal_align = ViewAlign::kCentre,
    .vertical_align = ViewAlign::kCentre,
    .text = Lit(kWhite, kCyan, kDisabled),
    .background = {.focus = kBarFocus, .hover_focus = kBarFocus},
};

// A button that is the prompt of its row; the row shows the focus.
inline constexpr ItemStyle kLink = {
    .font_size = kBodyText,
    .vertical_align = ViewAlign::kCentre,
    .text = {.normal = kWhite, .focus = kWhite, .hover = kWhite, .disabled = kDisabled},
};

// A button of the top bar: an icon, and a text that decides the width.
inline constexpr ItemStyle kIconButton = {
    .font_size = 13,
    .face_auto_size = true,
    .icon_size = 18,
    .button_width = 200,
    .icon_placement = IconPlacement::kLeft,
    .text = Lit(kWhite, kCyan),
    .background = {.focus = kBarFocus, .hover_focus = kBarFocus},
};

// An edit box that keeps what was typed when the focus leaves it.
inline constexpr ItemStyle kEditBox = {
    .font_size = kBodyText,
    .horizontal_align = TextVerticalAlign::kCenter,  // An edit box aligns by it vertically.
    .label_x = 12,
    .commit_on_leave = true,
    .shadow = false,
    .text = kFieldText,
    .fill = kEditFill,
    .frame = kOutlineFrame,
};

// The same for a field whose handler must only run on Enter, as one that closes its dialog.
inline constexpr ItemStyle kEntryBox = kEditBox.Without(&ItemStyle::commit_on_leave);

inline constexpr ItemStyle kDropDownList = kListLooks.With({
    .font_size = kBodyText,
    .margin_x = 3,
    .label_x = 9,
    .label_right_inset = 9,
    .text = kFieldText,
    .fill = kEditFill,
    .frame = kOutlineFrame,
});

// An option list of the height of its box. With `list_auto_height` it fits its rows instead.
inline constexpr ItemStyle kOptionList = kListLooks.With({
    .font_size = kBodyText,
    .list_auto_height = false,
    .shadow = false,
    .fill = {.normal = kField, .focus = kField, .hover = kField},
    .frame = {.normal = kOutline, .focus = kOutline, .hover = kOutline},
});

inline constexpr ItemStyle kSwitch = {.text = Lit(kWhite, kWhite, kDisabled)};

inline constexpr ItemStyle kProgressBar = Surface(kField);

inline constexpr ItemStyle kClock = {
    .text = {.normal = kWhite, .focus = kCyan, .hover = kCyan},
    .icon = {.normal = Pic::kClockIcon},
};

// A `Widget::kFlow` that is one row of a page, and lights up with the control in it.
inline constexpr ItemStyle kRow = {
    .background = {.focus = kRowFocus, .hover = kRowHover},
    .auto_height = true,
    .layout_left = 50,
    .layout_top = 5,
    .row_spacing = 10,
};

// The root of a screen whose children are its areas: Tab goes round them.
inline constexpr ItemStyle kScreen = {.navigation_mode = NavigationMode::kTabGroups};
// The top bar, and the list of icon buttons in it.
inline constexpr ItemStyle kTopBar = {.navigation_mode = NavigationMode::kWrap};
inline constexpr ItemStyle kTopButtons = {.spacing = 18, .no_wrap = true};
// A `Widget::kFlow` that lines its buttons up at its right end.
inline constexpr ItemStyle kBottomBar = {.flow_mode = FlowMode::kFromBottomRight};

// Rows that many tables share.

// `cancelled` hears Esc on a window or a cancellable popup; `handler` a window's unused keys, a
// popup's ticks.
constexpr GuiItemTableRow PopupRoot(ItemKind kind = ItemKind::kPopup, ItemHandler cancelled = {},
                                    ItemHandler handler = {}) {
  return {.type = Widget::kDialog,
          .box = kFullScreen,
          .kind = kind,
          .handler = handler,
          .cancelled = cancelled};
}

// Dims the screen behind a dialog, and keeps the pointer from it.
constexpr GuiItemTableRow Shade() {
  return {.type = Widget::kPicture, .box = kFullScreen, .style = kShadeSurface};
}

constexpr GuiItemTableRow Band(int32_t y, int32_t height) {
  return {.type = Widget::kPicture, .box = {0, y, 1024, height}, .style = kBandSurface};
}

// A whole-page band between the top bar's accent line and the bottom bar, cutting through neither.
inline constexpr int32_t kBelowTopBar = 78;
inline constexpr int32_t kAboveBottomBar = 700;
constexpr GuiItemTableRow PageBand() { return Band(kBelowTopBar, kAboveBottomBar - kBelowTopBar); }

constexpr GuiItemTableRow DialogButton(int32_t x, int32_t y, StringId text, ItemHandler handler,
                                       NodeId key = 0, NodeId parent = 0) {
  return {.key = key,
          .parent = parent,
          .type = Widget::kButton,
          .box = {x, y, kButtonWidth, kButtonHeight},
          .style = kButton,
          .text = text,
          .handler = handler};
}

constexpr GuiItemTableRow BarButton(NodeId bar, StringId text, ItemHandler handler,
                                    ItemKind kind = ItemKind::kPlain, NodeId key = 0) {
  return {.key = key,
          .parent = bar,
          .type = Widget::kButton,
          .box = {.width = 150, .height = 26},
          .style = kBarButton,
          .text = text,
          .kind = kind,
          .handler = handler};
}

constexpr GuiItemTableRow BarDivider(NodeId bar) {
  return {.parent = bar,
          .type = Widget::kPicture,
          .box = {.width = 3, .height = 24},
          .picture = Pic::kBarDivider};
}

inline constexpr Icon kLanguageIcon = {Pic::kLanguageIcon, Pic::kLanguageIconActive};
inline constexpr Icon kFavoriteIcon = {Pic::kFavoriteIcon, Pic::kFavoriteIconActive};
inline constexpr Icon kFanIcon = {Pic::kFanIcon, Pic::kFanIconActive};
inline constexpr Icon kSearchIcon = {Pic::kSearchIcon, Pic::kSearchIconActive};
inline constexpr Icon kLightingIcon = {Pic::kLightingIcon, Pic::kLightingIconActive};

// `hovered` hears the pointer enter and leave it.
constexpr GuiItemTableRow IconButton(NodeId bar, Icon icon, StringId text, ItemHandler handler,
                                     NodeId key = 0, ItemStateHandler hovered = nullptr) {
  return {.key = key,
          .parent = bar,
          .type = Widget::kButton,
          .box = {.width = 120, .height = 20},
          .style = kIconButton,
          .icon = icon,
          .text = text,
          .kind = ItemKind::kHoverButton,
          .handler = handler,
          .changed = hovered};
}

}  // namespace theme
