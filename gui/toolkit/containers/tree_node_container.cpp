#include "gui/toolkit/containers/tree_node_container.h"

#include <algorithm>

#include "gui/toolkit/containers/vertical_list_container.h"
#include "gui/toolkit/controls/item_label.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/event_delegate.h"
#include "gui/toolkit/runtime/screen_scale.h"
#include "gui/toolkit/text/label.h"
#include "platform/kit/canvas.h"

namespace {

constexpr int32_t kHeaderHeight = 23;
constexpr int32_t kHeaderMiddle = kHeaderHeight / 2;
constexpr int32_t kArrowZoneWidth = 20;
constexpr int32_t kActionPictureMargin = 5;
constexpr int kFontSize = 20;

// The header's bar: its own whites, whatever fill the style gives other controls.
constexpr kit::Color kFocusBarColor = 0x55FFFFFF;
constexpr kit::Color kHoverBarColor = 0x33FFFFFF;

// Zones of the header row, with x counted from its right end.
constexpr kit::IntRect kActionClickZone{.left = -22, .top = 1, .right = 1, .bottom = 24};
constexpr kit::IntRect kActionHoverZone{.left = -14, .top = 7, .right = -4, .bottom = 22};

bool IsInZone(const PointerEvent& event, const kit::IntRect& zone, int32_t row_width) {
  return zone.Contains(kit::IntRect::FromXywh(event.x - row_width, event.y, 1, 1));
}

template <typename T>
T* ComponentAs(const CView* view) {
  CComponent* component = view->GetComponent();
  return component ? component->As<T>() : nullptr;
}

template <typename T>
T* FindAncestor(const CView* view) {
  while ((view = view->GetParent())) {
    if (T* found = ComponentAs<T>(view)) return found;
  }
  return nullptr;
}

void SetShown(CView* view, bool shown) {
  view->SetAcceptsPointer(shown);
  view->SetFloating(!shown);
  view->SetVisible(shown);
}

void Focus(const CTreeNodeContainer* node) {
  if (node) CInputManager::Instance().SetFocus(node->GetView());
}

}  // namespace

CTreeNodeContainer::CTreeNodeContainer(CView* parent)
    : CSetupItem(parent),
      children_view_(CView::Create(GetContentView())),
      label_(CreateComponent<CLabel>(children_view_)),
      layout_(children_view_->CreateLayout<CTreeNodeLayout>()) {
  SetClassId(&kClassId);
  label_->SetFontSize(GuiScaledY(kFontSize));
  label_->GetView()->SetForegroundColor(kit::kWhite);
  label_->GetView()->SetAutoWidth(true);
  label_->GetView()->SetHeight(kHeaderHeight);
}

void CTreeNodeContainer::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  for (const LayoutProperty& property : properties) ApplyNodeProperty(property);
  if (GetFont()) label_->SetFontId(GetFont());
  if (GetFontSize() != 0) label_->SetFontSize(GetFontSize());
  ShowTextLook();

  ApplyMarginsAndSpacings(*layout_);
  children_view_->ArrangeChildren();
  if (GetView()->GetAutoHeight()) {
    FitHeightToChildren();
  } else {
    GetContentView()->SetHeight(GetView()->GetHeight());
    children_view_->SetHeight(GetView()->GetHeight());
  }
}

void CTreeNodeContainer::ApplyNodeProperty(const LayoutProperty& property) {
  CView* header = label_->GetView();
  const Prop id = property.Id();
  if (id == Prop::kHorizontalAlign) header->SetHorizontalAlign(property.As<ViewAlign>());
  if (id == Prop::kVerticalAlign) header->SetVerticalAlign(property.As<ViewAlign>());
  if (id == Prop::kAutoSize) header->SetAutoSize(property.AsBool());
  if (id == Prop::kLabelX) header->SetX(property.AsInt());
  if (id == Prop::kExpandable) expandable_ = property.AsBool();
  if (id == Prop::kExpandedArrow) expanded_arrow_ = property.AsImageId();
  if (id == Prop::kCollapsedArrow) collapsed_arrow_ = property.AsImageId();
  if (id == Prop::kNodeActionPicture) action_picture_ = property.AsImageId();
  if (id == Prop::kNodeActionHoverPicture) action_hover_picture_ = property.AsImageId();
}

// The header's text takes the colour of the look; the normal one stands in for a look without.
void CTreeNodeContainer::ShowTextLook() {
  const uint32_t color = GetLook(GetCurrentLook()).text_color;
  ShowTextColor(*label_, color != 0 ? color : GetLook(Look::kNormal).text_color);
}

void CTreeNodeContainer::FitHeightToChildren() {
  children_view_->SetAutoHeight(true);
  if (!std::exchange(follows_children_, true)) {
    children_view_->Observe(kViewChangeLayout, [this] { OnHeightChanged(); });
  }
  OnHeightChanged();
}

