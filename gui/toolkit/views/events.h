#pragma once

#include <cstdint>

class CView;
enum class ActionCode : uint32_t;

// A pointer event on its way through the view tree. The position is relative to the view that
// received the event first; it is not rebased when the event is passed on to a parent.
struct PointerEvent {
  int32_t x = 0;
  int32_t y = 0;
  CView* hit = nullptr;  // The view under the pointer, if any.
};

// Messages that components send each other through the view tree.
enum class GuiCommand : uint32_t {
  kRestoreItemOrder = 3,  // A pop-up closed: undo the raising of the views around it.
  kIgnored = 0x9001,
  kLeft = 0x9006,
  kRight = 0x9007,
  kUp = 0x9008,
  kDown = 0x9009,
  kRevealFocus = 0x900C,  // Scroll the input manager's last focused view into view.
  kTab = 0x900D,
  kCollapseAll = 0x900E,
  kExpandAll = 0x900F,
  kPageUp = 0x9010,
  kPageDown = 0x9011,
  kHome = 0x9012,
  kEnd = 0x9013,
  kFocusGained = 0x10001,  // These four tell of a descendant.
  kFocusLost = 0x10002,
  kPointerEntered = 0x10003,
  kPointerLeft = 0x10004,
  kPopupClosed = 0x10009,
};

// What changed in a view. An observer is signalled when its mask shares a bit with the change, so
// the last two also reach the observers of the content and of x or y.
enum ViewChange : uint64_t {
  kViewChangeX = 0x01,
  kViewChangeY = 0x02,
  kViewChangeWidth = 0x04,
  kViewChangeHeight = 0x08,
  kViewChangeSize = kViewChangeWidth | kViewChangeHeight,
  kViewChangeContent = 0x10,
  kViewChangeZOrder = kViewChangeContent | kViewChangeX,
  kViewChangeLayout = kViewChangeContent | kViewChangeY,
};
