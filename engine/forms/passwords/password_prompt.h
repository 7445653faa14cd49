// The text-mode box in which a password is asked for at boot, for the setup and for drives alike.
#pragma once

#include <cstddef>

#include "platform/base/secret_text.h"
#include "platform/uefi/protocols/hii.h"

// Where the typed characters go.
struct PasswordPromptPlace {
  size_t column = 0;
  size_t row = 0;
  size_t width = 0;  // Of the box's inner line, for the messages.
};

// A framed box with the title in its top border, in the middle of a text screen.
PasswordPromptPlace PasswordPromptDrawBox(StringId title, size_t minimum_width);

// Shows a message in the input line; with `wait`, until Enter is pressed, and then blanks it.
void PasswordPromptShowMessage(const PasswordPromptPlace& place, StringId message, bool wait);

// Reads at most `text.Capacity()` printable characters, shown as stars. EFI_ABORTED for Esc,
// which leaves the text empty.
[[nodiscard]] EFI_STATUS PasswordPromptReadInput(SecretText& text,
                                                 const PasswordPromptPlace& place);
