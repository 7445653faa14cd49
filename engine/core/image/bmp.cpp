#include "engine/core/image/bmp.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

constexpr size_t kPaletteEntrySize = 4;
constexpr size_t kEncodedBitsPerPixel = 24;

constexpr size_t RowStride(size_t width, size_t bits_per_pixel) {
  return (width * bits_per_pixel + 31) / 32 * 4;
}

constexpr bool IsSupportedDepth(size_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

Pixel PixelAt(ByteView bytes, size_t offset) {
  return {bytes[offset], bytes[offset + 1], bytes[offset + 2], 0};
}

// Eight 24-bit pixels are three 64-bit words. An emulated processor takes about as long for a word
// as for a byte, so a logo is converted a word at a time, not byte by byte.
constexpr size_t kPixelsPerGroup = 8;
constexpr size_t kGroupBytes = kPixelsPerGroup * 3;
constexpr uint64_t kPixelMask = 0xFFFFFF;

uint64_t Word(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

void PutWord(uint8_t* bytes, uint64_t word) { std::memcpy(bytes, &word, sizeof word); }

// Returns how many pixels it has converted: the whole groups that the row holds.
size_t DecodeGroups(ByteView row, std::span<Pixel> out) {
  const size_t groups = std::min(out.size(), row.size() / 3) / kPixelsPerGroup;
  for (size_t group = 0; group < groups; ++group) {
    const uint8_t* in = row.data() + group * kGroupBytes;
    const uint64_t first = Word(in), second = Word(in + 8), third = Word(in + 16);
    // Two pixels to a word, each with a zero in its fourth byte.
    const uint64_t pairs[kPixelsPerGroup / 2] = {
        (first & kPixelMask) | (first >> 24 & kPixelMask) << 32,
        (first >> 48 | (second & 0xFF) << 16) | (second >> 8 & kPixelMask) << 32,
        (second >> 32 & kPixelMask) | (second >> 56 | (third & 0xFFFF) << 8) << 32,
        (third >> 16 & kPixelMask) | (third >> 40) << 32,
    };
    std::memcpy(&out[group * kPixelsPerGroup], pairs, sizeof pairs);
  }
  return groups * kPixelsPerGroup;
}

size_t EncodeGroups(std::span<const Pixel> row, uint8_t* out) {
  const size_t groups = row.size() / kPixelsPerGroup;
  for (size_t group = 0; group < groups; ++group) {
    uint64_t pairs[kPixelsPerGroup / 2];
    std::memcpy(pairs, &row[group * kPixelsPerGroup], sizeof pairs);
    // The low half of each word is the first pixel of its pair, the high half the second.
    const auto low = [](uint64_t pair) { return pair & kPixelMask; };
    const auto high = [](uint64_t pair) { return pair >> 32 & kPixelMask; };
    const uint64_t p2 = low(pairs[1]), p5 = high(pairs[2]);
    uint8_t* at = out + group * kGroupBytes;
    PutWord(at, low(pairs[0]) | high(pairs[0]) << 24 | p2 << 48);
    PutWord(at + 8, p2 >> 16 | high(pairs[1]) << 8 | low(pairs[2]) << 32 | p5 << 56);
    PutWord(at + 16, p5 >> 8 | low(pairs[3]) << 16 | high(pairs[3]) << 40);
  }
  return groups * kPixelsPerGroup;
}

bool DecodeRow(ByteView row, size_t bits, ByteView palette, std::span<Pixel> out) {
  for (size_t x = bits == 24 ? DecodeGroups(row, out) : 0; x < out.size(); ++x) {
    const size_t first_bit = x * bits;
    if (bits > 8) {
      out[x] = PixelAt(row, first_bit / 8);
      continue;
    }
    const size_t index = (row[first_bit / 8] >> (8 - bits - first_bit % 8)) & ((1u << bits) - 1);
    if (index >= palette.size() / kPaletteEntrySize) return false;
    out[x] = PixelAt(palette, index * kPaletteEntrySize);
  }
  return true;
}

}  // namespace

bool IsBmp(ByteView file) { return file.size() >= 2 && file[0] == 'B' && file[1] == 'M'; }

EFI_STATUS BmpDecodeToBlt(ByteView file, BltImage& image) {
  BmpHeader header;
  if (!IsBmp(file) || file.size() < sizeof header) return EFI_UNSUPPORTED;
  std::memcpy(&header, file.data(), sizeof header);

  const size_t width = header.width;
  const size_t height = header.height;
  const size_t bits = header.bits_per_pixel;
  if (header.compression != 0 || !IsSupportedDepth(bits)) return EFI_UNSUPPORTED;
  if (width == 0 || height == 0 || width * height >= kBltImagePixelLimit) return EFI_UNSUPPORTED;
  if (header.pixel_offset < sizeof header || header.pixel_offset > file.size()) {
    return EFI_UNSUPPORTED;
  }

  const ByteView palette = file.subspan(sizeof header, header.pixel_offset - sizeof header);
  const ByteView rows = file.subspan(header.pixel_offset);
  const size_t stride = RowStride(width, bits);
  // Some writers leave out the padding of the last row.
  if (rows.size() < stride * (height - 1) + (width * bits + 7) / 8) return EFI_UNSUPPORTED;

  BltImage decoded;
  if (!decoded.Allocate(width, height)) return EFI_OUT_OF_RESOURCES;
  for (size_t row = 0; row < height; ++row) {
    if (!DecodeRow(rows.subspan(row * stride), bits, palette, decoded.Row(height - 1 - row))) {
      return EFI_UNSUPPORTED;
    }
  }
  image = std::move(decoded);
  return EFI_SUCCESS;
}

size_t BmpEncodedSize(const BltImage& image) {
  return sizeof(BmpHeader) + RowStride(image.width, kEncodedBitsPerPixel) * image.height;
}

void BmpEncode(const BltImage& image, std::span<uint8_t> file) {
  const size_t stride = RowStride(image.width, kEncodedBitsPerPixel);
  const BmpHeader header = {
      .file_size = static_cast<uint32_t>(BmpEncodedSize(image)),
      .width = static_cast<uint32_t>(image.width),
      .height = static_cast<uint32_t>(image.height),
      .image_size = static_cast<uint32_t>(stride * image.height),
  };
  std::memcpy(file.data(), &header, sizeof header);

  const size_t padding = stride - image.width * kEncodedBitsPerPixel / 8;
  for (size_t row = 0; row < image.height; ++row) {
    uint8_t* out = file.subspan(sizeof header + row * stride, stride).data();
    const std::span<const Pixel> pixels = image.Row(image.height - 1 - row);
    const size_t grouped = EncodeGroups(pixels, out);
    out += grouped * 3;
    for (const Pixel& pixel : pixels.subspan(grouped)) {
      *out++ = pixel.Blue;
      *out++ = pixel.Green;
      *out++ = pixel.Red;
    }
    std::memset(out, 0, padding);
  }
}
