// The look that all screens share: colours, type sizes, and the styles of the controls.
//
// Keys work alike everywhere. Up and Down walk the rows of a list, Left and Right the items of a
// bar, Tab goes on to the next area of a screen, Enter edits and Esc goes back.
#pragma once

#include <algorithm>
#include <array>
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

// Texts. They wrap within their width and grow downwards.
inline constexpr LayoutProperty kTitle[] = {
    {Prop::kFontSize, kTitleText}, {Prop::kTextColor, kWhite}, {Prop::kAutoHeight, true}};
inline constexpr LayoutProperty kHeading[] = {
    {Prop::kFontSize, kHeadingText}, {Prop::kTextColor, kCyan}, {Prop::kAutoHeight, true}};
inline constexpr LayoutProperty kBody[] = {{Prop::kFontSize, kBodyText},
                                           {Prop::kTextColor, kWhite},
                                           {Prop::kDisabledTextColor, kDisabled},
                                           {Prop::kAutoHeight, true}};
inline constexpr LayoutProperty kNote[] = {
    {Prop::kFontSize, kBodyText}, {Prop::kTextColor, kLightGray}, {Prop::kAutoHeight, true}};
inline constexpr LayoutProperty kCaption[] = {
    {Prop::kFontSize, kSmallText}, {Prop::kTextColor, kGray}, {Prop::kAutoHeight, true}};
inline constexpr LayoutProperty kSmall[] = {
    {Prop::kFontSize, kSmallText}, {Prop::kTextColor, kWhite}, {Prop::kAutoHeight, true}};
inline constexpr LayoutProperty kReading[] = {
    {Prop::kFontSize, kReadingText}, {Prop::kTextColor, kWhite}, {Prop::kAutoHeight, true}};

// Plain surfaces, for a `Widget::kPicture` without a picture.
inline constexpr LayoutProperty kShadeSurface[] = {{Prop::kBackground, kBlack},
                                                   {Prop::kAlpha, kShadeAlpha}};
inline constexpr LayoutProperty kBandSurface[] = {{Prop::kBackground, kBand}};
inline constexpr LayoutProperty kPanelSurface[] = {{Prop::kBackground, kPanel}};
inline constexpr LayoutProperty kHairlineSurface[] = {{Prop::kBackground, kHairline}};

// The text, fill and frame colours of a filled, framed entry of a list, in each of its looks.
inline constexpr LayoutProperty kEntryLooks[] = {
    {Prop::kTextColor, kWhite},
    {Prop::kFocusTextColor, kCyan},
    {Prop::kHoverTextColor, kCyan},
    {Prop::kHoverFocusTextColor, kCyan},
    {Prop::kFilled, true},
    {Prop::kBordered, true},
    {Prop::kFillColor, kField},
    {Prop::kFocusFillColor, kFieldActive},
    {Prop::kHoverFillColor, kField},
    {Prop::kHoverFocusFillColor, kFieldActive},
    {Prop::kFrameColor, kHairline},
    {Prop::kFocusFrameColor, kCyanOutline},
    {Prop::kHoverFrameColor, kCyanOutline},
    {Prop::kHoverFocusFrameColor, kCyanOutline},
};

// A style of an entry's own layout, followed by the entry looks.
template <size_t N>
constexpr std::array<LayoutProperty, N + std::size(kEntryLooks)> WithEntryLooks(
    const LayoutProperty (&own)[N]) {
  std::array<LayoutProperty, N + std::size(kEntryLooks)> style{};
  std::ranges::copy(own, style.begin());
  std::ranges::copy(kEntryLooks, style.begin() + N);
  return style;
}
inline constexpr LayoutProperty kSeparator[] = {{Prop::kTextColor, kRule}};

// A framed push button.
inline constexpr LayoutProperty kButton[] = {
    {Prop::kFontSize, kBodyText},
    {Prop::kHorizontalAlign, ViewAlign::kCentre},
    {Prop::kVerticalAlign, ViewAlign::kCentre},
    {Prop::kTextColor, kWhite},
    {Prop::kFocusTextColor, kCyan},
    {Prop::kHoverTextColor, kCyan},
    {Prop::kHoverFocusTextColor, kCyan},
    {Prop::kDisabledTextColor, kDisabled},
    {Prop::kFilled, true},
    {Prop::kBordered, true},
    {Prop::kFillColor, kPanel},
    {Prop::kFocusFillColor, kFieldActive},
    {Prop::kHoverFillColor, kPanel},
    {Prop::kHoverFocusFillColor, kFieldActive},
    {Prop::kDisabledFillColor, kPanel},
    {Prop::kFrameColor, kOutline},
    {Prop::kFocusFrameColor, kCyanOutline},
    {Prop::kHoverFrameColor, kCyanOutline},
    {Prop::kHoverFocusFrameColor, kCyanOutline},
    {Prop::kDisabledFrameColor, kHairline},
};

