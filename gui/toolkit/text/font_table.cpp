#include "gui/toolkit/text/font_table.h"

#include <algorithm>

#include "gui/toolkit/files/gui_file.h"
#include "platform/uefi/firmware_files.h"

namespace {

constexpr EFI_GUID kFontFiles[] = {kRegularFontGuid, kBoldFontGuid, kMonospaceFontGuid};

std::unique_ptr<kit::Typeface> default_typeface;

}  // namespace

EFI_STATUS GuiLoadFonts() {
  GuiFontTable.clear();
  for (const EFI_GUID& file : kFontFiles) {
    std::optional<Bytes> data = ReadFirmwareFile(file);
    if (!data) continue;
    if (auto typeface = kit::Typeface::FromData(std::move(*data))) {
      GuiFontTable.push_back({file, std::move(typeface)});
    }
  }
  return EFI_SUCCESS;
}

void GuiReleaseFonts() {
  GuiFontTable.clear();
  default_typeface.reset();
}

const kit::Typeface* GuiFindTypeface(const std::optional<EFI_GUID>& id) {
  if (GuiFontTable.empty()) return GuiDefaultTypeface();
  const auto entry =
      std::ranges::find_if(GuiFontTable, [&](const GuiFontEntry& e) { return id == e.id; });
  return (entry == GuiFontTable.end() ? GuiFontTable.front() : *entry).typeface.get();
}

const kit::Typeface* GuiDefaultTypeface() {
  if (!default_typeface) {
    if (std::optional<Bytes> data = GuiFileStream(kEmbeddedFontName).ReadAll()) {
      default_typeface = kit::Typeface::FromData(std::move(*data));
    }
  }
  return default_typeface.get();
}
