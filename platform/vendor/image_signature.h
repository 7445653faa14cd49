#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/handles.h"

// A signed image ends with its signature and then this trailer. The signature is RSA PKCS #1 v1.5
// over SHA-256 of the content's size (64 bits, little endian) followed by the content.
struct ImageSignatureTrailer {
  static constexpr uint64_t kMagic = 0x314749534E524F56;  // "VORNSIG1"

  uint32_t signature_size;
  uint32_t reserved;
  uint64_t magic;
};
static_assert(sizeof(ImageSignatureTrailer) == 16);

// The board's judgement on a firmware image. Nothing of an image may run, or be copied anywhere,
// before it has passed.
struct ImageSignatureProtocol {
  static constexpr EFI_GUID kGuid = "E2B64D19-70A3-4C85-B9F1-38D5A6C7024E"_guid;

  // Succeeds when exactly these bytes are signed with the board's key.
  EFI_STATUS (*Verify)(const uint8_t* image, size_t size);
};

// False also when the board offers no such service.
inline bool ImageSignatureIsValid(ByteView image) {
  const auto* service = LocateProtocol<ImageSignatureProtocol>();
  return service && service->Verify(image.data(), image.size()) == EFI_SUCCESS;
}

// The signed image without its signature; nothing when it has no well-formed trailer.
inline std::optional<ByteView> ImageSignedContent(ByteView image) {
  const auto trailer =
      image.size() >= sizeof(ImageSignatureTrailer)
          ? LoadAs<ImageSignatureTrailer>(image, image.size() - sizeof(ImageSignatureTrailer))
          : std::nullopt;
  if (!trailer || trailer->magic != ImageSignatureTrailer::kMagic) return std::nullopt;
  const size_t signed_size = image.size() - sizeof(ImageSignatureTrailer);
  if (trailer->signature_size > signed_size) return std::nullopt;
  return image.first(signed_size - trailer->signature_size);
}