// A button of the bottom bar, or an entry of a list of buttons: only its text, until it is chosen.
inline constexpr LayoutProperty kBarButton[] = {
    {Prop::kFontSize, kBodyText},
    {Prop::kHorizontalAlign, ViewAlign::kCentre},
    {Prop::kVerticalAlign, ViewAlign::kCentre},
    {Prop::kTextColor, kWhite},
    {Prop::kFocusTextColor, kCyan},
    {Prop::kHoverTextColor, kCyan},
    {Prop::kHoverFocusTextColor, kCyan},
    {Prop::kDisabledTextColor, kDisabled},
    {Prop::kFocusBackground, kBarFocus},
    {Prop::kHoverFocusBackground, kBarFocus},
};

// A button that is the prompt of its row; the row shows the focus.
inline constexpr LayoutProperty kLink[] = {
    {Prop::kFontSize, kBodyText},    {Prop::kVerticalAlign, ViewAlign::kCentre},
    {Prop::kTextColor, kWhite},      {Prop::kFocusTextColor, kWhite},
    {Prop::kHoverTextColor, kWhite}, {Prop::kDisabledTextColor, kDisabled},
};

// A button of the top bar: an icon, and a text that decides the width.
inline constexpr LayoutProperty kIconButton[] = {
    {Prop::kFontSize, 13},
    {Prop::kFaceAutoSize, true},
    {Prop::kIconSize, 18},
    {Prop::kButtonWidth, 200},
    {Prop::kIconPlacement, IconPlacement::kLeft},
    {Prop::kTextColor, kWhite},
    {Prop::kFocusTextColor, kCyan},
    {Prop::kHoverTextColor, kCyan},
    {Prop::kHoverFocusTextColor, kCyan},
    {Prop::kFocusBackground, kBarFocus},
    {Prop::kHoverFocusBackground, kBarFocus},
};

// An edit box that keeps what was typed when the focus leaves it.
inline constexpr LayoutProperty kEditBox[] = {
    {Prop::kCommitOnLeave, true},  // Stays the first: see `kEntryBox`.
    {Prop::kFontSize, kBodyText},
    {Prop::kHorizontalAlign, TextVerticalAlign::kCenter},  // An edit box aligns by it vertically.
    {Prop::kLabelX, 12},
    {Prop::kShadow, false},
    {Prop::kTextColor, kWhite},
    {Prop::kFocusTextColor, kCyan},
    {Prop::kHoverTextColor, kCyan},
    {Prop::kDisabledTextColor, kDisabled},
    {Prop::kFillColor, kField},
    {Prop::kFocusFillColor, kFieldActive},
    {Prop::kHoverFillColor, kField},
    {Prop::kHoverFocusFillColor, kFieldActive},
    {Prop::kDisabledFillColor, kGround},
    {Prop::kFrameColor, kOutline},
    {Prop::kFocusFrameColor, kCyanOutline},
    {Prop::kHoverFrameColor, kCyanOutline},
    {Prop::kHoverFocusFrameColor, kCyanOutline},
    {Prop::kDisabledFrameColor, kHairline},
};

// The same for a field whose handler must only run on Enter, as one that closes its dialog.
inline constexpr LayoutProperties kEntryBox = LayoutProperties(kEditBox).subspan(1);

