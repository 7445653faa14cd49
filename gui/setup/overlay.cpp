#include "gui/setup/overlay.h"

#include <utility>

#include "gui/toolkit/views/view.h"

void OverlayPutAway() {
  if (GuiOverlay.OverlayInterface && GuiOverlay.OverlayInterface->Visible)
    GuiOverlay.OverlayInterface->Hide(GuiOverlay.OverlayInterface);
  if (GuiOverlay.OverlayHostView) GuiOverlay.OverlayHostView->SendToBack();
  GuiOverlay.OverlayShownByUser = GuiOverlay.OverlayShownForEdit = false;
}

void OverlayDetach() {
  GuiOverlay.OverlayShownByUser = GuiOverlay.OverlayShownForEdit = false;
  HostedOverlayProtocol* overlay = std::exchange(GuiOverlay.OverlayInterface, nullptr);
  if (!overlay) return;
  overlay->Hide(overlay);
  overlay->Stop(overlay);
  overlay->SetGraphicsOutput(overlay, nullptr, false);
}
