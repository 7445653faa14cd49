#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

#include "gui/toolkit/items/layout_property.h"
#include "platform/uefi/types.h"

// Defined with the controls and containers that read them.
enum class IconPlacement : uint32_t;
enum class NavigationMode : int32_t;
enum class FlowMode : int32_t;

// A colour for each look of an item. A look without one keeps what the item's class gives it.
struct LookColors {
  std::optional<uint32_t> normal;
  std::optional<uint32_t> focus;
  std::optional<uint32_t> hover;
  std::optional<uint32_t> hover_focus;
  std::optional<uint32_t> disabled;
};

// The rows of an option list, and of a drop-down list's list, in the looks that a row has.
struct RowColors {
  std::optional<uint32_t> normal;
  std::optional<uint32_t> focus;
  std::optional<uint32_t> hover;
  std::optional<uint32_t> hover_focus;
};

// The sheet of an option list, and of a drop-down list's list.
struct ListColors {
  std::optional<uint32_t> normal;
  std::optional<uint32_t> focus;
  std::optional<uint32_t> hover;
};

// The background behind a button's text.
struct LabelColors {
  std::optional<uint32_t> normal;
  std::optional<uint32_t> focus;
};

// A picture of the setup's image package for each look in which an item can have one.
struct LookPictures {
  std::optional<uint16_t> normal;
  std::optional<uint16_t> focus;
  std::optional<uint16_t> hover;
  std::optional<uint16_t> hover_focus;
};

// An alignment as the control reads it: a button or a tree node's header by `ViewAlign`, a text by
// `TextHorizontalAlign`, and an edit box or a drop-down list, which place their text vertically by
// it, by `TextVerticalAlign`.
struct StyleAlign {
  template <typename Enum>
    requires std::is_enum_v<Enum>
  constexpr StyleAlign(Enum value) : value(static_cast<uint32_t>(value)) {}
  uint32_t value;
};

// How an item looks and lays out its parts, with a field for each thing that a style can say.
// A field that is not set leaves the item as its class makes it. Sizes and positions are in pixels
// of a 1024 x 768 screen.
//
//   constexpr ItemStyle kPrimaryButton = theme::kButton.With({.font_size = theme::kTitleText});
struct ItemStyle {
  // Text.
  std::optional<EFI_GUID> font;  // The GUID of a font file.
  std::optional<int32_t> font_size;
  std::optional<StyleAlign> horizontal_align;
  std::optional<StyleAlign> vertical_align;
  std::optional<int32_t> margin_x;  // Between the frame and the content.
  std::optional<int32_t> margin_y;
  std::optional<int32_t> label_x;  // Where the text starts inside the item.
  std::optional<int32_t> label_right_inset;
  std::optional<int32_t> fixed_height;  // Of a text that is one line high.
  std::optional<int32_t> picture_label_x;
  std::optional<int32_t> picture_label_y;
  std::optional<bool> wrap_label;

  // Buttons and the like.
  std::optional<bool> face_auto_size;
  std::optional<int32_t> icon_size;
  std::optional<int32_t> button_width;
  std::optional<IconPlacement> icon_placement;
  std::optional<bool> activate_on_focus;
  std::optional<bool> focusable;
  std::optional<bool> commit_on_leave;  // Of an edit box.
  std::optional<bool> list_auto_height;
  std::optional<bool> shadow;

  // Colours by look.
  LookColors text;
  LookColors background;
  std::optional<uint32_t> active_mark_text;  // Of the entry that stands for what is shown.
  std::optional<bool> filled;
  std::optional<bool> bordered;
  LookColors fill;
  LookColors frame;
  LabelColors label_background;
  ListColors list_text;
  ListColors list_background;
  RowColors row_text;
  RowColors row_background;

  // Pictures.
  LookPictures picture;
  LookPictures icon;
  std::optional<uint16_t> expanded_arrow;
  std::optional<uint16_t> collapsed_arrow;
  std::optional<uint16_t> node_action_picture;
  std::optional<uint16_t> node_action_hover_picture;
  std::optional<uint16_t> zone_picture;
  std::optional<uint16_t> zone_hover_picture;

  // The item's own box.
  std::optional<bool> auto_height;
  std::optional<uint8_t> alpha;

