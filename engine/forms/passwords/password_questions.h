// What the text-mode and the graphical dialog both do with a password question.
#pragma once

#include <string_view>

#include "engine/forms/questions/callbacks.h"
#include "engine/forms/records.h"
#include "platform/base/secret_text.h"

bool PasswordIsDriveQuestion(const ControlRecord& question);

// Whether the cached value is not empty.
bool PasswordControlIsSet(const ControlRecord& question);

// Whether the cached value is that of this text.
bool PasswordControlCompare(const ControlRecord& question, std::u16string_view text);

// Upper-cases a typed text, if the question is one whose passwords ignore case.
void PasswordNormalize(const ControlRecord& question, SecretText& text);

bool PasswordLengthFits(const ControlRecord& question, const SecretText& text);

// Hands a new password to the drive, or puts it into the variable cache. An empty one clears it.
[[nodiscard]] EFI_STATUS PasswordStore(const ControlRecord& question, std::u16string_view text);

// Tells the drive security page and the question's driver of a password that has been stored, with
// the question's value from before (`CallbackSaveOldValue`). A failure means that the driver
// refused it.
EFI_STATUS PasswordAnnounce(const ControlRecord& question, std::u16string_view text,
                            SecretBytes old_value);
