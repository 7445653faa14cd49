// Sections of the files of a firmware volume that lies in memory, read in place.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

// What a walk of a volume's image found of a section.
struct VolumeSectionLookup {
  enum Result { kFound, kAbsent, kUndecided };
  Result result = kUndecided;
  ByteView contents;  // Without the section's header, when found.
};

// Finds a section in the image of a volume as the volume's own reader would, without a copy.
// Undecided where the image holds what the walk does not follow: encapsulated sections, large
// files, files that are not plainly valid, headers whose checksum does not hold.
VolumeSectionLookup FindVolumeSection(ByteView volume, const EFI_GUID& file, uint8_t section_type,
                                      size_t instance);

// The section, in place where the volume on `handle` lies in memory, which it does for as long as
// the volume is published; else read through the volume's reader into `storage`.
[[nodiscard]] EFI_STATUS ViewHandleSection(EFI_HANDLE handle, const EFI_GUID& file,
                                           uint8_t section_type, size_t instance, Bytes& storage,
                                           ByteView& section);

// The same as ReadVolumeSection, for the volume on `handle`. A volume that lies in memory is read
// in place, which spares the copies of the whole file that its reader makes.
[[nodiscard]] EFI_STATUS ReadHandleSection(EFI_HANDLE handle, const EFI_GUID& file,
                                           uint8_t section_type, size_t instance, Bytes& contents);
