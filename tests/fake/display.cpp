/*
 * Keeps a screen in memory and serves the graphics output protocol from it. Select rebuilds the
 * mode description, the pixels and the protocol's mode record together; Blt then copies rectangles
 * into, out of or within those pixels. Pixel, CountPixels and SavePng read the same vector back.
 * The protocol functions ignore their first argument and work on the one device that Display()
 * returns, so InstallDisplay has to fill that instance before they are called.
 */
#include "tests/fake/display.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/byte_writer.h"
#include "tests/fake/faults.h"
#include "tests/fake/inspect.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

using Gop = EFI_GRAPHICS_OUTPUT_PROTOCOL;

constexpr uint32_t kRgbBits = 0xFFFFFF;
constexpr uint8_t kPciDevice = 1;

// The last field is the scan line length in pixels. It equals the width, so rows have no padding
// and a pixel is found at y * width + x.
EFI_GRAPHICS_OUTPUT_MODE_INFORMATION Describe(Resolution size) {
  return {0, size.width, size.height, PixelBlueGreenRedReserved8BitPerColor, {}, size.width};
}

// `number` must be a valid index, which SetMode checks first. The order matters: Width() and
// Height() read `info`, and assign() may move the pixels, so the frame buffer address is taken
// last. At 1024x768 this gives 786432 zeroed pixels, or 3145728 bytes.
void Select(uint32_t number) {
  GraphicsDevice& display = Display();
  display.info = Describe(display.modes[number]);
  display.pixels.assign(display.Width() * display.Height(), 0);
  display.mode = {static_cast<uint32_t>(display.modes.size()),
                  number,
                  &display.info,
                  sizeof display.info,
                  reinterpret_cast<uintptr_t>(display.pixels.data()),
                  AsBytes(display.pixels).size()};
}

// Gives the caller a new pool block for each successful query. It does not go through Enter, so no
// failure can be planned for it.
EFI_STATUS QueryMode(Gop*, uint32_t number, size_t* size,
                     EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info) {
  if (number >= Display().modes.size()) return EFI_INVALID_PARAMETER;
  *size = sizeof **info;
  *info = static_cast<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION*>(
      NewPoolBlock(AsBytes(Describe(Display().modes[number]))));
  return EFI_SUCCESS;
}

// Selecting the current mode again still clears the screen, as Select refills the pixels.
EFI_STATUS SetMode(Gop*, uint32_t number) {
  RETURN_IF_ERROR(Enter(Call::kSetGraphicsMode));
  if (number >= Display().modes.size()) return EFI_UNSUPPORTED;
  Select(number);
  return EFI_SUCCESS;
}

EFI_STATUS Blt(Gop*, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer,
               EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t source_x, size_t source_y,
               size_t target_x, size_t target_y, size_t width, size_t height, size_t row_bytes) {
  RETURN_IF_ERROR(Enter(Call::kBlt));
  GraphicsDevice& display = Display();
  // A fill only writes, a copy within the screen does both, and the checks below cover just the
  // sides that touch the screen.
  const bool reads = operation == EfiBltVideoToBltBuffer || operation == EfiBltVideoToVideo;
  const bool writes = operation != EfiBltVideoToBltBuffer;
  const auto on_screen = [&](size_t x, size_t y) {
    return RangeFits(x, width, display.Width()) && RangeFits(y, height, display.Height());
  };
  // Checked before the first pixel changes, so a refused call leaves the screen as it was.
  if (width == 0 || height == 0 || (reads && !on_screen(source_x, source_y)) ||
      (writes && !on_screen(target_x, target_y))) {
    return EFI_INVALID_PARAMETER;
  }

  // Zero means that the buffer's rows are packed. Otherwise bytes become pixels: 40 bytes at 4 per
  // pixel are a stride of 10.
  const size_t stride = row_bytes ? row_bytes / sizeof *buffer : width;
  const auto video = [&](size_t x, size_t y) { return &display.pixels[y * display.Width() + x]; };
  // Returns void* so that both branches of the conditionals below convert to one type.
  const auto memory = [&](size_t x, size_t y) -> void* { return &buffer[y * stride + x]; };
  for (size_t i = 0; i < height; ++i) {
    // Moving three rows from y = 0 to y = 1 copies rows 2, 1, 0; going downwards would overwrite
    // row 1 before it was read. memmove covers an overlap within a row.
    const size_t row = target_y > source_y ? height - 1 - i : i;  // The two may overlap.
    if (operation == EfiBltVideoFill) {
      std::fill_n(video(target_x, target_y + row), width, *LoadAs<uint32_t>(AsBytes(*buffer)));
      continue;
    }
    std::memmove(writes ? video(target_x, target_y + row) : memory(target_x, target_y + row),
                 reads ? video(source_x, source_y + row) : memory(source_x, source_y + row),
                 width * sizeof *buffer);
  }
  if (!writes) return EFI_SUCCESS;
  display.pixels_written += width * height;
  // Called last, so the callback sees the finished pixels and the updated count.
  if (display.after_write) display.after_write(width, height);
  return EFI_SUCCESS;
}

