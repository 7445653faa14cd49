// Firmware volumes whose files are lists of sections.
#pragma once

#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/firmware_volume.h"
#include "platform/uefi/protocols/firmware_volume_block.h"

namespace fake {

struct FirmwareVolume : EFI_FIRMWARE_VOLUME2_PROTOCOL {
  struct Section {
    uint8_t type = 0;
    Bytes contents;  // Without the section's header.
  };
  struct File {
    EFI_GUID name = {};
    uint8_t type = EFI_FV_FILETYPE_FREEFORM;
    std::vector<Section> sections;
  };

  // Appends a section to a file, making the file first if need be.
  FirmwareVolume& AddSection(const EFI_GUID& file, uint8_t type, ByteView contents);

  // Adds the files of a packed volume. The volume then lies in memory as well, as a packed
  // image of the files that it holds when its address is asked for.
  FirmwareVolume& AddFilesOf(ByteView packed_volume);

  File* Find(const EFI_GUID& file);

  // The files as a volume of the build's packer would hold them.
  Bytes Packed() const;

  struct Blocks : EFI_FIRMWARE_VOLUME_BLOCK2_PROTOCOL {
    FirmwareVolume* volume = nullptr;
    Bytes image;
  };

  std::vector<File> files;
  EFI_HANDLE handle = nullptr;
  Blocks blocks;
};

// Publishes an empty volume on a new handle with a device path.
FirmwareVolume& AddFirmwareVolume();

}  // namespace fake
