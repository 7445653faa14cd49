// A firmware image whose signature the board's service accepted.
#pragma once

#include <optional>

#include "platform/base/bytes.h"

// Owns the bytes as they were read and knows the content that the signature covers, found once:
// that content is what the image's flasher checks and writes, so nothing else can slip in between.
class SignedImage {
 public:
  // Nothing when the bytes carry no well-formed signature, or the board refuses it or offers no
  // service to judge it.
  [[nodiscard]] static std::optional<SignedImage> Verify(Bytes bytes);

  SignedImage(SignedImage&&) = default;
  SignedImage& operator=(SignedImage&&) = default;
  SignedImage(const SignedImage&) = delete;
  SignedImage& operator=(const SignedImage&) = delete;

  // Without the signature and its trailer.
  ByteView Content() const { return content_; }

 private:
  SignedImage(Bytes bytes, size_t content_size)
      : bytes_(std::move(bytes)), content_(ByteView(bytes_).first(content_size)) {}

  Bytes bytes_;
  ByteView content_;  // Within `bytes_`, whose buffer stays where it is when the image moves.
};