void CTreeNodeContainer::SetValue(ItemValue value, size_t size) {
  CSetupItem::SetValue(std::move(value), size);
  if (const auto text = GuiValueToText(GetValue(), GetValueType())) label_->SetText(*text);
}

void CTreeNodeContainer::SetState(ItemState state) {
  CSetupItem::SetState(state);
  excluded_ = !IsInteractive();
  SetShown(GetView(), !excluded_ && !FindParentNode());
  expanded_ = false;
  ShowTextLook();
  GetView()->MarkDirty();
}

void CTreeNodeContainer::SetExpanded(bool expanded) {
  expanded_ = expanded;
  for (CView* child : layout_->GetItems()) {
    const CTreeNodeContainer* node = ComponentAs<CTreeNodeContainer>(child);
    if (!node || !node->excluded_) SetShown(child, expanded);
  }
  GetView()->MarkDirty();
}

void CTreeNodeContainer::Activate() {
  if (ReportsEvents() && IsInteractive()) Notify(on_activated);
}

void CTreeNodeContainer::OnWidthChanged() {
  const CView* parent = GetView()->GetParent();
  if (!parent) return;
  GetContentView()->SetWidth(parent->GetWidth() - CTreeNodeLayout::kIndent);
  children_view_->SetWidth(GetContentView()->GetWidth());
}

void CTreeNodeContainer::OnHeightChanged() {
  int32_t height = GetView()->GetHeight() - 2 * vertical_padding_;
  if (GetView()->GetAutoHeight()) {
    if (applied_extent_ == layout_->GetExtent()) return;
    applied_extent_ = layout_->GetExtent();
    height = applied_extent_.value_or(0);
  }
  GetContentView()->SetHeight(height);
  children_view_->SetHeight(height);
}

const kit::Bitmap* CTreeNodeContainer::GetPicture(uint16_t id) const {
  if (id == 0) return nullptr;
  return CImageCache::Instance().GetByResourceId(GetLook(Look::kNormal).picture.package, id);
}

void CTreeNodeContainer::Draw(kit::Canvas& canvas) {
  CControl::Draw(canvas);
  const int32_t width = GetContentView()->GetWidth();
  const auto draw_in_header = [&canvas](const kit::Bitmap& picture, int32_t x) {
    canvas.DrawBitmap(picture, kit::PointAt(x, kHeaderMiddle - picture.Height() / 2));
  };

  if (focused_ || hovered_) {
    canvas.DrawRect(kit::Rect::FromSize(width, kHeaderHeight),
                    {.color = focused_ ? kFocusBarColor : kHoverBarColor});
  }
  if (hovered_ && action_picture_ != 0 && action_hover_picture_ != 0) {
    if (const auto* action =
            GetPicture(in_action_zone_ ? action_hover_picture_ : action_picture_)) {
      draw_in_header(*action, width - kActionPictureMargin - action->Width());
    }
  }
  if (expandable_) {
    if (const auto* arrow = GetPicture(expanded_ ? expanded_arrow_ : collapsed_arrow_)) {
      draw_in_header(*arrow, 0);
    }
  }
}

void CTreeNodeContainer::OnClick(const PointerEvent& event) {
  if (event.x <= kArrowZoneWidth) {
    if (expandable_) SetExpanded(!expanded_);
  } else if (IsInZone(event, kActionClickZone, GetContentView()->GetWidth())) {
    Activate();
  }
}

void CTreeNodeContainer::OnPointerEnter(const PointerEvent& event) {
  if (!IsInteractive()) return;
  const bool in_zone = IsInZone(event, kActionHoverZone, GetContentView()->GetWidth());
  if (std::exchange(in_action_zone_, in_zone) == in_zone && hovered_) return;
  CSetupItem::OnPointerEnter(event);
  ShowTextLook();
  GetView()->MarkDirty();
}

void CTreeNodeContainer::OnPointerLeave(const PointerEvent& event) {
  if (!IsInteractive()) return;
  in_action_zone_ = false;
  CSetupItem::OnPointerLeave(event);
  ShowTextLook();
  GetView()->MarkDirty();
}

void CTreeNodeContainer::OnFocusGained() {
  CSetupItem::OnFocusGained();
  if (const CVerticalListContainer* list = FindParentList()) {
    const int32_t top = GetView()->GetScreenY();
    if (top + kHeaderHeight > list->GetViewport()->GetScreenBottom()) {
      ScrollIntoList(*list, ScrollEdge::kFar);
    } else if (top < list->GetViewport()->GetScreenY()) {
      ScrollIntoList(*list, ScrollEdge::kNear);
    }
  }
  ShowTextLook();
  GetView()->MarkDirty();
}

void CTreeNodeContainer::OnFocusLost() {
  CSetupItem::OnFocusLost();
  ShowTextLook();
  GetView()->MarkDirty();
}

