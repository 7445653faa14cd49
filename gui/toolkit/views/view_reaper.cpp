#include "gui/toolkit/views/view_reaper.h"

#include "gui/toolkit/views/view.h"

void ViewReaper::Add(CView* view) {
  view->AddRef();
  destroyed_.push_back(view);
}

void ViewReaper::Collect() {
  if (holds_ > 0) return;
  const Hold hold;
  // A component's destructor may destroy further views.
  while (!destroyed_.empty()) {
    for (CView* view : std::exchange(destroyed_, {})) {
      if (--view->references_ == 0) delete view;
    }
  }
}
