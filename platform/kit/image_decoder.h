#pragma once

#include <memory>

#include "platform/kit/bitmap.h"
#include "platform/kit/stream.h"

namespace kit {

enum class ImageFormat { kUnknown = 0, kBmp = 1, kJpeg = 4, kPng = 5 };

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;

  // Decodes the stream from its start. On failure `bitmap` is left as it was.
  [[nodiscard]] bool Decode(Stream& stream, Bitmap& bitmap);

  virtual ImageFormat getFormat() const = 0;

 protected:
  // Allocates `bitmap`, which comes empty, and fills it from the rewound stream.
  virtual bool onDecode(Stream& stream, Bitmap& bitmap) = 0;
};

// Looks at a stream and returns a decoder for it, or null.
using DecoderFactory = std::unique_ptr<ImageDecoder> (*)(Stream& stream);

void RegisterDecoderFactory(DecoderFactory factory);
// The decoder of the first registered factory that offers one. Leaves the stream rewound.
std::unique_ptr<ImageDecoder> CreateRegisteredDecoder(Stream& stream);

// Null unless the stream starts with the PNG signature. Leaves the stream rewound.
std::unique_ptr<ImageDecoder> CreatePngDecoder(Stream& stream);

}  // namespace kit
