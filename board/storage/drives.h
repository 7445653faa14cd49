// The drives on the board's storage connectors. They identify themselves, but hold no data.
#pragma once

#include <list>

#include "platform/base/ata_identify.h"
#include "platform/base/bytes.h"
#include "platform/uefi/protocols/block_io.h"

namespace board {

// The Disk Info protocol on `handle` is the drive itself.
struct Drive : EFI_DISK_INFO_PROTOCOL {
  AtaIdentify identify;  // What Disk Info answers with; it may be changed at any time.
  uint8_t port = 0;      // Of its controller.
  uint8_t slot = 0;      // The connector: see platform/vendor/storage_ports.h.
  EFI_HANDLE controller = nullptr;
  EFI_HANDLE handle = nullptr;
  Bytes path;
};

// Empty before `InstallDrives`. A drive whose port is disabled in setup is not among them.
std::list<Drive>& Drives();

// The SATA controllers of the chipset and of the processor, the M.2 straps, and the drives.
EFI_STATUS InstallDrives();

// Tells on which root port the chipset hangs.
EFI_STATUS InstallChipsetLocation();

}  // namespace board
