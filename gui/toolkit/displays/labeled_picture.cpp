#include "gui/toolkit/displays/labeled_picture.h"

#include "gui/toolkit/runtime/screen_scale.h"

namespace {

constexpr int32_t kDefaultFontSize = 9;
constexpr int32_t kInitialLabelWidth = 50;
// A centred label leaves this much of the picture's right side out of account.
constexpr int32_t kRightEdge = 3;

}  // namespace

CLabeledPicture::CLabeledPicture(CView* parent)
    : CPictureItem(parent), label_(CreateComponent<CLabel>(GetPictureView())) {
  GetLook(Look::kNormal).text_color = kit::kWhite;
  label_->GetView()->SetAutoSize(true);
  label_->GetView()->SetWidth(kInitialLabelWidth);
}

void CLabeledPicture::ApplyLayoutProperties(LayoutProperties properties) {
  CPictureItem::ApplyLayoutProperties(properties);
  for (const LayoutProperty& property : properties) {
    if (property.Id() == Prop::kPictureLabelX) label_x_ = property.AsInt();
    if (property.Id() == Prop::kPictureLabelY) label_y_ = property.AsInt();
  }

  const ItemLook& look = GetLook(Look::kNormal);
  label_->GetView()->SetBackgroundColor(look.background_color);
  label_->GetView()->SetForegroundColor(look.text_color != 0 ? look.text_color : kit::kWhite);
  label_->SetFontSize(GetFontSize() != 0 ? GetFontSize() : GuiScaledY(kDefaultFontSize));
}

void CLabeledPicture::SetValue(ItemValue value, size_t size) {
  CPictureItem::SetValue(std::move(value), size);
  label_->SetText(GetValue().AsText());
  PlaceLabel();
}

void CLabeledPicture::PlaceLabel() {
  CView* label = label_->GetView();
  if (label_x_ != kUnplaced || label_y_ != kUnplaced) return label->SetPosition(label_x_, label_y_);
  const CView* content = GetContentView();
  label->SetPosition((content->GetWidth() - kRightEdge) / 2 - label->GetWidth() / 2,
                     content->GetHeight() / 2 - label->GetHeight() / 2);
}
