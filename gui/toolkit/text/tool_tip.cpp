#include "gui/toolkit/text/tool_tip.h"

#include "gui/toolkit/runtime/screen_scale.h"
#include "gui/toolkit/views/view.h"

namespace {

constexpr int kBorder = 3;
constexpr int kFontSize = 12;
constexpr int kInitialSide = 100;

}  // namespace

CToolTip::CToolTip(CView* parent) {
  CView* box = CreateView(parent);
  label_ = CreateComponent<CLabel>(box);
  label_->SetFontSize(GuiScaledY(kFontSize));
  label_->GetView()->SetForegroundColor(kit::kBlack);
  label_->GetView()->SetAutoHeight(true);
  label_->GetView()->SetPosition(kBorder, kBorder);

  box->SetVisible(false);
  box->SetSize(kInitialSide, kInitialSide);
  box->SetBackgroundColor(kit::kWhite);
}

void CToolTip::SetText(std::u16string_view text) {
  label_->SetText(text);
  const CView& label = *label_->GetView();
  GetView()->SetSize(label.GetWidth() + 2 * kBorder, label.GetHeight() + 2 * kBorder);
}

void CToolTip::OnXChanged() {
  if (label_) label_->GetView()->SetX(kBorder);
}

void CToolTip::OnYChanged() {
  if (label_) label_->GetView()->SetY(kBorder);
}

void CToolTip::OnWidthChanged() {
  if (label_) label_->GetView()->SetWidth(GetView()->GetWidth() - 2 * kBorder);
}
