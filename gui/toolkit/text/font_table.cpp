#include "gui/toolkit/text/font_table.h"

#include <algorithm>

#include "gui/toolkit/files/gui_file.h"
#include "platform/uefi/firmware_files.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/loaded_image.h"

namespace {

constexpr EFI_GUID kFontFiles[] = {kRegularFontGuid, kBoldFontGuid, kMonospaceFontGuid};

// The typefaces that setup reads when it starts and frees when it ends.
struct Fonts {
  std::vector<FontEntry> GuiFontTable;
  // The files not read yet; each is read when a text first names it.
  std::vector<EFI_GUID> unread;
  // Read from the driver's own files on first use.
  std::unique_ptr<kit::Typeface> default_typeface;
};

Fonts fonts;

// The fonts are files of the driver's own volume; another volume is searched only without it.
std::optional<Bytes> ReadFontFile(const EFI_GUID& file) {
  const auto* image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle);
  auto* own = image ? HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(image->DeviceHandle) : nullptr;
  if (Bytes contents;
      own && !EFI_ERROR(ReadVolumeSection(*own, file, EFI_SECTION_RAW, 0, contents)))
    return contents;
  return ReadFirmwareFile(file);
}

void ReadFontIfUnread(const EFI_GUID& file) {
  const auto unread = std::ranges::find(fonts.unread, file);
  if (unread == fonts.unread.end()) return;
  fonts.unread.erase(unread);
  std::optional<Bytes> data = ReadFontFile(file);
  if (!data) return;
  if (auto typeface = kit::Typeface::FromData(std::move(*data))) {
    fonts.GuiFontTable.push_back({file, std::move(typeface)});
  }
}

void ReadUnreadFonts() {
  while (!fonts.unread.empty()) ReadFontIfUnread(fonts.unread.front());
}

}  // namespace

const std::vector<FontEntry>& GuiFontTable() {
  ReadUnreadFonts();
  return fonts.GuiFontTable;
}

// The first file is the font of every text that names none; the others are read when a text
// first names them, which the first pictures of setup do not.
EFI_STATUS GuiLoadFonts() {
  fonts.GuiFontTable.clear();
  fonts.unread.assign(std::begin(kFontFiles), std::end(kFontFiles));
  ReadFontIfUnread(kFontFiles[0]);
  return EFI_SUCCESS;
}

void GuiReleaseFonts() {
  fonts.GuiFontTable.clear();
  fonts.unread.clear();
  fonts.default_typeface.reset();
}

const kit::Typeface* GuiFindTypeface(const std::optional<EFI_GUID>& id) {
  if (id) ReadFontIfUnread(*id);
  // Without the first file, the first of the others that reads stands in for it.
  if (fonts.GuiFontTable.empty()) ReadUnreadFonts();
  if (fonts.GuiFontTable.empty()) return GuiDefaultTypeface();
  const auto entry =
      std::ranges::find_if(fonts.GuiFontTable, [&](const FontEntry& e) { return id == e.id; });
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
