#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/kit/typeface.h"
#include "platform/uefi/types.h"
#include "platform/vendor/font_files.h"

struct GuiFontEntry {
  EFI_GUID id;  // Names the font's firmware file.
  std::unique_ptr<kit::Typeface> typeface;
};

// The fonts read, in the order of the firmware files.
const std::vector<GuiFontEntry>& GuiFontTable();

// Fills the table from the firmware volumes. A font that cannot be read is skipped.
EFI_STATUS GuiLoadFonts();

// Empties the table and frees every cached glyph.
void GuiReleaseFonts();

// The font of that id, else the table's first, else the default typeface.
const kit::Typeface* GuiFindTypeface(const std::optional<EFI_GUID>& id = std::nullopt);

// The font embedded in the driver: Latin letters only.
const kit::Typeface* GuiDefaultTypeface();
