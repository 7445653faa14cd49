#include "gui/toolkit/input/focus_manager.h"

#include <algorithm>

#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/views/view.h"
#include "gui/toolkit/views/window_manager.h"

namespace {

// The entries of destroyed views stay in the chain until the next one is added.
bool IsAlive(const CFocusEntry& entry) { return entry.view != nullptr; }
bool CanTakeFocus(const CFocusEntry& entry) { return IsAlive(entry) && entry.enabled; }

template <typename Iterator>
CView* FirstView(Iterator begin, Iterator end, bool (*qualifies)(const CFocusEntry&)) {
  const Iterator found = std::find_if(begin, end, qualifies);
  return found == end ? nullptr : found->view.Get();
}

auto HasView(const CView* view) {
  return [view](const CFocusEntry& entry) { return view && entry.view == view; };
}

bool Contains(std::span<CView* const> views, const CView* view) {
  return std::ranges::find(views, view) != views.end();
}

}  // namespace

CFocusManager& CFocusManager::Instance() {
  static auto* instance = new CFocusManager;
  return *instance;
}

CFocusManager::Chain::iterator CFocusManager::Find(const CView* view) {
  return std::ranges::find_if(chain_, HasView(view));
}

bool CFocusManager::IsEnabled(const CView* view) const {
  const auto entry = std::ranges::find_if(chain_, HasView(view));
  return entry != chain_.end() && entry->enabled;
}

CView* CFocusManager::GetKeyTarget() {
  if (!focused_->GetForwardKeysToNext()) return focused_;
  CView* next = FirstView(Find(focused_) + 1, chain_.end(), IsAlive);
  return next ? next : focused_.Get();
}

void CFocusManager::OnKey(ActionCode code) {
  CView* view = focused_;
  if (!view) {
    if (CView* fallback = CWindowManager::Instance().GetDefaultKeyView()) fallback->OnKey(code);
    return;
  }
  bool handled = GetKeyTarget()->OnKey(code);
  while (!handled && (view = view->GetParent())) handled = view->OnKey(code);
}

void CFocusManager::AddFocusable(CView* view, bool enabled) {
  if (const auto entry = Find(view); entry != chain_.end()) {
    entry->enabled = enabled;
    return;
  }
  std::erase_if(chain_, [](const CFocusEntry& entry) { return !IsAlive(entry); });
  chain_.push_back({view, enabled});
}

void CFocusManager::InsertFocusables(CView* after, std::span<CView* const> views) {
  if (Find(after) == chain_.end() || Contains(views, after)) return;
  std::erase_if(chain_, [views](const CFocusEntry& entry) { return Contains(views, entry.view); });
  auto position = Find(after);
  for (CView* view : views) position = chain_.insert(position + 1, {view, true});
}

void CFocusManager::RemoveFocusables(CView* anchor, std::span<CView* const> views) {
  if (views.empty() || Find(anchor) == chain_.end() || Find(views.back()) == chain_.end()) return;
  std::erase_if(chain_, [views](const CFocusEntry& entry) { return Contains(views, entry.view); });
  if (Contains(views, focused_)) DropFocus();
}

void CFocusManager::ReorderFocusables(std::span<CView* const> views) {
  Chain reordered;
  for (CView* view : views) {
    const auto entry = Find(view);
    if (entry != chain_.end() && std::ranges::none_of(reordered, HasView(view))) {
      reordered.push_back(*entry);
    }
  }
  auto next = reordered.begin();
  for (CFocusEntry& entry : chain_) {
    if (IsAlive(entry) && Contains(views, entry.view)) entry = *next++;
  }
}

void CFocusManager::ClearFocusables() {
  if (!CInputManager::Instance().IsQuitting()) DropFocus();
  focused_ = nullptr;
  chain_.clear();
}

void CFocusManager::DropFocus() {
  CView* view = focused_;
  focused_ = nullptr;
  if (view) view->FocusLost();
}

void CFocusManager::SetFocus(CView* view) {
  if (!IsEnabled(view)) return;
  DropFocus();
  // An item that loses the focus may commit its text, and the answer to that may be a dialog which
  // hands the focus back, or a new page without `view`.
  if (!IsEnabled(view)) return;
  DropFocus();
  if (!IsEnabled(view)) return;
  focused_ = view;
  view->FocusGained();
}

void CFocusManager::ReleaseFocus(CView* view) {
  if (focused_ == view) DropFocus();
}

void CFocusManager::FocusFirst() { SetFocus(FindFocusable(FocusDirection::kFirstEnabled)); }

CView* CFocusManager::GetFocusOrFirst() {
  if (!IsEnabled(focused_)) FocusFirst();
  return focused_;
}

CView* CFocusManager::FindFocusable(FocusDirection direction) const {
  const auto beyond_focus = [this](auto begin, auto end) -> CView* {
    const auto focused = std::find_if(begin, end, HasView(focused_));
    return focused == end ? nullptr : FirstView(focused + 1, end, CanTakeFocus);
  };
  switch (direction) {
    case FocusDirection::kPrevious:
      return beyond_focus(chain_.rbegin(), chain_.rend());
    case FocusDirection::kNext:
      return beyond_focus(chain_.begin(), chain_.end());
    case FocusDirection::kFirst:
      return FirstView(chain_.begin(), chain_.end(), IsAlive);
    case FocusDirection::kLast:
      return FirstView(chain_.rbegin(), chain_.rend(), IsAlive);
    case FocusDirection::kLastEnabled:
      return FirstView(chain_.rbegin(), chain_.rend(), CanTakeFocus);
    case FocusDirection::kFirstEnabled:
      return FirstView(chain_.begin(), chain_.end(), CanTakeFocus);
    case FocusDirection::kFocused:
      return focused_;
  }
  return nullptr;
}
