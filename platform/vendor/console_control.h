// Switches the screen between the text console and free graphics.
#pragma once

#include <cstdint>

#include "platform/uefi/types.h"

enum class ConsoleScreenMode : uint32_t { kText = 0, kGraphics = 1 };

struct ConsoleControlProtocol {
  static constexpr EFI_GUID kGuid = "F42F7782-012E-4C12-9956-49F94304F721"_guid;

  EFI_STATUS(*GetMode)
  (ConsoleControlProtocol* self, ConsoleScreenMode* mode, bool* has_graphics, bool* input_locked);
  EFI_STATUS (*SetMode)(ConsoleControlProtocol* self, ConsoleScreenMode mode);
  // Tells the platform which tool holds the console.
  EFI_STATUS (*SetName)(ConsoleControlProtocol* self, const char16_t* name);
};

// The flash tool knows the same interface for its third member alone.
using FlashToolNameProtocol = ConsoleControlProtocol;
static_assert(offsetof(FlashToolNameProtocol, SetName) == 16);
