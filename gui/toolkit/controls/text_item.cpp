/*
 * Shows a value as text inside an item whose height can follow the text, be fixed, or have a lower
 * bound. ApplyLayoutProperties settles alignment, background and the automatic sizes, which
 * SetValue then relies on when it converts the value and shapes the item around the label.
 * fixed_height_ links the two steps, and ShowText is where the text reaches the label.
 */
#include "gui/toolkit/controls/text_item.h"

#include <algorithm>

#include "gui/toolkit/controls/item_label.h"

CTextItem::CTextItem(CView* parent)
    : CResponsiveItem(parent), label_(CreateItemLabel(GetContentView(), TextVerticalAlign::kTop)) {
  label_->GetView()->SetAutoHeight(true);
  label_->GetView()->SetWidth(kItemLabelWidth);
}

void CTextItem::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  for (const LayoutProperty& property : properties) {
    switch (property.Id()) {
      case Prop::kHorizontalAlign:
        label_->SetHorizontalAlign(property.As<TextHorizontalAlign>());
        break;
      case Prop::kVerticalAlign:
        label_->SetVerticalAlign(property.As<TextVerticalAlign>());
        break;
      case Prop::kFixedHeight:
        fixed_height_ = property.AsInt();
        break;
      default:
        break;
    }
  }
  ApplyItemFont(*this, *label_);

  CView* view = GetView();
  CView* text = label_->GetView();
  // A reference into the normal look: without a background from the layout, the view's own colour
  // is stored there for later use by ShowBackground.
  uint32_t& background = GetLook(Look::kNormal).background_color;
  if (background != 0) {
    text->SetBackgroundColor(background);
  } else {
    background = view->GetBackgroundColor();
  }

  text->SetAutoHeight(view->GetAutoHeight());
  text->SetAutoWidth(view->GetAutoWidth());
  // A label that does not size itself takes the item's height, which replaces any kFixedHeight
  // read above.
  if (!text->GetAutoHeight()) fixed_height_ = view->GetHeight();
}

void CTextItem::SetValue(ItemValue value, size_t size) {
  CSetupItem::SetValue(std::move(value), size);
  // Without a value the old text stays; a value that cannot be converted shows as empty.
  if (GetValue()) ShowText(GuiValueToText(GetValue(), GetValueType()).value_or(u""));

  FitItemToLabel(*this, *label_);
  CView* text = label_->GetView();
  if (!text->GetAutoHeight() || fixed_height_ == 0 || label_->GetText().empty()) return;
  // With a fixed height of 40 and a text 24 high, spare is 16, so the item becomes 40 high and a
  // centred label moves to 8. A text of 40 or more leaves spare at 0 and the item's height alone.
  const int32_t spare = std::max(fixed_height_ - text->GetHeight(), 0);
  if (spare != 0) GetView()->SetHeight(fixed_height_);
  if (label_->GetVerticalAlign() == TextVerticalAlign::kCenter) text->SetY(spare / 2);
}

void CTextItem::ShowText(std::u16string_view text) {
  CView* label_view = label_->GetView();
  // Resizing rearranges the container, which a reading that changes every second should not cause.
  if (!text.empty() && fixed_height_ != 0 && !label_view->GetAutoHeight() &&
      (label_view->GetHeight() != fixed_height_ || GetView()->GetHeight() != fixed_height_)) {
    GetView()->SetHeight(fixed_height_);
    label_view->SetHeight(fixed_height_);
  }
  label_->SetText(text);
}

void CTextItem::UpdateAppearance() {
  const Look look = GetCurrentLook();
  ShowTextColor(*label_, GetLook(look).text_color);
  ShowBackground(look);
}

void CTextItem::OnClick(const PointerEvent&) {
  if (!IsInteractive()) return;
  UpdateAppearance();
  Notify(on_clicked);
}

void CTextItem::OnWidthChanged() {
  CControl::OnWidthChanged();
  FitLabelWidth(*this, *label_);
}

void CTextItem::OnHeightChanged() {
  CControl::OnHeightChanged();
  FitLabelHeight(*this, *label_);
}
