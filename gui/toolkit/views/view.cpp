// A view's life, its place in the tree and its observers.
#include "gui/toolkit/views/view.h"

#include <algorithm>

#include "gui/toolkit/runtime/event_delegate.h"
#include "gui/toolkit/runtime/reaper.h"
#include "gui/toolkit/views/view_surface.h"
#include "platform/base/ref.h"

// Links views into a tree, counts references to them and takes them down in two steps. A parent
// holds one reference to its child, so a view made below a parent gives up its creator's reference
// and lives on the parent's. The last Release unlinks the view, Destroy cuts off the subtree at
// once, and the Reaper's reference keeps the memory until later. LinkChild and UnlinkChild only
// move pointers; their callers see to ownership and repainting.
CView::CView(CView* parent) {
  if (!parent) return;
  parent->AddChild(this);
  --references_;
  foreground_color_ = parent->foreground_color_;
}

CView::~CView() {
  // First, so that the component's destructor finds the views that it made.
  SetComponent(nullptr);
  if (layout_) layout_->Release();
  while (CView* child = first_child_) {
    // Unlinking moves the list on to the next child, so no child is visited after its delete.
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDelete)
    UnlinkChild(child);
    child->parent_ = nullptr;
    // A plain decrement, because Release would hand the child to the reaper. A child that
    // something else still counts lives on without a parent.
    if (--child->references_ == 0) delete child;
  }
}

void CView::Release() {
  // The last reference is the parent's, so RemoveChild unlinks the view and calls Release again,
  // now without a parent: the count goes from 1 to 0, Destroy runs, and AddRef brings it back to
  // 1.
  if (references_ == 1 && parent_) {
    parent_->RemoveChild(this);
  } else if (--references_ == 0) {
    Destroy();
    AddRef();  // The reaper's, until no handler can still be using the subtree.
    Reaper::Retire(std::unique_ptr<CView, DropReapedReference>(this));
  }
}

void CView::DropReapedReference::operator()(CView* view) const {
  if (--view->references_ == 0) delete view;
}

// Cuts the subtree off from everything outside it. The links inside stay for the handlers that may
// still be running.
void CView::Destroy() {
  if (std::exchange(destroyed_, true)) return;
  while (first_watcher_) *first_watcher_ = nullptr;
  for (const Observer& observer : std::exchange(observers_, {})) observer.delegate->Release();
  surface_.reset();
  cache_.reset();

  for (CView* child = first_child_; child;) {
    // Read first, because RemoveChild clears the child's sibling links.
    CView* next = child->next_sibling_;
    if (child->references_ > 1) {
      RemoveChild(child);  // It has another owner.
    } else {
      child->Destroy();
    }
    child = next;
  }
}

void CView::SetComponent(CComponent* component) {
  if (component == component_) return;
  if (CComponent* previous = std::exchange(component_, component)) previous->SetView(nullptr);
  if (component) component->SetView(this);
}

bool CView::IsDescendantOf(const CView* ancestor) const {
  for (const CView* view = parent_; view; view = view->parent_) {
    if (view == ancestor) return true;
  }
  return false;
}

CView* CView::GetComponentAncestor() const {
  CView* view = parent_;
  while (view && !view->component_) view = view->parent_;
  return view;
}

CView* CView::FindById(uint32_t id) {
  if (id_ == id) return this;
  for (CView* child : GetChildren()) {
    if (CView* found = child->FindById(id)) return found;
  }
  return nullptr;
}

// Puts the child just below `before`, or on top if that is null. The child must not be in a list
// already. With children A and B, linking C before B gives A, C, B.
void CView::LinkChild(CView* child, CView* before) {
  CView* after = before ? before->previous_sibling_ : last_child_;
  child->previous_sibling_ = after;
  child->next_sibling_ = before;
  (after ? after->next_sibling_ : first_child_) = child;
  (before ? before->previous_sibling_ : last_child_) = child;
}

