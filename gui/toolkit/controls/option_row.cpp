#include "gui/toolkit/controls/option_row.h"

#include "gui/toolkit/controls/item_label.h"

namespace {

constexpr int32_t kTrailingInset = 10;
constexpr uint32_t kRowTextColor = 0xFFFFFFFF;

}  // namespace

COptionRow::COptionRow(CView* parent, int32_t width) : CTextItem(parent) {
  GetLabel()->SetWordWrap(false);
  GetLabel()->SetVerticalAlign(TextVerticalAlign::kCenter);
  GetLabel()->SetRightIndent(kTrailingInset);
  ShowTextColor(*GetLabel(), kRowTextColor);
  CView* view = GetView();
  view->SetWidth(width);
  view->SetHasContent(false);
  view->SetFocusable(true);
}

void COptionRow::SetActivateCallback(Ref<CItemCallback> callback, uint32_t index) {
  activate_callback_ = std::move(callback);
  index_ = index;
}

void COptionRow::ApplyLayoutProperties(LayoutProperties properties) {
  CTextItem::ApplyLayoutProperties(properties);
  CView* text = GetLabel()->GetView();
  text->SetAutoHeight(true);
  if (const CView* parent = GetView()->GetParent()) text->SetWidth(parent->GetWidth());
}

void COptionRow::Activate() {
  if (activate_callback_) activate_callback_->Invoke(index_);
}

void COptionRow::OnClick(const PointerEvent&) {
  if (IsInteractive()) Activate();
}

void COptionRow::OnFocusGained() {
  focused_ = true;
  UpdateAppearance();
}

CActionRow::CActionRow(CView* parent) : COptionRow(parent, parent ? parent->GetWidth() : 0) {
  CItemCallback* callback =
      CItemCallback::Create([this](uint32_t) { NotifyActivated(on_activated); });
  SetActivateCallback(Ref<CItemCallback>::Adopt(callback), 0);
}

bool CActionRow::OnKey(ActionCode code) {
  return code != ActionCode::kTab && ActivateOnEnter(code);
}
