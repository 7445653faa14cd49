#include "gui/toolkit/items/setup_item.h"

#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/items/navigation_keys.h"
#include "gui/toolkit/runtime/screen_scale.h"
#include "gui/toolkit/views/window_manager.h"
#include "pictures.h"

namespace {

constexpr uint32_t kMoveDurationMs = 100;
constexpr int32_t kFrameInset = 3;

constexpr uint32_t kDefaultText = 0xFF404040;
constexpr uint32_t kDefaultFill = 0xFFFFFFFF;
constexpr uint32_t kHighlightFill = 0xFFF2B700;
constexpr uint32_t kDefaultFrame = 0x33FFFFFF;
constexpr uint32_t kDisabledFrame = 0x0CFFFFFF;

// How far the content must move to put a child's span `margin` inside one edge of the viewport's.
int32_t DistanceToEdge(const CView* child, const CView* viewport, int32_t margin, ScrollAxis axis,
                       ScrollEdge edge) {
  const kit::IntRect inner = child->GetPixelBounds();
  const kit::IntRect room = viewport->GetPixelBounds().Inset(margin);
  if (axis == ScrollAxis::kVertical) {
    return edge == ScrollEdge::kNear ? room.top - inner.top : room.bottom - inner.bottom;
  }
  return edge == ScrollEdge::kNear ? room.left - inner.left : room.right - inner.right;
}

}  // namespace

CSetupItem::CSetupItem(CView* parent)
    : CControl(parent), move_animation_(this, kMoveDurationMs, GuiEaseInCubic) {
  horizontal_padding_ = 0;
  vertical_padding_ = 0;
  corner_radius_ = 0;
  frame_inset_ = kFrameInset;
  frame_color_ = 0;
  fill_color_ = 0;

  GetLook(Look::kNormal).text_color = kDefaultText;
  GetLook(Look::kNormal).fill_color = kDefaultFill;
  GetLook(Look::kNormal).frame_color = kDefaultFrame;
  GetLook(Look::kDisabled).frame_color = kDisabledFrame;
  for (Look look : {Look::kFocus, Look::kHover}) {
    GetLook(look).fill_color = kHighlightFill;
    GetLook(look).frame_color = kDefaultFrame;
  }

  GetContentView()->SetPosition(0, 0);
  CView* view = GetView();
  view->SetAcceptsPointer(true);
  view->SetBordered(false);
  view->SetFilled(false);
}

void CSetupItem::SetValue(ItemValue value, size_t) { value_ = std::move(value); }

void CSetupItem::SetState(ItemState state) {
  state_ = state;
  GetView()->SetVisible(state != ItemState::kHidden);
  GetView()->SetEnabled(IsInteractive());
}

void CSetupItem::RegisterFocusable() {
  if (GetView()->GetFocusable()) CInputManager::Instance().AddFocusable(GetView(), IsInteractive());
}

void CSetupItem::NotifyActivated(const std::function<void()>& on_activated) {
  if (ReportsEvents()) Notify(on_activated);
}

Look CSetupItem::GetCurrentLook() const {
  if (state_ == ItemState::kDisabled) return Look::kDisabled;
  if (hovered_) return focused_ ? Look::kHoverFocus : Look::kHover;
  return focused_ ? Look::kFocus : Look::kNormal;
}

void CSetupItem::UpdateAppearance() {
  const auto take = [this](uint32_t& current, uint32_t wanted) {
    if (wanted == 0 || wanted == current) return;
    current = wanted;
    GetView()->MarkDirty();
  };
  const ItemLook& look = GetLook(GetCurrentLook());
  take(fill_color_, look.fill_color);
  take(frame_color_, look.frame_color);
}

void CSetupItem::SetNormalImage(const EFI_GUID& source, uint16_t id) {
  GetLook(Look::kNormal).picture.Set(source, id);
}

void CSetupItem::SetFocusImage(const EFI_GUID& source, uint16_t id) {
  GetLook(Look::kFocus).picture.Set(source, id);
}

void CSetupItem::SetHoverImage(const EFI_GUID& source, uint16_t id) {
  GetLook(Look::kHover).picture.Set(source, id);
}

bool CSetupItem::OnKey(ActionCode code) {
  const std::optional<GuiCommand> command = CommandOfKey(code);
  if (command) GetView()->SendCommandToAncestor(*command);
  return command.has_value();
}

