// Sections of the files in the firmware volumes.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/firmware_volume.h"

// Reads the contents of a section, without its header.
[[nodiscard]] EFI_STATUS ReadVolumeSection(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume,
                                           const EFI_GUID& file, uint8_t section_type,
                                           size_t instance, Bytes& contents);

// The first such section of the file, from the first volume that has it.
std::optional<Bytes> ReadFirmwareFile(const EFI_GUID& file, uint8_t section_type = EFI_SECTION_RAW);
