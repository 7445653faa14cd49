// The hosted overlay, another driver's input window, as the edit box and the window's frame see it.
// The front end, which hosts it, defines the functions.
#pragma once

#include "gui/toolkit/views/weak_view.h"
#include "platform/uefi/types.h"
#include "platform/vendor/hosted_overlay.h"

struct HostedOverlay {
  // Null until the overlay is attached.
  HostedOverlayProtocol* OverlayInterface = nullptr;
  // The view of the one `COverlayWindowFrame`; null until that exists.
  WeakView OverlayHostView;

  // Who opened the overlay: ending an edit does not put away one that the user opened.
  bool OverlayShownByUser = false;
  bool OverlayShownForEdit = false;
};

// The one overlay of the display.
inline HostedOverlay GuiOverlay;

// Locates and starts the overlay and makes its frame, as far as that is still to do.
EFI_STATUS OverlayAttach();
void OverlayShow();
// Puts away an overlay that an edit box opened, and resets the input mode.
void OverlayHide();
