#include "update/zoflash/signed_image.h"

#include "platform/vendor/image_signature.h"

std::optional<SignedImage> SignedImage::Verify(Bytes bytes) {
  const std::optional<ByteView> content = ImageSignedContent(bytes);
  if (!content || !ImageSignatureIsValid(bytes)) return std::nullopt;
  const size_t content_size = content->size();
  return SignedImage(std::move(bytes), content_size);
}
