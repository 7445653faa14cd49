// Whether bytes are a firmware image of this board: its signature, then its own flasher module,
// found through its volumes, files and sections and started in place of the resident one.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

// Verifies the signature, strips an optional capsule header, finds the flasher module's PE32
// section, removes every flash-update protocol and starts the module, which installs a new one.
// Nothing of the image runs, and the resident protocol stays, unless the signature holds.
[[nodiscard]] EFI_STATUS ZoFlashLoadImageFlasher(ByteView image);

// The file of that name in the first volume on a 4 KiB boundary of the region that holds it, or
// in a volume nested in one of their volume-image files.
[[nodiscard]] EFI_STATUS ZoFlashFindFfsFile(ByteView region, const EFI_GUID& name, ByteView& file);

// The first section of that type, with its header, in the file of that name or, without a name,
// in the run of sections that the region is. Compressed and GUID-defined sections are searched
// too; what they unpack to stays allocated until the next image is checked.
[[nodiscard]] EFI_STATUS ZoFlashFindSection(ByteView region, const EFI_GUID* file, uint8_t type,
                                            ByteView& section);

// Searches what a compression section unpacks to.
[[nodiscard]] EFI_STATUS ZoFlashDecompressSection(ByteView section, uint8_t type, ByteView& found);
