#include "engine/core/hii/text_metrics.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/hii/hii_protocols.h"
#include "platform/base/bytes.h"
#include "platform/uefi/owners.h"

namespace {

constexpr size_t kCodeUnitCount = 0x10000;

// An image that the font has allocated, with its bitmap.
struct FontImageDeleter {
  void operator()(EFI_IMAGE_OUTPUT* image) const {
    if (image->Image.Bitmap) LibBootServices->FreePool(image->Image.Bitmap);
    LibBootServices->FreePool(image);
  }
};
using FontImage = std::unique_ptr<EFI_IMAGE_OUTPUT, FontImageDeleter>;

// A character without a glyph takes the room of a blank.
std::optional<size_t> GlyphWidth(char16_t character) {
  uint8_t& width = EngineHii().GlyphWidthCache[character];
  if (width != 0) return width;

  EFI_IMAGE_OUTPUT* image = nullptr;
  if (EFI_ERROR(EngineHii().EngineHiiFont->GetGlyph(EngineHii().EngineHiiFont, character, nullptr,
                                                    &image, nullptr))) {
    return std::nullopt;
  }
  const FontImage glyph(image);
  if (!glyph) return character == u' ' ? std::nullopt : GlyphWidth(u' ');
  return width = static_cast<uint8_t>(glyph->Width);
}

// Draws into `*image`, or into an image of the font's making when that is null.
// `whole` says whether the text took one row to its end.
EFI_STATUS Render(const std::u16string& text, const EFI_FONT_DISPLAY_INFO& style,
                  EFI_IMAGE_OUTPUT** image, EFI_HII_ROW_INFO& first_row, bool* whole = nullptr) {
  EFI_HII_ROW_INFO* rows = nullptr;
  size_t row_count = 0;
  RETURN_IF_ERROR(EngineHii().EngineHiiFont->StringToImage(
      EngineHii().EngineHiiFont, EFI_HII_OUT_FLAG_WRAP, text.c_str(), &style, image, 0, 0, &rows,
      &row_count, nullptr));
  const PoolPtr<EFI_HII_ROW_INFO> owner(rows);
  first_row = rows && row_count > 0 ? rows[0] : EFI_HII_ROW_INFO{};
  if (whole) *whole = row_count == 1 && first_row.EndIndex + 1 == text.size();
  return EFI_SUCCESS;
}

// A line of the POST screen, drawn once into a strip of our own. Without an image of the caller's
// the font makes one of its own, much larger than a line, and filling and freeing it costs more
// than the text. False when the text does not fit the strip in one row.
bool RenderInStrip(const std::u16string& text, const EFI_FONT_DISPLAY_INFO& style,
                   TextBitmap& bitmap) {
  constexpr size_t kStripWidth = 1024;  // 128 of the font's narrow characters.
  constexpr size_t kStripHeight = 2 * EFI_GLYPH_HEIGHT;
  std::vector<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> strip;
  if (!TryResize(strip, kStripWidth * kStripHeight)) return false;
  EFI_IMAGE_OUTPUT image = {kStripWidth, kStripHeight, {strip.data()}};
  EFI_IMAGE_OUTPUT* target = &image;
  EFI_HII_ROW_INFO row;
  bool whole = false;
  if (EFI_ERROR(Render(text, style, &target, row, &whole)) || !whole ||
      row.LineWidth > kStripWidth || row.LineHeight > kStripHeight) {
    return false;
  }

  bitmap = {row.LineWidth, row.LineHeight, {}};
  if (!TryResize(bitmap.pixels, bitmap.width * bitmap.height)) return false;
  for (size_t y = 0; y < bitmap.height; ++y) {
    std::copy_n(strip.begin() + static_cast<ptrdiff_t>(y * kStripWidth), bitmap.width,
                bitmap.pixels.begin() + static_cast<ptrdiff_t>(y * bitmap.width));
  }
  return true;
}

}  // namespace

size_t StrDisplayWidth(std::u16string_view text) {
  if (EFI_ERROR(HiiLocateProtocols())) return 0;
  EngineHii().GlyphWidthCache.resize(kCodeUnitCount);
  size_t pixels = 0;
  for (const char16_t character : text) {
    const std::optional<size_t> width = GlyphWidth(character);
    if (!width) break;
    pixels += *width;
  }
  return pixels / EFI_GLYPH_WIDTH * kDisplayWidthPerColumn;
}

void GlyphWidthCacheFree() { EngineHii().GlyphWidthCache = std::vector<uint8_t>(); }

bool HiiFontHasGlyphs(std::u16string_view text) {
  if (EFI_ERROR(HiiLocateProtocols())) return false;
  return std::ranges::all_of(text, [](char16_t character) {
    EFI_IMAGE_OUTPUT* image = nullptr;
    // An unknown character comes back as a warning, with the font's stand-in glyph.
    const EFI_STATUS status = EngineHii().EngineHiiFont->GetGlyph(
        EngineHii().EngineHiiFont, character, nullptr, &image, nullptr);
    const FontImage glyph(image);
    return status == EFI_SUCCESS;
  });
}

EFI_STATUS HiiStringToBitmap(std::u16string_view text, EFI_GRAPHICS_OUTPUT_BLT_PIXEL foreground,
                             EFI_GRAPHICS_OUTPUT_BLT_PIXEL background, TextBitmap& bitmap) {
  RETURN_IF_ERROR(HiiLocateProtocols());
  const std::u16string terminated(text);
  EFI_FONT_DISPLAY_INFO style = {};
  style.ForegroundColor = foreground;
  style.BackgroundColor = background;
  style.FontInfoMask = EFI_FONT_INFO_SYS_FONT | EFI_FONT_INFO_SYS_SIZE | EFI_FONT_INFO_SYS_STYLE;

  if (RenderInStrip(terminated, style, bitmap)) return EFI_SUCCESS;

  // Only drawing tells the size of the text, so it is drawn twice.
  EFI_HII_ROW_INFO row;
  EFI_IMAGE_OUTPUT* trial = nullptr;
  RETURN_IF_ERROR(Render(terminated, style, &trial, row));
  FontImage(trial).reset();

  bitmap = {row.LineWidth, row.LineHeight, {}};
  if (!TryResize(bitmap.pixels, bitmap.width * bitmap.height)) return EFI_OUT_OF_RESOURCES;
  if (bitmap.pixels.empty()) return EFI_SUCCESS;
  EFI_IMAGE_OUTPUT image = {static_cast<uint16_t>(bitmap.width),
                            static_cast<uint16_t>(bitmap.height),
                            {bitmap.pixels.data()}};
  EFI_IMAGE_OUTPUT* target = &image;
  return Render(terminated, style, &target, row);
}
