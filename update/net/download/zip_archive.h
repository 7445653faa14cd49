// The first member of a ZIP archive.
#pragma once

#include <string>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

struct ZipMember {
  std::u16string name;
  Bytes contents;
};

// Every kind of damage is EFI_CRC_ERROR.
[[nodiscard]] EFI_STATUS UnzipFirstMember(ByteView archive, ZipMember& member);

// What a member may be called in the root of a drive: its base name, with only the characters that
// FAT allows, shortened to `limit` characters before its extension. Empty when nothing is left.
std::u16string ZipSafeFileName(std::u16string_view member_name, size_t limit);
