// The modal popup that asks for one line of text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/uefi/protocols/hii.h"

// Offers `text` for editing, and returns what the user committed, or `text` when the popup was
// closed. Without a package the popup keeps its own title and prompt.
[[nodiscard]] std::u16string GuiTextInputPopup(EFI_HII_HANDLE package, StringId title,
                                               StringId prompt, std::u16string_view text,
                                               uint16_t max_length);
