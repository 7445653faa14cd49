/*
 * Decodes PNG files through libpng into premultiplied pixels. onDecode owns the libpng structures,
 * ReadColors does all the reading under a setjmp, and libpng pulls its bytes from the Stream
 * through ReadFromStream. Colours arrive with straight alpha, so they are premultiplied only after
 * a complete read.
 */
#include <png.h>

#include "platform/kit/image_decoder.h"

namespace kit {
namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// libpng does not allow its error handler to return; this jump lands in ReadColors.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void OnPngWarning(png_structp, png_const_charp) {}

void ReadFromStream(png_structp png, png_bytep data, size_t size) {
  if (static_cast<Stream*>(png_get_io_ptr(png))->Read({data, size}) != size) {
    png_error(png, "truncated");
  }
}

// Asks for blue, green, red and alpha bytes whatever the file holds. Returns the number of passes.
int RequestArgb(png_structp png, png_infop info) {
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  // Adds an opaque alpha byte only where the file gives none.
  png_set_filler(png, kOpaque, PNG_FILLER_AFTER);
  png_set_bgr(png);
  const int passes = png_set_interlace_handling(png);
  // Must follow the requests above: it applies them to `info`, so that the row size read later is
  // that of the converted pixels.
  png_read_update_info(png, info);
  return passes;
}

// libpng reports errors by jumping back here, so nothing below this frame owns anything.
bool ReadColors(png_structp png, png_infop info, Bitmap& bitmap) {
  // NOLINTNEXTLINE(cert-err52-cpp)
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_read_info(png, info);
  if (!bitmap.Allocate(static_cast<int>(png_get_image_width(png, info)),
                       static_cast<int>(png_get_image_height(png, info)))) {
    return false;
  }
  const int passes = RequestArgb(png, info);
  // libpng writes this many bytes for each row, so a larger figure would run past the row's end.
  if (png_get_rowbytes(png, info) != bitmap.Width() * sizeof(Pixel)) return false;
  // An interlaced file takes several passes, each over all rows. They read into the bitmap itself
  // because a later pass adds to the pixels that earlier ones left there.
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < bitmap.Height(); ++y) {
      png_read_row(png, reinterpret_cast<png_bytep>(bitmap.Row(y)), nullptr);
    }
  }
  return true;
}

void PremultiplyInPlace(Bitmap& bitmap) {
  bool opaque = true;
  for (Pixel& pixel : bitmap.Pixels()) {
    if (AlphaOf(pixel) == kOpaque) continue;
    pixel = Premultiply(pixel);
    opaque = false;
  }
  bitmap.SetOpaque(opaque);
}

class PngDecoder final : public ImageDecoder {
 public:
  ImageFormat getFormat() const override { return ImageFormat::kPng; }

 private:
  bool onDecode(Stream& stream, Bitmap& bitmap) override {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &stream, ReadFromStream);
    // If `png` could not be created, libpng returns a null `info` as well, so one test covers
    // both.
    const bool decoded = info && ReadColors(png, info, bitmap);
    // Errors are caught within ReadColors, so this runs after a failed read too.
    png_destroy_read_struct(&png, &info, nullptr);
    if (decoded) PremultiplyInPlace(bitmap);
    return decoded;
  }
};

}  // namespace

std::unique_ptr<ImageDecoder> CreatePngDecoder(Stream& stream) {
  return stream.StartsWith(kPngSignature) ? std::make_unique<PngDecoder>() : nullptr;
}

}  // namespace kit
