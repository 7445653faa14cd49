// The files that the user-profile page writes: a profile, or the settings as text.
#pragma once

#include <string>
#include <string_view>

#include "gui/setup/dialogs/usb_files.h"

enum class ProfileWrite { kWritten, kCannotCreate, kFailed };

// A typed name names a file in the folder on show, never another folder or volume.
bool ProfileNameIsPlain(std::u16string_view name);

// Writes the contents to a new file beside `path` first, and only once all of them are on the
// drive does that file take the place of the old one. A failed or short write leaves the old file
// as it was.
ProfileWrite ProfileReplaceFile(const VolumeList& list, const std::u16string& path,
                                ByteView contents);
