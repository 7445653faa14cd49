#include "gui/toolkit/text/font_table.h"

#include <algorithm>

#include "gui/toolkit/files/gui_file.h"
#include "platform/uefi/firmware_files.h"

namespace {

constexpr EFI_GUID kFontFiles[] = {kRegularFontGuid, kBoldFontGuid, kMonospaceFontGuid};

// The typefaces that setup reads when it starts and frees when it ends.
struct Fonts {
  std::vector<GuiFontEntry> GuiFontTable;
  // Read from the driver's own files on first use.
  std::unique_ptr<kit::Typeface> default_typeface;
};

Fonts fonts;

}  // namespace

const std::vector<GuiFontEntry>& GuiFontTable() { return fonts.GuiFontTable; }

EFI_STATUS GuiLoadFonts() {
  fonts.GuiFontTable.clear();
  for (const EFI_GUID& file : kFontFiles) {
    std::optional<Bytes> data = ReadFirmwareFile(file);
    if (!data) continue;
    if (auto typeface = kit::Typeface::FromData(std::move(*data))) {
      fonts.GuiFontTable.push_back({file, std::move(typeface)});
    }
  }
  return EFI_SUCCESS;
}

void GuiReleaseFonts() {
  fonts.GuiFontTable.clear();
  fonts.default_typeface.reset();
}

const kit::Typeface* GuiFindTypeface(const std::optional<EFI_GUID>& id) {
  if (fonts.GuiFontTable.empty()) return GuiDefaultTypeface();
  const auto entry =
      std::ranges::find_if(fonts.GuiFontTable, [&](const GuiFontEntry& e) { return id == e.id; });
  return (entry == fonts.GuiFontTable.end() ? fonts.GuiFontTable.front() : *entry).typeface.get();
}

const kit::Typeface* GuiDefaultTypeface() {
  if (!fonts.default_typeface) {
    if (std::optional<Bytes> data = GuiFileStream(kEmbeddedFontName).ReadAll()) {
      fonts.default_typeface = kit::Typeface::FromData(std::move(*data));
    }
  }
  return fonts.default_typeface.get();
}
