// The flash-update protocol of the flasher module.

#include <string>

#include "board/flasher/flasher.h"
#include "board/log.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/flash_update.h"

namespace board {
namespace {

constexpr uint32_t kAccepted = 0;
constexpr uint32_t kRefused = 1;

// What the last check found, as the record's texts.
std::string version_major = "00";
std::string version_minor = "00";
std::string build_date = "00/00/0000";
const char* error_message = "";
uint32_t mode = 0;
uint32_t remaining = 0;

FlashUpdateRecord record = {.reserved0 = {},
                            .version_major = version_major.c_str(),
                            .version_minor = version_minor.c_str(),
                            .reserved1 = {},
                            .build_date = build_date.c_str(),
                            .reserved2 = {},
                            .mode = &mode,
                            .remaining = &remaining,
                            .model = kFlasherModel,
                            .error_message = error_message};

void Describe(const FlashImage& image) {
  version_major = image.version.substr(0, 2);
  version_minor = image.version.substr(2);
  build_date = image.build_date;
  record.version_major = version_major.c_str();
  record.version_minor = version_minor.c_str();
  record.build_date = build_date.c_str();
}

uint32_t Refuse(const char* message) {
  record.error_message = message;
  return kRefused;
}

uint32_t Check(const uint8_t* image, FlashUpdateProtocol::ProgressCallback, uint32_t) {
  const std::optional<FlashImage> found = FlasherReadImage(image);
  if (!found) return Refuse("This file is not a firmware image of this board.");
  Describe(*found);
  remaining = FlasherWorkUnits();
  return kAccepted;
}

uint32_t Write(const uint8_t* image, FlashUpdateProtocol::ProgressCallback progress, uint32_t) {
  const std::optional<FlashImage> found = FlasherReadImage(image);
  if (!found) return Refuse("This file is not a firmware image of this board.");
  Describe(*found);
  Log("flasher: writing version %s", found->version.c_str());
  const EFI_STATUS status = FlasherWriteVolume(found->volume, remaining, progress);
  if (EFI_ERROR(status)) {
    Log("flasher: write failed (%u)", static_cast<unsigned>(status));
    return Refuse("The flash chip could not be written.");
  }
  Log("flasher: wrote version %s", found->version.c_str());
  return kAccepted;
}

FlashUpdateProtocol protocol = {.revision = 1, .record = &record, .Write = Write, .Check = Check};

}  // namespace

EFI_STATUS InstallFlasher() { return InstallProtocol(&protocol); }

}  // namespace board
