#include "gui/toolkit/controls/overlay_window_frame.h"

#include <algorithm>

#include "gui/toolkit/overlay.h"
#include "gui/toolkit/runtime/screen_scale.h"

namespace {

constexpr int32_t kBorder = 2;
constexpr int32_t kWindowHeightsPerTitleBar = 5;
constexpr uint32_t kBorderColor = 0xFF4A4F58;  // The outline of setup's panels.
constexpr uint32_t kPictureBackground = 0xFFEFEFEF;
// Far beyond any screen, and small enough for no sum or product of these to overflow.
constexpr uint32_t kMaxCoordinate = 0x4000;

std::optional<kit::IntRect> QueryWindow(HostedOverlayProtocol* overlay) {
  uint32_t left = 0, top = 0, width = 0, height = 0;
  overlay->GetPosition(overlay, 0, &top, &left);
  overlay->GetSize(overlay, &width, &height);
  if (std::max({left, top, width, height}) > kMaxCoordinate) return std::nullopt;
  return kit::IntRect{static_cast<int32_t>(left), static_cast<int32_t>(top),
                      static_cast<int32_t>(left + width), static_cast<int32_t>(top + height)};
}

int32_t KeepWithin(int32_t start, int32_t extent, uint32_t room) {
  return start < 0 ? 0 : std::min(start, static_cast<int32_t>(room) - extent);
}

}  // namespace

COverlayWindowFrame* COverlayWindowFrame::Instance() {
  return GuiOverlay.OverlayHostView
             ? static_cast<COverlayWindowFrame*>(GuiOverlay.OverlayHostView->GetComponent())
             : nullptr;
}

COverlayWindowFrame::COverlayWindowFrame(CView* parent)
    : CSetupItem(parent), picture_view_(CView::Create(GetContentView())) {
  picture_view_->SetBackgroundColor(kPictureBackground);
  picture_view_->SetFocusable(true);
  picture_view_->SetAcceptsPointer(true);
  GetView()->SetBackgroundColor(kBorderColor);
  GetView()->SetFocusable(true);
}

void COverlayWindowFrame::UpdateFromSource(bool refresh, ByteView pixels) {
  const auto window =
      GuiOverlay.OverlayInterface ? QueryWindow(GuiOverlay.OverlayInterface) : std::nullopt;
  if (!window) return;
  FitAround(*window);
  if (!refresh) return ShowPixels(pixels);

  Bytes buffer;
  if (!TryResize(buffer, sizeof(uint32_t) * window->Width() * window->Height())) return;
  auto* source = reinterpret_cast<uint32_t*>(buffer.data());
  GuiOverlay.OverlayInterface->ReadPixels(GuiOverlay.OverlayInterface, &source);
  if (source) ShowPixels({reinterpret_cast<const uint8_t*>(source), buffer.size()});
}

void COverlayWindowFrame::FitAround(const kit::IntRect& window) {
  if (window.Height() != 0) title_bar_height_ = window.Height() / kWindowHeightsPerTitleBar;
  const kit::IntRect frame{window.left - horizontal_padding_ - kBorder,
                           window.top - vertical_padding_ - title_bar_height_,
                           window.right + horizontal_padding_ + kBorder,
                           window.bottom + vertical_padding_ + kBorder};
  CView* view = GetView();
  // The overlay learns of a drag only when it ends; until then its position is out of date.
  if (IsDraggable() || frame == view->GetPixelBounds()) return;
  view->SetPosition(frame.left, frame.top);
  view->SetSize(frame.Width(), frame.Height());
  OnXChanged();
  OnYChanged();
}

void COverlayWindowFrame::ShowPixels(ByteView pixels) {
  picture_view_->SetShowImage(true);
  picture_view_->SetImageFromMemory(pixels, HostedOverlayProtocol::kGuid);
}

void COverlayWindowFrame::OnPointerDown(const PointerEvent& event) {
  SetDraggable(pointer_over_frame_);
  CControl::OnPointerDown(event);
  pressed_ = true;
}

void COverlayWindowFrame::OnPointerUp(const PointerEvent& event) {
  CControl::OnPointerUp(event);
  pressed_ = false;
  KeepOnScreen();
  if (GuiOverlay.OverlayInterface) {
    GuiOverlay.OverlayInterface->SetPosition(
        GuiOverlay.OverlayInterface, 0, picture_view_->GetScreenY(), picture_view_->GetScreenX());
  }
  pointer_over_frame_ = false;
  SetDraggable(false);
}

void COverlayWindowFrame::KeepOnScreen() {
  if (GuiScreenMode().GuiScreenWidth == 0 || GuiScreenMode().GuiScreenHeight == 0) return;
  CView* view = GetView();
  view->SetPosition(
      KeepWithin(view->GetScreenX(), view->GetWidth(), GuiScreenMode().GuiScreenWidth),
      KeepWithin(view->GetScreenY(), view->GetHeight(), GuiScreenMode().GuiScreenHeight));
}

void COverlayWindowFrame::OnPointerEnter(const PointerEvent& event) {
  pointer_over_frame_ = event.hit == GetView();
}

void COverlayWindowFrame::OnPointerLeave(const PointerEvent& event) {
  pointer_over_frame_ = event.hit != GetView();
}

void COverlayWindowFrame::OnXChanged() { picture_view_->SetX(GetContentView()->GetX() + kBorder); }

void COverlayWindowFrame::OnYChanged() {
  picture_view_->SetY(GetContentView()->GetY() + title_bar_height_);
}

void COverlayWindowFrame::OnWidthChanged() {
  CControl::OnWidthChanged();
  picture_view_->SetWidth(GetContentView()->GetWidth() - 2 * kBorder);
}

void COverlayWindowFrame::OnHeightChanged() {
  CControl::OnHeightChanged();
  picture_view_->SetHeight(GetContentView()->GetHeight() - title_bar_height_ - kBorder);
}