  // Containers.
  std::optional<int32_t> layout_left;
  std::optional<int32_t> layout_top;
  std::optional<int32_t> column_spacing;
  std::optional<int32_t> row_spacing;
  std::optional<int32_t> spacing;
  std::optional<NavigationMode> navigation_mode;
  std::optional<bool> no_wrap;
  std::optional<FlowMode> flow_mode;

  // This style with every field that `over` sets taken from `over`.
  constexpr ItemStyle With(const ItemStyle& over) const;
  // This style with the field left unset, as if it never had it.
  template <typename Field>
  constexpr ItemStyle Without(std::optional<Field> ItemStyle::* field) const {
    ItemStyle style = *this;
    // A fresh empty field, not a reset one: clang takes the copy of a reset optional for a read
    // of its value, which a constant expression may not make.
    std::construct_at(&(style.*field));
    return style;
  }

  // Calls `visit(id, members...)` for each field that can be set, with the layout property that
  // carries it and the member pointers that lead from the style to it. The order is the one in
  // which an item is given them: an item may read one property in the light of another.
  template <typename Visit>
  static constexpr void VisitFields(Visit&& visit);

  // A property for each field that is set, in the order of `VisitFields`, not yet scaled.
  LayoutPropertyList Properties() const;
};

// A style that a table names: one of theme.h, or a screen's own, in constant data. A row keeps only
// this reference, so a style that is not a named constant cannot be given.
class StyleRef {
 public:
  constexpr StyleRef() = default;
  constexpr StyleRef(const ItemStyle& style) : style_(&style) {}
  StyleRef(const ItemStyle&&) = delete;

  LayoutPropertyList Properties() const {
    return style_ ? style_->Properties() : LayoutPropertyList{};
  }
  constexpr const ItemStyle* Get() const { return style_; }

 private:
  const ItemStyle* style_ = nullptr;
};