// A zlib stream of uncompressed blocks, one for each row.
Bytes EncodeRows(const GraphicsDevice& display) {
  constexpr uint16_t kZlibHeader = 0x7801;
  constexpr uint32_t kAdlerModulus = 65521;
  ByteWriter stream;
  stream.U16Be(kZlibHeader);
  // The two Adler-32 sums start at 1 and 0. They cover the row bytes, filter byte included, but
  // not the block headers.
  uint32_t sum = 1;
  uint32_t sum_of_sums = 0;
  for (size_t y = 0; y < display.Height(); ++y) {
    Bytes row = {0};  // No filter.
    for (size_t x = 0; x < display.Width(); ++x) {
      const uint32_t rgb = display.Pixel(x, y);
      for (const int shift : {16, 8, 0}) row.push_back(static_cast<uint8_t>(rgb >> shift));
    }
    for (const uint8_t byte : row) {
      sum = (sum + byte) % kAdlerModulus;
      sum_of_sums = (sum_of_sums + sum) % kAdlerModulus;
    }
    // A stored block has a 16-bit length. A row takes 1 + 3 * width bytes, 3073 at width 1024, so
    // widths up to 21844 fit.
    const auto size = static_cast<uint16_t>(row.size());
    // The first byte is 1 for the last block and 0 before it, which also marks the block as
    // stored. The length and its complement follow.
    stream.U8(y + 1 == display.Height()).U16(size).U16(~size).Append(row);
  }
  return stream.U32Be(sum_of_sums << 16 | sum).Take();
}

// The length counts the data alone, while the checksum covers the type as well: 13 and 17 bytes
// for IHDR.
void AppendChunk(ByteWriter& png, std::string_view type, ByteView data) {
  const Bytes chunk = ByteWriter().Append(AsBytes(type)).Append(data).Take();
  png.U32Be(data.size()).Append(chunk).U32Be(Crc32(chunk));
}

}  // namespace

// Masks off the reserved byte, which a Blt may have filled. at() checks the combined index, so `x`
// itself must be below Width().
uint32_t GraphicsDevice::Pixel(size_t x, size_t y) const {
  return pixels.at(y * Width() + x) & kRgbBits;
}

size_t GraphicsDevice::CountPixels(uint32_t rgb) const {
  return std::count_if(pixels.begin(), pixels.end(),
                       [&](uint32_t pixel) { return (pixel & kRgbBits) == rgb; });
}

// The list is replaced first because Select looks up the new size in it. `current` must be an
// index into the new list.
void GraphicsDevice::SetModes(std::vector<Resolution> resolutions, uint32_t current) {
  modes = std::move(resolutions);
  Select(current);
}

bool GraphicsDevice::SavePng(const std::string& path) const {
  constexpr uint8_t kBitDepth = 8;
  constexpr uint8_t kTrueColour = 2;
  ByteWriter png;
  png.Append(AsBytes(std::string_view("\x89PNG\r\n\x1a\n")));
  AppendChunk(
      png, "IHDR",
      ByteWriter().U32Be(Width()).U32Be(Height()).U8(kBitDepth).U8(kTrueColour).Fill(3).View());
  AppendChunk(png, "IDAT", EncodeRows(*this));
  AppendChunk(png, "IEND", {});

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(png.View().data(), png.Size(), 1, file) == 1;
  // fclose comes first so that the file is closed even after a failed write, and so that an error
  // while flushing counts as a failure.
  return std::fclose(file) == 0 && written;
}

GraphicsDevice& Display() { return Instance<GraphicsDevice>(); }

// Starts from an empty device, which drops an earlier after_write and pixel count. The protocol
// points at `display.mode`, so later mode changes show through it without being published again.
void InstallDisplay(bool on_device) {
  GraphicsDevice& display = Display() = {};
  display.SetModes({{640, 480}, {800, 600}, {1024, 768}}, 2);
  display.protocol = {QueryMode, SetMode, Blt, &display.mode};
  display.handle = on_device ? AddDevice(PciPath(kPciDevice)) : nullptr;
  display.handle = Publish(display.handle, Gop::kGuid, &display.protocol);
}

}  // namespace fake
