#pragma once

#include "gui/toolkit/views/component.h"
#include "platform/base/ref.h"

inline constexpr uint16_t kArrowCursorImage = 2560;
// Over an item that answers a click.
inline constexpr uint16_t kActiveCursorImage = 2561;

// Creates the view that shows the mouse pointer.
Ref<CComponent> GuiInitCursorComponent(CView* parent);