template <typename Visit>
constexpr void ItemStyle::VisitFields(Visit&& visit) {
  using S = ItemStyle;
  visit(Prop::kCommitOnLeave, &S::commit_on_leave);
  visit(Prop::kFont, &S::font);
  visit(Prop::kFontSize, &S::font_size);
  visit(Prop::kHorizontalAlign, &S::horizontal_align);
  visit(Prop::kVerticalAlign, &S::vertical_align);
  visit(Prop::kMarginX, &S::margin_x);
  visit(Prop::kMarginY, &S::margin_y);
  visit(Prop::kLabelX, &S::label_x);
  visit(Prop::kLabelRightInset, &S::label_right_inset);
  visit(Prop::kFixedHeight, &S::fixed_height);
  visit(Prop::kPictureLabelX, &S::picture_label_x);
  visit(Prop::kPictureLabelY, &S::picture_label_y);
  visit(Prop::kWrapLabel, &S::wrap_label);

  visit(Prop::kFaceAutoSize, &S::face_auto_size);
  visit(Prop::kIconSize, &S::icon_size);
  visit(Prop::kButtonWidth, &S::button_width);
  visit(Prop::kIconPlacement, &S::icon_placement);
  visit(Prop::kActivateOnFocus, &S::activate_on_focus);
  visit(Prop::kFocusable, &S::focusable);
  visit(Prop::kListAutoHeight, &S::list_auto_height);
  visit(Prop::kShadow, &S::shadow);

  visit(Prop::kTextColor, &S::text, &LookColors::normal);
  visit(Prop::kFocusTextColor, &S::text, &LookColors::focus);
  visit(Prop::kHoverTextColor, &S::text, &LookColors::hover);
  visit(Prop::kHoverFocusTextColor, &S::text, &LookColors::hover_focus);
  visit(Prop::kDisabledTextColor, &S::text, &LookColors::disabled);
  visit(Prop::kAutoHeight, &S::auto_height);

  visit(Prop::kLayoutLeft, &S::layout_left);
  visit(Prop::kLayoutTop, &S::layout_top);
  visit(Prop::kColumnSpacing, &S::column_spacing);
  visit(Prop::kRowSpacing, &S::row_spacing);
  visit(Prop::kSpacing, &S::spacing);
  visit(Prop::kNavigationMode, &S::navigation_mode);
  visit(Prop::kNoWrap, &S::no_wrap);
  visit(Prop::kFlowMode, &S::flow_mode);

  visit(Prop::kBackground, &S::background, &LookColors::normal);
  visit(Prop::kFocusBackground, &S::background, &LookColors::focus);
  visit(Prop::kHoverBackground, &S::background, &LookColors::hover);
  visit(Prop::kHoverFocusBackground, &S::background, &LookColors::hover_focus);
  visit(Prop::kDisabledBackground, &S::background, &LookColors::disabled);
  visit(Prop::kAlpha, &S::alpha);
  visit(Prop::kActiveMarkTextColor, &S::active_mark_text);
  visit(Prop::kFilled, &S::filled);
  visit(Prop::kBordered, &S::bordered);
  visit(Prop::kFillColor, &S::fill, &LookColors::normal);
  visit(Prop::kFocusFillColor, &S::fill, &LookColors::focus);
  visit(Prop::kHoverFillColor, &S::fill, &LookColors::hover);
  visit(Prop::kHoverFocusFillColor, &S::fill, &LookColors::hover_focus);
  visit(Prop::kDisabledFillColor, &S::fill, &LookColors::disabled);
  visit(Prop::kFrameColor, &S::frame, &LookColors::normal);
  visit(Prop::kFocusFrameColor, &S::frame, &LookColors::focus);
  visit(Prop::kHoverFrameColor, &S::frame, &LookColors::hover);
  visit(Prop::kHoverFocusFrameColor, &S::frame, &LookColors::hover_focus);
  visit(Prop::kDisabledFrameColor, &S::frame, &LookColors::disabled);
  visit(Prop::kLabelBackground, &S::label_background, &LabelColors::normal);
  visit(Prop::kFocusLabelBackground, &S::label_background, &LabelColors::focus);
  visit(Prop::kListTextColor, &S::list_text, &ListColors::normal);
  visit(Prop::kListBackground, &S::list_background, &ListColors::normal);
  visit(Prop::kListFocusTextColor, &S::list_text, &ListColors::focus);
  visit(Prop::kListFocusBackground, &S::list_background, &ListColors::focus);
  visit(Prop::kListHoverTextColor, &S::list_text, &ListColors::hover);
  visit(Prop::kListHoverBackground, &S::list_background, &ListColors::hover);
  visit(Prop::kRowTextColor, &S::row_text, &RowColors::normal);
  visit(Prop::kRowBackground, &S::row_background, &RowColors::normal);
  visit(Prop::kRowFocusTextColor, &S::row_text, &RowColors::focus);
  visit(Prop::kRowFocusBackground, &S::row_background, &RowColors::focus);
  visit(Prop::kRowHoverTextColor, &S::row_text, &RowColors::hover);
  visit(Prop::kRowHoverBackground, &S::row_background, &RowColors::hover);
  visit(Prop::kRowHoverFocusTextColor, &S::row_text, &RowColors::hover_focus);
  visit(Prop::kRowHoverFocusBackground, &S::row_background, &RowColors::hover_focus);

  // The view shows the picture that was named last, until the item's class chooses by its look.
  visit(Prop::kPicture, &S::picture, &LookPictures::normal);
  visit(Prop::kFocusPicture, &S::picture, &LookPictures::focus);
  visit(Prop::kHoverPicture, &S::picture, &LookPictures::hover);
  visit(Prop::kHoverFocusPicture, &S::picture, &LookPictures::hover_focus);
  visit(Prop::kIcon, &S::icon, &LookPictures::normal);
  visit(Prop::kFocusIcon, &S::icon, &LookPictures::focus);
  visit(Prop::kHoverIcon, &S::icon, &LookPictures::hover);
  visit(Prop::kHoverFocusIcon, &S::icon, &LookPictures::hover_focus);
  visit(Prop::kExpandedArrow, &S::expanded_arrow);
  visit(Prop::kCollapsedArrow, &S::collapsed_arrow);
  visit(Prop::kNodeActionPicture, &S::node_action_picture);
  visit(Prop::kNodeActionHoverPicture, &S::node_action_hover_picture);
  visit(Prop::kZonePicture, &S::zone_picture);
  visit(Prop::kZoneHoverPicture, &S::zone_hover_picture);
}

constexpr ItemStyle ItemStyle::With(const ItemStyle& over) const {
  ItemStyle style = *this;
  VisitFields([&](Prop, auto... path) {
    if (const auto& given = (over.*....*path)) (style.*....*path) = given;
  });
  return style;
}
