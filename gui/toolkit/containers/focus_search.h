// Finding the item of a container that the keyboard focus goes to next.
#pragma once

#include "gui/toolkit/views/view.h"

enum class SearchOrder { kBackward, kForward };
enum class SearchWrap { kStopAtEnd, kWrapAround };

// The first view that can take the focus beyond the active child of `container`. Null when there
// is none, or no active child.
CView* FindBeyondActiveChild(const CView* container, SearchOrder order, SearchWrap wrap);

// Gives `view` the focus, if it is not null, and returns whether it was.
bool FocusIfFound(CView* view);
