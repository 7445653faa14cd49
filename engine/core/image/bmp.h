// Uncompressed Windows bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/image/blt_image.h"
#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

// The file header and the information header.
struct [[gnu::packed]] BmpHeader {
  char signature[2] = {'B', 'M'};
  uint32_t file_size = 0;
  uint32_t reserved = 0;
  uint32_t pixel_offset = 54;
  uint32_t info_size = 40;
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t planes = 1;
  uint16_t bits_per_pixel = 24;
  uint32_t compression = 0;
  uint32_t image_size = 0;
  uint32_t unused[4] = {};
};
static_assert(sizeof(BmpHeader) == 54);

bool IsBmp(ByteView file);

// Takes 1, 4, 8, 24 and 32 bits per pixel. EFI_UNSUPPORTED for anything else, and for a file that
// ends early. `image` changes only on success.
[[nodiscard]] EFI_STATUS BmpDecodeToBlt(ByteView file, BltImage& image);

// Writes a 24-bit file, padding included, into the first BmpEncodedSize bytes of `file`.
size_t BmpEncodedSize(const BltImage& image);
void BmpEncode(const BltImage& image, std::span<uint8_t> file);
