// Checking and writing an image through the flash-update protocol of its own flasher module.
#pragma once

#include <string>

#include "platform/base/bytes.h"
#include "platform/vendor/flash_update.h"

// Success when the protocol's check accepts the image; EFI_UNSUPPORTED otherwise, also for an
// image whose headers claim more bytes than it has.
[[nodiscard]] EFI_STATUS ZoFlashValidateImage(ByteView image, FlashUpdateProtocol& protocol);

// Writes the image with the gauge on screen. On failure `message` says why.
[[nodiscard]] EFI_STATUS ZoFlashWriteImage(ByteView image, std::u16string& message);

// After a good write: tells the user and resets, at once or when the box is answered.
[[noreturn]] void ZoFlashFinishUpdate();

// A text of the protocol's record; empty when it points nowhere.
std::string ZoFlashRecordText(const char* text);
