/*
 * Looks for a focusable view among the siblings of a container's active child, and hands a view
 * that was found to the input manager.
 */
#include "gui/toolkit/containers/focus_search.h"

#include "gui/toolkit/input/input_manager.h"

CView* FindBeyondActiveChild(const CView* container, SearchOrder order, SearchWrap wrap) {
  const CView* active = container->GetActiveChild();
  if (!active || !active->GetParent()) return nullptr;

  const bool forward = order == SearchOrder::kForward;
  const auto search = forward ? CView::FindNextFocusable : CView::FindPrevFocusable;
  CView* found = search(forward ? active->GetNextSibling() : active->GetPrevSibling());
  if (found || wrap == SearchWrap::kStopAtEnd) return found;
  const CView* host = active->GetParent();
  // Wrapping starts over from the far end and can come round to the active child itself.
  return search(forward ? host->GetFirstChild() : host->GetLastChild());
}

bool FocusIfFound(CView* view) {
  if (view) CInputManager::Instance().SetFocus(view);
  return view != nullptr;
}
