// The board's pointer driver: one screen position and button code for all pointing devices.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

// What the pointer is doing. A wheel code is reported for one poll for each notch.
enum class PointerButtonCode : uint32_t {
  kNone = 0,
  kSecondary = 1,
  kTertiary = 4,
  kPrimary = 6,
  kWheelUp = 7,
  kWheelDown = 10,
};

// The arguments that setup gives to SetMode and SetCursorOwner.
inline constexpr uint32_t kPointerModeGraphics = 3;
inline constexpr uint32_t kPointerCursorDrawnByCaller = 2;

struct PointerDeviceProtocol {
  static constexpr EFI_GUID kGuid = "C7A7030C-C3D8-45EE-BED9-5D9E76762953"_guid;
  using This = PointerDeviceProtocol*;

  void* reserved_0;
  // Takes the next report of the devices. The three last arguments are optional and unused here.
  EFI_STATUS (*Poll)(This self, void* record, void* argument_1, void* argument_2);
  // Confines positions to left <= x < right and top <= y < bottom.
  EFI_STATUS (*SetBounds)(This self, int32_t left, int32_t top, int32_t right, int32_t bottom);
  EFI_STATUS (*Start)(This self);
  // Forgets held buttons and reports not yet polled.
  EFI_STATUS (*Flush)(This self);
  void* reserved_5;
  EFI_STATUS (*GetPosition)(This self, int32_t* x, int32_t* y, int32_t* z);
  void* reserved_7;
  // Also starts the device.
  EFI_STATUS (*SetMode)(This self, uint32_t mode);
  EFI_STATUS (*GetButtonCode)(This self, PointerButtonCode* code);
  void* reserved_10[2];
  EFI_STATUS (*Stop)(This self);
  void* reserved_13[3];
  EFI_STATUS (*SetCursorOwner)(This self, uint32_t owner);
  void* reserved_17[2];
  // Non-zero while the user is working the pointer, so that slow refreshes can wait.
  uint8_t (*IsBusy)(This self);
  // Called once for each pass of the caller's main loop.
  EFI_STATUS (*Idle)(This self);
};

static_assert(offsetof(PointerDeviceProtocol, Poll) == 1 * sizeof(void*));
static_assert(offsetof(PointerDeviceProtocol, GetPosition) == 6 * sizeof(void*));
static_assert(offsetof(PointerDeviceProtocol, GetButtonCode) == 9 * sizeof(void*));
static_assert(offsetof(PointerDeviceProtocol, Stop) == 12 * sizeof(void*));
static_assert(offsetof(PointerDeviceProtocol, SetCursorOwner) == 16 * sizeof(void*));
static_assert(offsetof(PointerDeviceProtocol, Idle) == 20 * sizeof(void*));