inline constexpr LayoutProperty kDropDownList[] = {
    {Prop::kFontSize, kBodyText},
    {Prop::kMarginX, 3},
    {Prop::kLabelX, 9},
    {Prop::kLabelRightInset, 9},
    {Prop::kTextColor, kWhite},
    {Prop::kFocusTextColor, kCyan},
    {Prop::kHoverTextColor, kCyan},
    {Prop::kDisabledTextColor, kDisabled},
    {Prop::kFillColor, kField},
    {Prop::kFocusFillColor, kFieldActive},
    {Prop::kHoverFillColor, kField},
    {Prop::kHoverFocusFillColor, kFieldActive},
    {Prop::kDisabledFillColor, kGround},
    {Prop::kFrameColor, kOutline},
    {Prop::kFocusFrameColor, kCyanOutline},
    {Prop::kHoverFrameColor, kCyanOutline},
    {Prop::kHoverFocusFrameColor, kCyanOutline},
    {Prop::kDisabledFrameColor, kHairline},
    {Prop::kListTextColor, kWhite},
    {Prop::kListBackground, kField},
    {Prop::kListFocusTextColor, kCyan},
    {Prop::kListFocusBackground, kBarFocus},
    {Prop::kListHoverTextColor, kWhite},
    {Prop::kListHoverBackground, kRowHover},
    {Prop::kRowHoverFocusTextColor, kCyan},
    {Prop::kRowHoverFocusBackground, kBarFocus},
};

// An option list of the height of its box. With `Prop::kListAutoHeight` it fits its rows instead.
inline constexpr LayoutProperty kOptionList[] = {
    {Prop::kFontSize, kBodyText},
    {Prop::kListAutoHeight, false},
    {Prop::kShadow, false},
    {Prop::kFillColor, kField},
    {Prop::kFocusFillColor, kField},
    {Prop::kHoverFillColor, kField},
    {Prop::kFrameColor, kOutline},
    {Prop::kFocusFrameColor, kOutline},
    {Prop::kHoverFrameColor, kOutline},
    {Prop::kListTextColor, kWhite},
    {Prop::kListBackground, kField},
    {Prop::kListFocusTextColor, kCyan},
    {Prop::kListFocusBackground, kBarFocus},
    {Prop::kListHoverTextColor, kWhite},
    {Prop::kListHoverBackground, kRowHover},
    {Prop::kRowHoverFocusTextColor, kCyan},
    {Prop::kRowHoverFocusBackground, kBarFocus},
};

inline constexpr LayoutProperty kSwitch[] = {
    {Prop::kTextColor, kWhite},
    {Prop::kFocusTextColor, kWhite},
    {Prop::kHoverTextColor, kWhite},
    {Prop::kHoverFocusTextColor, kWhite},
    {Prop::kDisabledTextColor, kDisabled},
};

inline constexpr LayoutProperty kProgressBar[] = {{Prop::kBackground, kField}};

inline constexpr LayoutProperty kClock[] = {
    {Prop::kTextColor, kWhite},
    {Prop::kFocusTextColor, kCyan},
    {Prop::kHoverTextColor, kCyan},
    {Prop::kIcon, Pic::kClockIcon},
};

// A `Widget::kFlow` that is one row of a page, and lights up with the control in it.
inline constexpr LayoutProperty kRow[] = {{Prop::kAutoHeight, true},
                                          {Prop::kLayoutLeft, 50},
                                          {Prop::kLayoutTop, 5},
                                          {Prop::kRowSpacing, 10},
                                          {Prop::kFocusBackground, kRowFocus},
                                          {Prop::kHoverBackground, kRowHover}};

// The root of a screen whose children are its areas: Tab goes round them.
inline constexpr LayoutProperty kScreen[] = {{Prop::kNavigationMode, NavigationMode::kTabGroups}};
// The top bar, and the list of icon buttons in it.
inline constexpr LayoutProperty kTopBar[] = {{Prop::kNavigationMode, NavigationMode::kWrap}};
inline constexpr LayoutProperty kTopButtons[] = {{Prop::kSpacing, 18}, {Prop::kNoWrap, true}};
// A `Widget::kFlow` that lines its buttons up at its right end.
inline constexpr LayoutProperty kBottomBar[] = {{Prop::kFlowMode, FlowMode::kFromBottomRight}};

// Rows that many tables share.

constexpr GuiItemTableRow PopupRoot(ItemKind kind = ItemKind::kPopup, ItemHandler handler = {}) {
  return {.type = Widget::kDialog, .box = kFullScreen, .kind = kind, .handler = handler};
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

constexpr GuiItemTableRow IconButton(NodeId bar, Icon icon, StringId text, ItemHandler handler,
                                     NodeId key = 0) {
  return {.key = key,
          .parent = bar,
          .type = Widget::kButton,
          .box = {.width = 120, .height = 20},
          .style = kIconButton,
          .icon = icon,
          .text = text,
          .kind = ItemKind::kHoverButton,
          .handler = handler};
}

}  // namespace theme
