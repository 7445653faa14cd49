// The modal popup that asks for one line of text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/uefi/protocols/hii.h"

// `text` is offered for editing, and changes only when the user commits. Without a package the
// popup keeps its own title and prompt.
void GuiTextInputPopup(EFI_HII_HANDLE package, StringId title, StringId prompt,
                       std::u16string& text, uint16_t max_length);
