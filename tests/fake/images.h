// LoadImage and StartImage. Only what a test has added can be loaded.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/loaded_image.h"

namespace fake {

using ImageEntry = std::function<EFI_STATUS(EFI_HANDLE image)>;

// Makes a device path loadable, or an image in memory, which LoadImage gets without a path and
// knows by its bytes. Starting the image runs `entry`; without one it just returns.
void AddImage(ByteView path, ImageEntry entry = {});

// Makes loading a path fail in a particular way, instead of with EFI_NOT_FOUND.
void AddBrokenImage(ByteView path, EFI_STATUS load_status);

struct StartedImage {
  Bytes path;
  Bytes load_options;
};

// Every path that LoadImage was given, and every image that was started.
std::vector<Bytes>& LoadAttempts();
std::vector<StartedImage>& StartedImages();

// The Loaded Image protocol on gImageHandle.
EFI_LOADED_IMAGE_PROTOCOL& OwnImage();

// Says that the program under test was loaded from a file of a firmware volume.
void SetOwnImageSource(EFI_HANDLE volume, const EFI_GUID& file);

}  // namespace fake