void CView::UnlinkChild(CView* child) {
  CView* previous = std::exchange(child->previous_sibling_, nullptr);
  CView* next = std::exchange(child->next_sibling_, nullptr);
  (previous ? previous->next_sibling_ : first_child_) = next;
  (next ? next->previous_sibling_ : last_child_) = previous;
}

// The parent's child origin is borrowed only by a view that has no origin yet and does not ignore
// it. Otherwise the parent itself, or null, becomes the origin.
void CView::SetParent(CView* parent) {
  parent_ = parent;
  const bool borrows_origin = parent && parent->child_origin_ && !origin_ && !ignore_child_origin_;
  SetOrigin(borrows_origin ? parent->child_origin_.Get() : parent);
}

// The child must not be linked elsewhere, as nothing here unlinks it. The caller keeps its own
// reference, and the layout hears nothing until ChildAdded.
CView* CView::AddChild(CView* child) {
  child->AddRef();
  LinkChild(child, nullptr);
  child->SetParent(this);
  child->InvalidateSubtree();
  if (destroyed_) child->Destroy();
  return child;
}

void CView::ChildAdded(CView* child) {
  if (layout_) layout_->OnChildAdded(this, child);
}

void CView::RemoveChild(CView* child) {
  if (!child || child->parent_ != this) return;
  child->InvalidateSubtree();
  UnlinkChild(child);
  child->SetParent(nullptr);
  if (layout_) {
    layout_->OnChildRemoved(this, child);
    NotifyObservers(kViewChangeLayout);
  }
  // Comes last, because it may destroy the child, which the layout must still see intact.
  child->Release();
}

void CView::RemoveFromParent() {
  if (parent_) parent_->RemoveChild(this);
}

void CView::RaiseChild(CView* child) {
  if (child->parent_ != this || child == last_child_) return;
  UnlinkChild(child);
  LinkChild(child, nullptr);
  child->InvalidateSubtree();
}

void CView::LowerChild(CView* child) {
  if (child->parent_ != this || child == first_child_) return;
  UnlinkChild(child);
  LinkChild(child, first_child_);
  child->InvalidateSubtree();
}

void CView::ReorderChildren(std::span<CView* const> order) {
  // Working down from the top leaves alone, and so does not repaint, what is in its place already.
  CView* above = nullptr;
  // The list runs from bottom to top and must hold no null. With children A, B, C and the order C,
  // A, first A moves to the top, giving B, C, A; then C already lies just below A and stays.
  for (auto position = order.rbegin(); position != order.rend(); ++position) {
    CView* child = *position;
    if (child->parent_ != this || child == above) continue;
    if (child->next_sibling_ != above) {
      UnlinkChild(child);
      LinkChild(child, above);
      child->InvalidateSubtree();
    }
    above = child;
  }
}

void CView::BringToFront() {
  if (parent_) parent_->RaiseChild(this);
  NotifyObservers(kViewChangeZOrder);
}

void CView::SendToBack() {
  if (parent_) parent_->LowerChild(this);
}

void CView::AddObserver(CEventDelegate* observer, uint64_t change_mask) {
  // Destroy has already emptied the list, so a reference taken now would not be dropped with the
  // rest.
  if (destroyed_) return;
  observer->AddRef();
  observers_.push_back({observer, change_mask});
}

void CView::Observe(uint64_t change_mask, std::function<void()> call) {
  AddObserver(MakeRef<CMemberCall>(std::move(call)).get(), change_mask);
  // The observer holds its own reference, and the temporary one ends here.
  // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
}

void CView::RemoveObserver(CEventDelegate* observer) {
  const auto entry = std::ranges::find(observers_, observer, &Observer::delegate);
  if (entry == observers_.end()) return;
  observers_.erase(entry);
  observer->Release();
}

void CView::NotifyObservers(uint64_t change) {
  for (const Observer& observer : observers_) {
    if (observer.mask & change) observer.delegate->MarkPending();
  }
}
