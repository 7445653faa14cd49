#include "gui/toolkit/containers/slide_out_panel.h"

#include "gui/toolkit/containers/focus_search.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/screen_scale.h"

namespace {

constexpr uint32_t kSlideMs = 700;
constexpr int32_t kCornerSize = 20;

}  // namespace

CSlideOutPanel::CSlideOutPanel(CView* parent)
    : CSetupItem(parent),
      panel_view_(CView::Create(GetContentView())),
      layout_(panel_view_->CreateLayout<CLinearLayout>()),
      slide_(this, kSlideMs, GuiEaseInCubic) {
  panel_view_->SetVisible(false);
  GetView()->SetSpareFlag(true);
}

void CSlideOutPanel::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  const bool column = container_.direction == ContainerDirection::kColumn;
  if (column || container_.direction == ContainerDirection::kRow) {
    const auto scaled = column ? GuiScaledY : GuiScaledX;
    layout_->SetOrientation(column ? Orientation::kVertical : Orientation::kHorizontal);
    layout_->SetStartOffset(scaled(container_.start_offset));
    layout_->SetSpacing(scaled(container_.spacing));
  }
  GetLook(Look::kNormal).picture.ShowOn(panel_view_);
  panel_view_->ArrangeChildren();
}

void CSlideOutPanel::OnPointerEnter(const PointerEvent& event) {
  if (slide_.IsRunning() || shown_) return;
  if (event.x >= GetView()->GetWidth() - kCornerSize && event.y <= kCornerSize) Slide(true);
}

void CSlideOutPanel::OnPointerLeave(const PointerEvent& event) {
  if (slide_.IsRunning() || !shown_ || !event.hit) return;
  if (event.x + event.hit->GetScreenX() < GetView()->GetScreenX()) Slide(false);
}

void CSlideOutPanel::Slide(bool in) {
  if (!home_x_) home_x_ = GetView()->GetX();
  shown_ = in;
  slide_.Start();
  for (CView* item : panel_view_->GetChildren()) {
    CInputManager::Instance().AddFocusable(item, in && item->GetEnabled());
  }
}

void CSlideOutPanel::OnAnimationProgress(uint32_t, double p) {
  if (!home_x_) return;
  const int32_t away = *home_x_ + GetView()->GetWidth();
  GetView()->SetX(shown_ ? GuiInterpolate(away, *home_x_, p) : GuiInterpolate(*home_x_, away, p));
  if (!panel_view_->GetVisible()) panel_view_->SetVisible(true);
}

// The view itself stays visible at home, empty, so that its corner still meets the pointer.
void CSlideOutPanel::OnAnimationEnd(uint32_t) {
  if (home_x_) GetView()->SetX(*home_x_);
  if (shown_) return;
  panel_view_->SetVisible(false);
  CInputManager::Instance().GetFocusOrFirst();
}

bool CSlideOutPanel::OnKey(ActionCode code) {
  if (code != ActionCode::kUp && code != ActionCode::kDown) return false;
  const SearchOrder order =
      code == ActionCode::kUp ? SearchOrder::kBackward : SearchOrder::kForward;
  return FocusIfFound(FindBeyondActiveChild(GetView(), order, SearchWrap::kStopAtEnd));
}

void CSlideOutPanel::OnCommand(GuiCommand command) {
  if (command == GuiCommand::kUp || command == GuiCommand::kDown) {
    OnKey(command == GuiCommand::kUp ? ActionCode::kUp : ActionCode::kDown);
  } else if (command == GuiCommand::kFocusGained) {
    AdoptFocusedChild();
  } else {
    GetView()->SendCommandToAncestor(command);
  }
}

void CSlideOutPanel::OnWidthChanged() {
  CControl::OnWidthChanged();
  panel_view_->SetWidth(GetContentView()->GetWidth());
}

void CSlideOutPanel::OnHeightChanged() {
  CControl::OnHeightChanged();
  panel_view_->SetHeight(GetContentView()->GetHeight());
}
