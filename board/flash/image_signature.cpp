#include "board/flash/image_signature.h"

#include <bearssl.h>

#include <array>

#include "capsule_key.h"
#include "platform/vendor/image_signature.h"

namespace board {
namespace {

using Digest = std::array<uint8_t, br_sha256_SIZE>;

// The size goes first, so that no prefix or extension of a signed image passes.
Digest DigestOf(ByteView content) {
  br_sha256_context context;
  br_sha256_init(&context);
  const uint64_t size = content.size();
  br_sha256_update(&context, &size, sizeof size);
  br_sha256_update(&context, content.data(), content.size());
  Digest digest;
  br_sha256_out(&context, digest.data());
  return digest;
}

}  // namespace

EFI_STATUS VerifyImageSignature(ByteView image) {
  const std::optional<ByteView> content = ImageSignedContent(image);
  if (!content) return EFI_SECURITY_VIOLATION;
  const ByteView signature = image.subspan(
      content->size(), image.size() - content->size() - sizeof(ImageSignatureTrailer));
  if (signature.size() != sizeof kCapsuleKeyModulus) return EFI_SECURITY_VIOLATION;

  const br_rsa_public_key key = {.n = const_cast<uint8_t*>(kCapsuleKeyModulus),
                                 .nlen = sizeof kCapsuleKeyModulus,
                                 .e = const_cast<uint8_t*>(kCapsuleKeyExponent),
                                 .elen = sizeof kCapsuleKeyExponent};
  Digest signed_digest{};
  if (!br_rsa_i31_pkcs1_vrfy(signature.data(), signature.size(), BR_HASH_OID_SHA256,
                             signed_digest.size(), &key, signed_digest.data())) {
    return EFI_SECURITY_VIOLATION;
  }
  return signed_digest == DigestOf(*content) ? EFI_SUCCESS : EFI_SECURITY_VIOLATION;
}

namespace {

EFI_STATUS Verify(const uint8_t* image, size_t size) {
  if (!image) return EFI_INVALID_PARAMETER;
  return VerifyImageSignature({image, size});
}

ImageSignatureProtocol protocol = {.Verify = Verify};

}  // namespace

EFI_STATUS InstallImageSignature() { return InstallProtocol(&protocol); }

}  // namespace board
