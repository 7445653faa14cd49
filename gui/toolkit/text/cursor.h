#pragma once

#include "gui/toolkit/views/component.h"
#include "platform/base/ref.h"

// Creates the view that shows the mouse pointer.
Ref<CComponent> GuiInitCursorComponent(CView* parent);
