// The progress box. It never waits: every operation draws the box once and returns.
#pragma once

#include <cstddef>
#include <string_view>

#include "gui/setup/screen_stack.h"
#include "gui/setup/tree/item_tree.h"
#include "platform/vendor/post_services.h"

// The box from its opening to its closing, which are separate calls of its service. It counts as a
// running dialog meanwhile, though nothing in it answers.
struct OpenProgressBox {
  size_t shown_percentage = 0;
  size_t dots = 0;
  DialogResult running;
};

void GuiProgressBoxBuild();
void GuiProgressBoxSetTexts(std::u16string_view title, std::u16string_view message,
                            std::u16string_view progress);

void GuiProgressBox(ProgressBoxOperation operation, std::u16string_view title = {},
                    std::u16string_view message = {}, size_t percentage = 0);

// The progress box of the POST services while the graphical setup runs. EFI_NOT_READY without a
// desktop; EFI_UNSUPPORTED for an update without `key`.
EFI_STATUS GuiProgressBoxService(ProgressBoxOperation operation, const char16_t* title,
                                 const char16_t* message, const char16_t* legend, size_t percentage,
                                 void** box, DialogKeyEntry* key);
