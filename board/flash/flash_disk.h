// The board's flash chip is a disk that holds one firmware volume.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/block_io.h"

namespace board {

// The first fixed disk that starts with a volume header, or null.
EFI_BLOCK_IO_PROTOCOL* FindFlashDisk();

// Reads the volume into pages that stay allocated, as a mapped flash chip would stay readable.
[[nodiscard]] EFI_STATUS MapFlashVolume(ByteView& volume);

}  // namespace board
