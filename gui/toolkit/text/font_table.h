#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/kit/typeface.h"
#include "platform/uefi/types.h"
#include "platform/vendor/font_files.h"

struct FontEntry {
  EFI_GUID id;  // Names the font's firmware file.
  std::unique_ptr<kit::Typeface> typeface;
};

// Every font that reads, the first firmware file's first; the files not yet read are read now.
const std::vector<FontEntry>& GuiFontTable();

// Starts the table from the firmware volumes with the first file; the others are read when they
// are first asked for. A font that cannot be read is skipped.
EFI_STATUS GuiLoadFonts();

// Empties the table and frees every cached glyph.
void GuiReleaseFonts();

// The font of that id, else the table's first, else the default typeface.
const kit::Typeface* GuiFindTypeface(const std::optional<EFI_GUID>& id = std::nullopt);

// The font embedded in the driver: Latin letters only.
const kit::Typeface* GuiDefaultTypeface();
