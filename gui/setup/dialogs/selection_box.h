// The modal selection box: a titled list from which one entry is chosen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/setup/tree/item_tree.h"
#include "platform/vendor/post_services.h"

// An entry with this string is disabled, and is not listed.
inline constexpr StringId kDisabledEntryStringId = 1;

struct SelectionTexts {
  std::optional<std::u16string> title;  // Those of the volume picker when none are given.
  std::optional<std::u16string> help;
  std::vector<std::u16string> entries;
};

// The chosen entry; nothing when the box was closed, or had nothing to offer and said so.
std::optional<uint16_t> GuiSelectionDialogRun(SelectionTexts texts);

// The selection box of the POST services while the graphical setup runs. A null handle stands for
// the program's own strings. EFI_UNSUPPORTED when the box was closed without a choice.
EFI_STATUS GuiSelectionBox(void* hii_handle, uint16_t title_id, uint16_t help_id,
                           SelectionBoxEntry* entries, uint16_t count, uint16_t* selection);

void GuiDialogBuild();
void GuiDialogSetTexts(const SelectionTexts& texts);
// Names the question whose form callback is about to run: a box that it opens returns there.
void GuiDialogSetItem(GuiItem& question);
void GuiDialogOkButton();
void GuiDialogCancelButton();
