#include "gui/toolkit/controls/progress_bar.h"

#include <algorithm>

namespace {

constexpr int32_t kBorder = 1;
constexpr int32_t kInitialBarWidth = 2;
constexpr uint32_t kTrackColor = 0xFFFFFFFF;
constexpr uint32_t kBarColor = 0xFFF08040;
constexpr uint64_t kWhole = 100;

}  // namespace

CProgressBar::CProgressBar(CView* parent)
    : CSetupItem(parent), bar_(CView::Create(GetContentView())) {
  bar_->SetWidth(kInitialBarWidth);
  bar_->SetPosition(kBorder, kBorder);
  GetView()->SetBackgroundColor(kTrackColor);
}

void CProgressBar::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  const uint32_t background = GetLook(Look::kNormal).background_color;
  if (background != 0) bar_->SetBackgroundColor(background);
}

void CProgressBar::SetValue(ItemValue value, size_t maximum) {
  CSetupItem::SetValue(std::move(value));
  if (!GetValue()) return;

  const uint64_t done = GetValue().AsInteger(sizeof(uint32_t));
  const uint64_t percent = done * kWhole / (maximum != 0 ? maximum : kWhole);
  const uint64_t room = std::max(GetView()->GetWidth() - 2 * kBorder, 0);
  // Beyond the maximum the bar runs into the border, where the content view cuts it off anyway.
  bar_->SetWidth(static_cast<int32_t>(std::min(room * percent / kWhole, room + kBorder)));
  bar_->SetBackgroundColor(kBarColor);
}

void CProgressBar::SetState(ItemState state) {
  CSetupItem::SetState(state);
  const uint32_t disabled_color = GetLook(Look::kDisabled).background_color;
  if (state == ItemState::kDisabled && disabled_color != 0)
    bar_->SetBackgroundColor(disabled_color);
}

void CProgressBar::OnWidthChanged() {
  CControl::OnWidthChanged();
  bar_->SetWidth(GetContentView()->GetWidth() - kBorder);
}

void CProgressBar::OnHeightChanged() {
  CControl::OnHeightChanged();
  bar_->SetHeight(GetContentView()->GetHeight() - 2 * kBorder);
}
