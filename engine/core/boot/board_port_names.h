// Boot options of hard disks named after the board's connector that their drive sits on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

// The connectors: SATA6G_1 to SATA6G_6 are 0 to 5 (and 8 for a sixth port), then the two M.2
// sockets. A drive on anything else has no label of the board.
enum class PortCode : uint16_t {
  kFirstM2 = 6,
  kSecondM2 = 7,
  kExtraSata = 8,
  kNone = 255,
};

// The drive's own name, without trailing blanks; empty when no driver names it.
std::u16string DriveModelName(EFI_HANDLE disk);

PortCode BootDevicePortCode(EFI_HANDLE disk);

// The description with the connector and the drive, or with " (Drive not present)"; nothing when
// the path cannot be followed to a disk.
std::optional<std::u16string> BootNameWithPort(ByteView path, std::u16string_view description);

// A member of HOOK_ENTER_SETUP: names the boot options after the connectors of their drives.
void BootNamesByBoardPort();
