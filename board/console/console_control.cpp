#include "platform/vendor/console_control.h"

#include "board/console/console.h"
#include "board/log.h"
#include "platform/base/text.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/protocols/graphics_output.h"

namespace board {
namespace {

ConsoleScreenMode current_mode = ConsoleScreenMode::kText;

EFI_STATUS GetMode(ConsoleControlProtocol*, ConsoleScreenMode* mode, bool* has_graphics,
                   bool* input_locked) {
  if (mode) *mode = current_mode;
  if (has_graphics) *has_graphics = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>() != nullptr;
  if (input_locked) *input_locked = false;
  return EFI_SUCCESS;
}

// Text and graphics share one frame buffer here, so only the cursor has to get out of the way.
EFI_STATUS SetMode(ConsoleControlProtocol*, ConsoleScreenMode mode) {
  if (mode > ConsoleScreenMode::kGraphics) return EFI_INVALID_PARAMETER;
  if (mode == ConsoleScreenMode::kGraphics && LibSystemTable->ConOut) {
    LibSystemTable->ConOut->EnableCursor(LibSystemTable->ConOut, false);
  }
  current_mode = mode;
  return EFI_SUCCESS;
}

EFI_STATUS SetName(ConsoleControlProtocol*, const char16_t* name) {
  if (!name) return EFI_INVALID_PARAMETER;
  Log("console: held by %s", Narrow(name).c_str());
  return EFI_SUCCESS;
}

ConsoleControlProtocol protocol = {GetMode, SetMode, SetName};

}  // namespace

EFI_STATUS InstallConsoleControl() { return InstallProtocol(&protocol); }

}  // namespace board