void CSetupItem::OnPointerEnter(const PointerEvent&) {
  if (std::exchange(hovered_, true)) return;
  GetView()->SendCommandToAncestor(GuiCommand::kPointerEntered);
  if (Answers()) CWindowManager::Instance().SetCursorImage(Pic::kCursorActive);
}

void CSetupItem::OnPointerLeave(const PointerEvent&) {
  hovered_ = false;
  GetView()->SendCommandToAncestor(GuiCommand::kPointerLeft);
  if (Answers()) CWindowManager::Instance().SetCursorImage(Pic::kCursor);
}

void CSetupItem::OnFocusGained() {
  focused_ = true;
  CInputManager::Instance().SetLastFocusedView(GetView());
  GetView()->SendCommandToAncestor(GuiCommand::kFocusGained);
}

void CSetupItem::OnFocusLost() {
  focused_ = false;
  GetView()->SendCommandToAncestor(GuiCommand::kFocusLost);
}

void CSetupItem::OnCommand(GuiCommand command) {
  if (command == GuiCommand::kRevealFocus || command == GuiCommand::kFocusGained ||
      command == GuiCommand::kFocusLost) {
    GetView()->SendCommandToAncestor(command);
  }
}

void CSetupItem::AdoptFocusedChild() {
  CView* view = GetView();
  CInputManager& input = CInputManager::Instance();
  CView* focused = input.GetLastFocusedView();
  if (focused && focused->IsDescendantOf(view)) view->SetActiveChild(focused);
  // Each container that passes the gain upwards puts its own view in the item's place.
  input.SetLastFocusedView(view);
  view->SendCommandToAncestor(GuiCommand::kFocusGained);
}

void CSetupItem::RestoreItemOrder() {
  CView* parent = GetView()->GetParent();
  if (parent && parent->GetLayout()) parent->GetLayout()->ApplyItemOrder(parent);
  GetView()->SendCommandToAncestor(GuiCommand::kRestoreItemOrder);
}

void CSetupItem::ApplyMarginsAndSpacings(CLayout& layout) const {
  layout.SetLeft(GuiScaledX(container_.left));
  layout.SetTop(GuiScaledY(container_.top));
  layout.SetColumnSpacing(GuiScaledX(container_.column_spacing));
  layout.SetRowSpacing(GuiScaledY(container_.row_spacing));
}

void CSetupItem::ScrollIntoView(CView* moved, CView* child, CView* viewport, int32_t margin,
                                ScrollAxis axis, ScrollEdge edge) {
  moved_view_ = moved;
  move_start_ = {moved->GetX(), moved->GetY()};
  move_end_ = move_start_;
  (axis == ScrollAxis::kVertical ? move_end_.y : move_end_.x) +=
      DistanceToEdge(child, viewport, margin, axis, edge);
  move_animation_.Start();
}

void CSetupItem::ScrollIntoViewImmediate(CView* moved, CView* child, CView* viewport,
                                         int32_t margin, ScrollEdge edge) {
  if (moved_view_ == moved) move_animation_.Stop();
  moved->SetY(moved->GetY() + DistanceToEdge(child, viewport, margin, ScrollAxis::kVertical, edge));
}

void CSetupItem::FinishScrolling() {
  if (!move_animation_.IsRunning()) return;
  move_animation_.Stop();
  CSetupItem::OnAnimationProgress(0, 1.0);
}

void CSetupItem::OnAnimationProgress(uint32_t, double p) {
  if (!moved_view_) return;
  moved_view_->SetPosition(GuiInterpolate(move_start_.x, move_end_.x, p),
                           GuiInterpolate(move_start_.y, move_end_.y, p));
}

char16_t CSetupItem::GetKeyChar() { return GetLastKey()->unicode_char; }

uint16_t CSetupItem::GetKeyScanCode() { return GetLastKey()->scan_code; }

const ActionKeyData* CSetupItem::GetLastKey(bool key_code_only) {
  const CInputManager& input = CInputManager::Instance();
  return key_code_only && !input.UsesKeyCodeProtocol() ? nullptr : &input.GetLastKey();
}

CView* CSetupItem::FindFocusable(FocusDirection direction) {
  return CInputManager::Instance().FindFocusable(direction);
}

void CSetupItem::ReorderFocusables(std::span<CView* const> views) {
  CInputManager::Instance().ReorderFocusables(views);
}

void CSetupItem::InsertFocusables(CView* after, std::span<CView* const> views) {
  CInputManager::Instance().InsertFocusables(after, views);
}

void CSetupItem::RemoveFocusables(std::span<CView* const> views) {
  CInputManager::Instance().RemoveFocusables(GetView(), views);
}
