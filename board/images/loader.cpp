// The application that the virtual machine starts in place of a kernel.

#include "board/loader/power_on.h"
#include "board/log.h"
#include "platform/hardware/hardware.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/protocols/console.h"

EFI_STATUS ImageMain() {
  if (!EFI_ERROR(board::BringUp()) && !EFI_ERROR(board::DispatchDrivers())) board::HandOff();

  // Returning would unload the board from under the protocols that it has published.
  LibSystemTable->ConOut->OutputString(LibSystemTable->ConOut,
                                       u"The firmware cannot go on. See the debug log.\r\n");
  board::Log("board: halted");
  hw::Halt();
}
