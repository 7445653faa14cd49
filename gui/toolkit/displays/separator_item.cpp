#include "gui/toolkit/displays/separator_item.h"

#include "gui/toolkit/motion/separator_line.h"

namespace {

constexpr int32_t kThickness = 2;

}  // namespace

CSeparatorItem::CSeparatorItem(CView* parent)
    : CSetupItem(parent),
      line_(CreateComponent<CSeparatorLine>(GetContentView(), SeparatorStyle::kBar)->GetView()) {}

void CSeparatorItem::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  const kit::Color color = GetLook(Look::kNormal).text_color;
  line_->SetForegroundColor(color != 0 ? color : kit::kWhite);
}

void CSeparatorItem::OnWidthChanged() {
  CSetupItem::OnWidthChanged();
  line_->SetWidth(GetContentView()->GetWidth());
}

void CSeparatorItem::OnHeightChanged() {
  CSetupItem::OnHeightChanged();
  line_->SetHeight(kThickness);
  line_->SetY(GetContentView()->GetHeight() / 2);
}
