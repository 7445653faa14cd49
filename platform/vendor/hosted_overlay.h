// A window that another driver draws by itself, such as an on-screen keyboard.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

struct EFI_GRAPHICS_OUTPUT_PROTOCOL;
struct PointerDeviceProtocol;

enum class OverlayInputMode : uint32_t { kNone = 0, kDigits = 1, kText = 3 };

struct HostedOverlayProtocol {
  static constexpr EFI_GUID kGuid = "96FD60F3-0BC8-4A11-84F1-2EB1CB5BA5A3"_guid;

  EFI_STATUS (*Start)(HostedOverlayProtocol* self);
  void* Reserved1[2];
  EFI_STATUS (*Show)(HostedOverlayProtocol* self);
  EFI_STATUS (*Hide)(HostedOverlayProtocol* self);
  void* Reserved5[2];
  EFI_STATUS (*SetInputMode)(HostedOverlayProtocol* self, OverlayInputMode mode);
  EFI_STATUS (*GetSize)(HostedOverlayProtocol* self, uint32_t* width, uint32_t* height);
  // Positions are on the screen; `reserved` is 0.
  EFI_STATUS (*SetPosition)(HostedOverlayProtocol* self, size_t reserved, uint32_t top,
                            uint32_t left);
  EFI_STATUS (*GetPosition)(HostedOverlayProtocol* self, size_t reserved, uint32_t* top,
                            uint32_t* left);
  EFI_STATUS (*SetPointerDevice)(HostedOverlayProtocol* self, PointerDeviceProtocol* device);
  uint8_t Visible;
  EFI_STATUS (*Stop)(HostedOverlayProtocol* self);
  EFI_STATUS (*SetGraphicsOutput)(HostedOverlayProtocol* self, EFI_GRAPHICS_OUTPUT_PROTOCOL* output,
                                  uint32_t enabled);
  void* Reserved15;
  // Fills the buffer of width x height pixels, or points `pixels` at one of the overlay's own.
  EFI_STATUS (*ReadPixels)(HostedOverlayProtocol* self, uint32_t** pixels);
};
static_assert(offsetof(HostedOverlayProtocol, SetInputMode) == 7 * 8);
static_assert(offsetof(HostedOverlayProtocol, Visible) == 12 * 8);
static_assert(offsetof(HostedOverlayProtocol, ReadPixels) == 16 * 8);
