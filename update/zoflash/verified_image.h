// The whole check of a firmware image: its signature, its own flasher started, and that flasher's
// judgement. What passes is a value that the write takes.
#pragma once

#include <string>
#include <variant>

#include "platform/vendor/flash_update.h"
#include "update/zoflash/signed_image.h"

// A signed image that its own flasher accepted, with that flasher, which tells what the image is.
class VerifiedImage {
 public:
  VerifiedImage(VerifiedImage&&) = default;
  VerifiedImage& operator=(VerifiedImage&&) = default;

  // What the signature covers: what is written.
  ByteView Content() const { return image_.Content(); }
  FlashUpdateProtocol& Flasher() const { return *flasher_; }
  // Model, version and date, as the flasher read them from the image.
  const FlashUpdateRecord& Record() const { return *flasher_->record; }

 private:
  friend std::optional<VerifiedImage> ZoFlashValidateImage(SignedImage image,
                                                           FlashUpdateProtocol& protocol);
  VerifiedImage(SignedImage image, FlashUpdateProtocol& flasher)
      : image_(std::move(image)), flasher_(&flasher) {}

  SignedImage image_;
  FlashUpdateProtocol* flasher_;
};

// The protocol's check of the image; nothing when it refuses, also for an image whose headers
// claim more bytes than it has.
[[nodiscard]] std::optional<VerifiedImage> ZoFlashValidateImage(SignedImage image,
                                                                FlashUpdateProtocol& protocol);

// Why an image was refused, in the words the tool then shows.
enum class ImageRefusal : uint8_t {
  kNotUefiBios,    // Not signed, or no flasher of its own that starts.
  kNotProperBios,  // Its flasher installed no protocol, or refused the image.
};

// Verifies the signature, starts the image's own flasher in place of the resident one and has it
// check the image.
[[nodiscard]] std::variant<VerifiedImage, ImageRefusal> ZoFlashCheckImage(Bytes bytes);

// A text of the protocol's record; empty when it points nowhere.
std::string ZoFlashRecordText(const char* text);
