#include "update/zoflash/verified_image.h"

#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/firmware_volume.h"
#include "update/zoflash/image_check.h"

namespace {

// The size that the image's own headers give it.
std::optional<size_t> DeclaredSize(ByteView image) {
  const auto capsule = LoadAs<FirmwareCapsuleHeader>(image);
  if (capsule && capsule->guid == FirmwareCapsuleHeader::kGuid) return capsule->capsule_size;
  const auto volume = LoadAs<EFI_FIRMWARE_VOLUME_HEADER>(image);
  if (volume && volume->Signature == EFI_FVH_SIGNATURE) return volume->FvLength;
  return std::nullopt;
}

}  // namespace

std::optional<VerifiedImage> ZoFlashValidateImage(SignedImage image,
                                                  FlashUpdateProtocol& protocol) {
  const ByteView content = image.Content();
  const std::optional<size_t> size = DeclaredSize(content);
  if (!size || *size > content.size() || !protocol.record || !protocol.record->mode)
    return std::nullopt;
  *protocol.record->mode = kFlashUpdateMode;
  if (protocol.Check(content.data(), [] {}, kFlashUpdateOptions) != 0) return std::nullopt;
  return VerifiedImage(std::move(image), protocol);
}

std::variant<VerifiedImage, ImageRefusal> ZoFlashCheckImage(Bytes bytes) {
  std::optional<SignedImage> image = SignedImage::Verify(std::move(bytes));
  if (!image || EFI_ERROR(ZoFlashLoadImageFlasher(*image))) return ImageRefusal::kNotUefiBios;
  auto* protocol = LocateProtocol<FlashUpdateProtocol>();
  if (!protocol) return ImageRefusal::kNotProperBios;
  std::optional<VerifiedImage> verified = ZoFlashValidateImage(std::move(*image), *protocol);
  if (!verified) return ImageRefusal::kNotProperBios;
  return std::move(*verified);
}

std::string ZoFlashRecordText(const char* text) { return text ? std::string(text) : std::string(); }