void CTreeNodeContainer::ScrollIntoList(const CVerticalListContainer& list, ScrollEdge edge) {
  const CView* viewport = list.GetViewport();
  const int32_t top = edge == ScrollEdge::kNear ? viewport->GetScreenY()
                                                : viewport->GetScreenBottom() - kHeaderHeight;
  CView* content = list.GetListView();
  content->SetY(content->GetY() + top - GetView()->GetScreenY());
}

bool CTreeNodeContainer::OnKey(ActionCode code) {
  switch (code) {
    case ActionCode::kLeft:
    case ActionCode::kRight:
      if (!expandable_) return CSetupItem::OnKey(code);
      SetExpanded(code == ActionCode::kRight);
      return true;
    case ActionCode::kUp:
      Focus(FindPreviousNode());
      return true;
    case ActionCode::kDown:
      Focus(FindNextNode());
      return true;
    case ActionCode::kPageUp:
      MovePage(ScrollEdge::kNear);
      return true;
    case ActionCode::kPageDown:
      MovePage(ScrollEdge::kFar);
      return true;
    case ActionCode::kTab:
      return CSetupItem::OnKey(code);
    case ActionCode::kSelect:
      Activate();
      return true;
    default:
      return false;
  }
}

// Steps the focus from node to node until the list has scrolled by a page or as far as it can.
void CTreeNodeContainer::MovePage(ScrollEdge towards) {
  const CVerticalListContainer* list = FindParentList();
  if (!list) return;
  const CView* content = list->GetListView();
  const int32_t page = list->GetViewport()->GetHeight();
  const int32_t start = content->GetY();
  const bool up = towards == ScrollEdge::kNear;
  const int32_t distance = std::min(page, up ? -start : content->GetHeight() + start - page);

  const CTreeNodeContainer* node = this;
  while (node && (up ? content->GetY() - start : start - content->GetY()) < distance) {
    node = up ? node->FindPreviousNode() : node->FindNextNode();
    Focus(node);
    CEventDelegateQueue::Instance().Run();
  }
}

void CTreeNodeContainer::OnCommand(GuiCommand command) {
  switch (command) {
    case GuiCommand::kRestoreItemOrder:
      return RestoreItemOrder();
    case GuiCommand::kUp:
      return Focus(FindPreviousNode());
    case GuiCommand::kDown:
      return Focus(FindNextNode());
    case GuiCommand::kRevealFocus:
    case GuiCommand::kTab:
      return GetView()->SendCommandToAncestor(command);
    case GuiCommand::kCollapseAll:
    case GuiCommand::kExpandAll:
      return FoldAll(command == GuiCommand::kExpandAll);
    case GuiCommand::kFocusGained:
      layout_->RememberFocus(CInputManager::Instance().GetLastFocusedView());
      return AdoptFocusedChild();
    default:
      return;
  }
}

// Every node gets the broadcast; the first one also takes the list back to its top.
void CTreeNodeContainer::FoldAll(bool expanded) {
  if (const CVerticalListContainer* list = FindParentList()) {
    const CView* first = list->GetListView()->GetFirstChild();
    while (first && !first->GetVisible()) first = first->GetNextSibling();
    if (first == GetView()) {
      GetView()->FocusGained();
      if (first != CInputManager::Instance().GetFocusedView()) GetView()->FocusLost();
    }
  }
  SetExpanded(expanded);
}

CVerticalListContainer* CTreeNodeContainer::FindParentList() const {
  return FindAncestor<CVerticalListContainer>(GetView());
}

CTreeNodeContainer* CTreeNodeContainer::FindParentNode() const {
  return FindAncestor<CTreeNodeContainer>(GetView());
}

CTreeNodeContainer* CTreeNodeContainer::FindNodeFrom(CView* view, CView* (CView::*step)() const) {
  for (; view; view = (view->*step)()) {
    CTreeNodeContainer* node = ComponentAs<CTreeNodeContainer>(view);
    if (node && !node->excluded_ && view->GetHeight() != 0) return node;
  }
  return nullptr;
}

CTreeNodeContainer* CTreeNodeContainer::FindLastShownNode() {
  if (!ShowsChildren()) return this;
  CTreeNodeContainer* last = FindNodeFrom(children_view_->GetLastChild(), &CView::GetPrevSibling);
  return last ? last->FindLastShownNode() : this;
}

CTreeNodeContainer* CTreeNodeContainer::FindPreviousNode() const {
  CTreeNodeContainer* sibling = FindNodeFrom(GetView()->GetPrevSibling(), &CView::GetPrevSibling);
  return sibling ? sibling->FindLastShownNode() : FindParentNode();
}

CTreeNodeContainer* CTreeNodeContainer::FindNextNode() const {
  CTreeNodeContainer* next = nullptr;
  if (ShowsChildren()) next = FindNodeFrom(children_view_->GetFirstChild(), &CView::GetNextSibling);
  for (const CTreeNodeContainer* node = this; node && !next; node = node->FindParentNode()) {
    next = FindNodeFrom(node->GetView()->GetNextSibling(), &CView::GetNextSibling);
  }
  return next;
}
