#include "gui/toolkit/views/weak_view.h"

#include "gui/toolkit/views/view.h"

void WeakView::Watch(CView* view) {
  if (view_) {
    (previous_ ? previous_->next_ : view_->first_watcher_) = next_;
    if (next_) next_->previous_ = previous_;
  }
  view_ = view && !view->IsDestroyed() ? view : nullptr;
  previous_ = nullptr;
  next_ = view_ ? std::exchange(view_->first_watcher_, this) : nullptr;
  if (next_) next_->previous_ = this;
}
