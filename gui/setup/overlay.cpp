#include "gui/setup/overlay.h"

#include <utility>

#include "gui/toolkit/views/view.h"

void OverlayPutAway() {
  if (OverlayInterface && OverlayInterface->Visible) OverlayInterface->Hide(OverlayInterface);
  if (OverlayHostView) OverlayHostView->SendToBack();
  OverlayShownByUser = OverlayShownForEdit = false;
}

void OverlayDetach() {
  OverlayShownByUser = OverlayShownForEdit = false;
  HostedOverlayProtocol* overlay = std::exchange(OverlayInterface, nullptr);
  if (!overlay) return;
  overlay->Hide(overlay);
  overlay->Stop(overlay);
  overlay->SetGraphicsOutput(overlay, nullptr, false);
}
