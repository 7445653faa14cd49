#include <algorithm>

#include "platform/uefi/protocols/hii.h"
#include "tests/fake/console.h"
#include "tests/fake/faults.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

using Protocol = EFI_HII_FONT_PROTOCOL;
using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

constexpr Pixel kLightGrey = {0x98, 0x98, 0x98, 0};

// The size of the image that the font makes for a caller who brings none.
constexpr size_t kDefaultImageWidth = 800;
constexpr size_t kDefaultImageHeight = 600;

size_t GlyphWidth(char16_t character) { return EFI_GLYPH_WIDTH * (IsWideGlyph(character) ? 2 : 1); }

EFI_IMAGE_OUTPUT* NewImage(size_t width, size_t height) {
  EFI_IMAGE_OUTPUT image = {static_cast<uint16_t>(width), static_cast<uint16_t>(height), {}};
  image.Image.Bitmap = static_cast<Pixel*>(NewPoolBlock(Bytes(width * height * sizeof(Pixel))));
  return static_cast<EFI_IMAGE_OUTPUT*>(NewPoolBlock(AsBytes(image)));
}

// A block in the foreground colour, one pixel smaller than its cell on every side.
void DrawGlyph(char16_t character, const EFI_FONT_DISPLAY_INFO* colours, EFI_IMAGE_OUTPUT& image,
               size_t left, size_t top) {
  const Pixel foreground = colours ? colours->ForegroundColor : kLightGrey;
  const Pixel background = colours ? colours->BackgroundColor : Pixel{};
  const size_t width = GlyphWidth(character);
  for (size_t y = 0; y < EFI_GLYPH_HEIGHT && top + y < image.Height; ++y) {
    for (size_t x = 0; x < width; ++x) {
      const bool inside = x > 0 && x + 1 < width && y > 0 && y + 1 < EFI_GLYPH_HEIGHT;
      image.Image.Bitmap[(top + y) * image.Width + left + x] =
          inside && character != u' ' ? foreground : background;
    }
  }
}

EFI_STATUS GetGlyph(Protocol*, char16_t character, const EFI_FONT_DISPLAY_INFO* colours,
                    EFI_IMAGE_OUTPUT** image, size_t* baseline) {
  if (!image || *image) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(Enter(Call::kGetGlyph));
  if (character < u' ') return EFI_WARN_UNKNOWN_GLYPH;
  *image = NewImage(GlyphWidth(character), EFI_GLYPH_HEIGHT);
  DrawGlyph(character, colours, **image, 0, 0);
  if (baseline) *baseline = 0;
  return EFI_SUCCESS;
}

// Draws one row of text, as much of it as fits, into a bitmap.
EFI_STATUS StringToImage(Protocol*, uint32_t, const char16_t* text,
                         const EFI_FONT_DISPLAY_INFO* colours, EFI_IMAGE_OUTPUT** image, size_t x,
                         size_t y, EFI_HII_ROW_INFO** rows, size_t* row_count, size_t*) {
  if (!text || !image) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(Enter(Call::kStringToImage));
  if (!*image) *image = NewImage(kDefaultImageWidth, kDefaultImageHeight);
  EFI_HII_ROW_INFO row = {};
  row.LineHeight = EFI_GLYPH_HEIGHT;
  for (size_t i = 0; text[i] && x + row.LineWidth + GlyphWidth(text[i]) <= (*image)->Width; ++i) {
    DrawGlyph(text[i], colours, **image, x + row.LineWidth, y);
    row.LineWidth += GlyphWidth(text[i]);
    row.EndIndex = i;
  }
  if (rows) *rows = static_cast<EFI_HII_ROW_INFO*>(NewPoolBlock(AsBytes(row)));
  if (row_count) *row_count = 1;
  return EFI_SUCCESS;
}

constexpr Protocol kProtocol = {StringToImage, nullptr, GetGlyph, nullptr};

}  // namespace

void InstallHiiFont() { Publish(nullptr, Protocol::kGuid, &kProtocol); }

}  // namespace fake
