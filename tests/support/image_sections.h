// Firmware volumes, files and sections built byte by byte, for tests and seeds of the image check.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/base/byte_writer.h"
#include "platform/uefi/protocols/firmware_volume.h"
#include "platform/vendor/flash_update.h"

namespace sections {

inline constexpr size_t kBlock = 4096;
inline constexpr uint8_t kNoCompression = 0;
inline constexpr uint8_t kStandardCompression = 1;
inline constexpr uint8_t kLzmaCompression = 2;

// The section `Section(0x10, "MZ flasher in lzma")`, LZMA-compressed with its size in the header.
inline constexpr uint8_t kLzmaPe32[] = {
    0x5D, 0x00, 0x00, 0x04, 0x00, 0x16, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0A, 0xFF,
    0xFC, 0x01, 0xF2, 0x50, 0x41, 0xDB, 0x32, 0x54, 0xB2, 0xF6, 0xED, 0x3F, 0x26, 0x5C, 0x10, 0x8A,
    0x11, 0x96, 0xCD, 0x1E, 0x46, 0x8E, 0x80, 0x70, 0x43, 0xFF, 0xFE, 0xCA, 0x08, 0x00};

inline Bytes Section(uint8_t type, ByteView data) {
  return ByteWriter().U24(4 + data.size()).U8(type).Append(data).Take();
}
inline Bytes Section(uint8_t type, std::string_view data) { return Section(type, AsBytes(data)); }

// Each on a 4-byte boundary.
inline Bytes Sections(std::initializer_list<Bytes> sections) {
  ByteWriter out;
  for (const Bytes& section : sections)
    out.Fill(AlignUp(out.Size(), 4) - out.Size()).Append(section);
  return out.Take();
}

inline Bytes Compressed(uint8_t compression, ByteView data) {
  return Section(EFI_SECTION_COMPRESSION,
                 ByteWriter().U32(data.size()).U8(compression).Append(data).Take());
}

inline Bytes File(const EFI_GUID& name, uint8_t type, ByteView sections) {
  return ByteWriter()
      .Guid(name)
      .U16(0)
      .U8(type)
      .U8(0)
      .U24(24 + sections.size())
      .U8(0xF8)
      .Append(sections)
      .Take();
}

// Each file on an 8-byte boundary, the whole in 4 KiB blocks.
inline Bytes Volume(std::initializer_list<Bytes> files) {
  ByteWriter body;
  for (const Bytes& file : files)
    body.Fill(AlignUp(body.Size(), 8) - body.Size(), 0xFF).Append(file);
  const size_t length = AlignUp(72 + body.Size(), kBlock);
  ByteWriter out;
  out.Fill(16).Fill(16).U64(length).U32(EFI_FVH_SIGNATURE).U32(0).U16(72).U16(0).U16(0).U8(0).U8(2);
  out.U32(length / kBlock).U32(kBlock).U64(0).Append(body.Take());
  return out.Fill(length - out.Size(), 0xFF).Take();
}

// `size_correction` makes the header's size differ from the capsule's.
inline Bytes Capsule(ByteView image, uint32_t size_correction = 0) {
  const FirmwareCapsuleHeader header = {
      .guid = FirmwareCapsuleHeader::kGuid,
      .header_size = sizeof header,
      .flags = 0,
      .capsule_size = static_cast<uint32_t>(sizeof header + image.size() + size_correction),
      .image_offset = sizeof header,
      .reserved = 0};
  return ByteWriter().Append(AsBytes(header)).Append(image).Take();
}

}  // namespace sections
