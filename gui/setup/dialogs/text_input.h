// The modal popup that asks for one line of text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/uefi/protocols/hii.h"

// Offers `text` for editing, and returns what the user committed by Enter or "Ok", or nothing
// when the popup was closed by "Cancel" or Esc: an offered text is not an answer. Without a
// package the popup keeps its own title and prompt.
[[nodiscard]] std::optional<std::u16string> GuiTextInputPopup(EFI_HII_HANDLE package,
                                                              StringId title, StringId prompt,
                                                              std::u16string_view text,
                                                              uint16_t max_length);
