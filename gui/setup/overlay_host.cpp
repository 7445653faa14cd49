// Hosting another driver's window on setup's screen. The driver draws through a Graphics Output
// of ours, whose Blt lands in the overlay's frame, and reads the pointer through a copy of the
// pointer device that tells it nothing while the pointer is outside its window.

#include <algorithm>
#include <cstring>
#include <optional>

#include "gui/setup/overlay.h"
#include "gui/toolkit/controls/overlay_window_frame.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/screen_scale.h"
#include "gui/toolkit/runtime/screen_surface.h"
#include "gui/toolkit/views/desktop.h"
#include "gui/toolkit/views/view.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/graphics_output.h"
#include "platform/vendor/pointer_device.h"

namespace {

constexpr size_t kPixelSize = sizeof(uint32_t);

struct Window {
  uint32_t left = 0, top = 0, width = 0, height = 0;
};

// The devices that the hosted driver is given in place of the real ones, and those real ones.
// The driver keeps the substitutes' addresses for as long as it runs, beyond any one setup.
struct SubstituteDevices {
  EFI_GRAPHICS_OUTPUT_PROTOCOL* real_output = nullptr;
  PointerDeviceProtocol* real_pointer = nullptr;
  EFI_GRAPHICS_OUTPUT_PROTOCOL OverlayGraphicsOutput = {};
  PointerDeviceProtocol OverlayPointerDevice = {};
};
SubstituteDevices devices;

std::optional<Window> QueryWindow() {
  HostedOverlayProtocol* overlay = GuiOverlay.OverlayInterface;
  if (!overlay) return std::nullopt;
  Window window;
  if (EFI_ERROR(overlay->GetPosition(overlay, 0, &window.top, &window.left)) ||
      EFI_ERROR(overlay->GetSize(overlay, &window.width, &window.height))) {
    return std::nullopt;
  }
  return window;
}

bool FrameIsDragged() {
  const COverlayWindowFrame* frame = COverlayWindowFrame::Instance();
  return frame && frame->IsDraggable();
}

// The window's own edge is outside it.
bool Inside(uint32_t x, uint32_t y) {
  const std::optional<Window> window = QueryWindow();
  return window && window->left < x && x < window->left + window->width && window->top < y &&
         y < window->top + window->height && !FrameIsDragged();
}

EFI_STATUS OverlayPointerPosition(PointerDeviceProtocol*, int32_t* x, int32_t* y, int32_t* z) {
  if (!GuiOverlay.OverlayInterface) return EFI_SUCCESS;
  if (!GuiOverlay.OverlayInterface->Visible) return EFI_UNSUPPORTED;
  int32_t px = 0, py = 0, pz = 0;
  if (devices.real_pointer) devices.real_pointer->GetPosition(devices.real_pointer, &px, &py, &pz);
  const bool inside = Inside(static_cast<uint32_t>(px), static_cast<uint32_t>(py));
  if (x) *x = inside ? px : 0;
  if (y) *y = inside ? py : 0;
  if (z) *z = inside ? pz : 0;
  return inside ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS OverlayPointerButtons(PointerDeviceProtocol*, PointerButtonCode* code) {
  if (!GuiOverlay.OverlayInterface) return EFI_SUCCESS;
  if (!GuiOverlay.OverlayInterface->Visible) return EFI_UNSUPPORTED;
  int32_t px = 0, py = 0, pz = 0;
  if (devices.real_pointer) devices.real_pointer->GetPosition(devices.real_pointer, &px, &py, &pz);
  const bool inside =
      devices.real_pointer && Inside(static_cast<uint32_t>(px), static_cast<uint32_t>(py));
  if (!code) return EFI_INVALID_PARAMETER;
  if (!inside) {
    *code = PointerButtonCode::kNone;
    return EFI_NOT_READY;
  }
  return devices.real_pointer->GetButtonCode(devices.real_pointer, code);
}

EFI_STATUS OverlayQueryMode(EFI_GRAPHICS_OUTPUT_PROTOCOL*, uint32_t mode, size_t* size,
                            EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info) {
  if (!devices.real_output) return EFI_NOT_FOUND;
  return devices.real_output->QueryMode(devices.real_output, mode, size, info);
}

EFI_STATUS OverlaySetMode(EFI_GRAPHICS_OUTPUT_PROTOCOL*, uint32_t mode) {
  if (!devices.real_output) return EFI_NOT_FOUND;
  return devices.real_output->SetMode(devices.real_output, mode);
}

// The part of a rectangle of the screen that lies in the window, as offsets into both.
struct Overlap {
  size_t window_x = 0, window_y = 0, source_x = 0, source_y = 0, width = 0, height = 0;
};

std::optional<Overlap> Clip(const Window& window, size_t x, size_t y, size_t width, size_t height) {
  const size_t left = std::max<size_t>(x, window.left);
  const size_t top = std::max<size_t>(y, window.top);
  const size_t right = std::min<size_t>(x + width, size_t{window.left} + window.width);
  const size_t bottom = std::min<size_t>(y + height, size_t{window.top} + window.height);
  if (left >= right || top >= bottom) return std::nullopt;
  return Overlap{left - window.left, top - window.top, left - x, top - y,
                 right - left,       bottom - top};
}

void OverlayWritePixels(const uint32_t* buffer, size_t x, size_t y, size_t width, size_t height) {
  COverlayWindowFrame* frame = COverlayWindowFrame::Instance();
  const std::optional<Window> window = QueryWindow();
  if (!frame || !window) return;
  const size_t window_bytes = size_t{window->width} * window->height * kPixelSize;
  if (width == window->width && height == window->height) {
    return frame->UpdateFromSource(false, {reinterpret_cast<const uint8_t*>(buffer), window_bytes});
  }
  CView* picture = frame->GetPictureView();
  if (!picture->GetShowImage()) return;
  Bytes full(window_bytes, 0);
  const kit::Bitmap* image = picture->GetImage();
  if (image && static_cast<uint32_t>(image->Width()) == window->width &&
      static_cast<uint32_t>(image->Height()) == window->height) {
    std::memcpy(full.data(), image->Pixels().data(), window_bytes);
  }
  const std::optional<Overlap> part = Clip(*window, x, y, width, height);
  if (!part) return;
  for (size_t row = 0; row < part->height; ++row) {
    const uint32_t* from = buffer + (part->source_y + row) * width + part->source_x;
    uint8_t* to =
        full.data() + ((part->window_y + row) * window->width + part->window_x) * kPixelSize;
    std::memcpy(to, from, part->width * kPixelSize);
  }
  frame->UpdateFromSource(false, full);
}

void OverlayReadPixels(uint32_t* buffer, size_t x, size_t y, size_t width, size_t height) {
  const COverlayWindowFrame* frame = COverlayWindowFrame::Instance();
  const std::optional<Window> window = QueryWindow();
  const kit::Bitmap* image = frame ? frame->GetPictureView()->GetImage() : nullptr;
  if (!image || !window || static_cast<uint32_t>(image->Width()) != window->width) return;
  const std::optional<Overlap> part = Clip(*window, x, y, width, height);
  if (!part || part->window_y + part->height > static_cast<size_t>(image->Height())) return;
  for (size_t row = 0; row < part->height; ++row) {
    const auto* from =
        reinterpret_cast<const uint32_t*>(image->Row(static_cast<int>(part->window_y + row))) +
        part->window_x;
    std::memcpy(buffer + (part->source_y + row) * width + part->source_x, from,
                part->width * kPixelSize);
  }
}

EFI_STATUS OverlayBlt(EFI_GRAPHICS_OUTPUT_PROTOCOL*, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer,
                      EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t source_x, size_t source_y,
                      size_t destination_x, size_t destination_y, size_t width, size_t height,
                      size_t) {
  const COverlayWindowFrame* frame = COverlayWindowFrame::Instance();
  if (!frame || !frame->GetPictureView() || !GuiOverlay.OverlayHostView) return EFI_NOT_FOUND;
  auto* pixels = reinterpret_cast<uint32_t*>(buffer);
  if (operation == EfiBltVideoToBltBuffer) {
    if (pixels) OverlayReadPixels(pixels, source_x, source_y, width, height);
  } else if (operation == EfiBltBufferToVideo) {
    if (!pixels) {
      GuiOverlay.OverlayHostView->SetVisible(false);
      return EFI_SUCCESS;
    }
    GuiOverlay.OverlayHostView->SetVisible(true);
    OverlayWritePixels(pixels, destination_x, destination_y, width, height);
  }
  return EFI_SUCCESS;
}

// The window comes up beside what is being typed into, never over it: below it when there is
// room, else above. The frame's title bar sits above the window.
constexpr int32_t kFrameAbove = 34;
constexpr int32_t kFrameBelow = 6;

void KeepClearOfFocus() {
  const CView* focus = CInputManager::Instance().GetFocusedView();
  const std::optional<Window> window = QueryWindow();
  if (!focus || !window || focus == GuiOverlay.OverlayHostView.Get()) return;
  const int32_t top = static_cast<int32_t>(window->top);
  const int32_t height = static_cast<int32_t>(window->height);
  const bool covers = top - kFrameAbove < focus->GetScreenBottom() &&
                      focus->GetScreenY() < top + height + kFrameBelow;
  if (!covers) return;
  int32_t moved = focus->GetScreenBottom() + kFrameAbove;
  if (moved + height + kFrameBelow > static_cast<int32_t>(GuiScreenMode().GuiScreenHeight)) {
    moved = focus->GetScreenY() - height - kFrameBelow;
  }
  if (moved < kFrameAbove) return;
  GuiOverlay.OverlayInterface->SetPosition(GuiOverlay.OverlayInterface, 0,
                                           static_cast<uint32_t>(moved), window->left);
}

void ForgetOverlay() {
  HostedOverlayProtocol* overlay = std::exchange(GuiOverlay.OverlayInterface, nullptr);
  overlay->Hide(overlay);
  overlay->Stop(overlay);
  overlay->SetGraphicsOutput(overlay, nullptr, 0);
}

}  // namespace

void OverlayStartFresh() {
  GuiOverlay = {};
  devices = {};
}

EFI_STATUS OverlayAttach() {
  if (!GuiOverlay.OverlayInterface) {
    auto* overlay = LocateProtocol<HostedOverlayProtocol>();
    if (!overlay) return EFI_NOT_FOUND;
    devices.real_output = CScreenSurface::Instance().GetGraphicsOutput();
    devices.real_pointer = LocateProtocol<PointerDeviceProtocol>();
    devices.OverlayGraphicsOutput = {
        .QueryMode = OverlayQueryMode,
        .SetMode = OverlaySetMode,
        .Blt = OverlayBlt,
        .Mode = devices.real_output ? devices.real_output->Mode : nullptr};
    devices.OverlayPointerDevice =
        devices.real_pointer ? *devices.real_pointer : PointerDeviceProtocol{};
    devices.OverlayPointerDevice.GetPosition = OverlayPointerPosition;
    devices.OverlayPointerDevice.GetButtonCode = OverlayPointerButtons;
    GuiOverlay.OverlayInterface = overlay;
    overlay->SetPointerDevice(overlay, &devices.OverlayPointerDevice);
    overlay->SetGraphicsOutput(overlay, &devices.OverlayGraphicsOutput, 1);
    overlay->Start(overlay);
  }
  if (GuiOverlay.OverlayHostView) return EFI_SUCCESS;

  CDesktop& desktop = CDesktop::Instance();
  if (desktop.IsOpen()) {
    GuiOverlay.OverlayHostView =
        CreateComponent<COverlayWindowFrame>(desktop.GetScreenView())->GetView();
    // The pointer stays above the window.
    if (CComponent* cursor = desktop.GetCursor()) cursor->GetView()->BringToFront();
  }
  if (GuiOverlay.OverlayHostView) return EFI_SUCCESS;
  ForgetOverlay();
  return EFI_NOT_FOUND;
}

void OverlayShow() {
  COverlayWindowFrame* frame = COverlayWindowFrame::Instance();
  if (!frame || !GuiOverlay.OverlayHostView) return;
  if (GuiOverlay.OverlayInterface) {
    KeepClearOfFocus();
    GuiOverlay.OverlayInterface->Show(GuiOverlay.OverlayInterface);
  }
  GuiOverlay.OverlayHostView->SetVisible(true);
  frame->UpdateFromSource(/*refresh=*/true);
}

EFI_STATUS OverlayToggle() {
  RETURN_IF_ERROR(OverlayAttach());
  if (GuiOverlay.OverlayInterface->Visible) {
    GuiOverlay.OverlayInterface->Hide(GuiOverlay.OverlayInterface);
    if (GuiOverlay.OverlayHostView) GuiOverlay.OverlayHostView->SendToBack();
    GuiOverlay.OverlayShownByUser = false;
  } else {
    OverlayShow();
    if (GuiOverlay.OverlayHostView) GuiOverlay.OverlayHostView->BringToFront();
    GuiOverlay.OverlayShownByUser = true;
  }
  return EFI_SUCCESS;
}

void OverlayHide() {
  if (std::exchange(GuiOverlay.OverlayShownForEdit, false)) {
    if (GuiOverlay.OverlayInterface) GuiOverlay.OverlayInterface->Hide(GuiOverlay.OverlayInterface);
    if (GuiOverlay.OverlayHostView) GuiOverlay.OverlayHostView->SendToBack();
  }
  if (GuiOverlay.OverlayInterface)
    GuiOverlay.OverlayInterface->SetInputMode(GuiOverlay.OverlayInterface, OverlayInputMode::kNone);
}

bool OverlayHitTest(int32_t x, int32_t y) {
  HostedOverlayProtocol* overlay = GuiOverlay.OverlayInterface;
  if (!overlay) return false;
  const bool inside =
      overlay->Visible && Inside(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
  overlay->SetPointerDevice(overlay, inside ? &devices.OverlayPointerDevice : nullptr);
  return inside;
}
