#pragma once

#include <memory>

#include "platform/kit/bitmap.h"
#include "platform/kit/stream.h"

namespace kit {

enum class ImageFormat { kUnknown = 0, kBmp = 1, kJpeg = 4, kPng = 5, kPixelRuns = 16 };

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

// A factory that is registered already keeps its place.
void RegisterDecoderFactory(DecoderFactory factory);
// The decoder of the first registered factory that offers one. Leaves the stream rewound.
std::unique_ptr<ImageDecoder> CreateRegisteredDecoder(Stream& stream);

// Null unless the stream starts with the PNG signature. Leaves the stream rewound.
std::unique_ptr<ImageDecoder> CreatePngDecoder(Stream& stream);

// Pictures that were decoded when the firmware was built, into the pixels that the kit draws, and
// kept as runs of them: the signature, the width and the height as 32-bit words, then runs until
// every pixel of the rows, top down, is given. A run is a 32-bit word: with kFillRun set, the one
// pixel word after it fills that many pixels; else that many pixel words follow. Pixels are
// premultiplied, as a Bitmap holds them.
inline constexpr uint8_t kPixelRunSignature[] = {0x89, 'R', 'U', 'N', '\r', '\n', 0x1a, '\n'};
inline constexpr uint32_t kFillRun = 0x80000000;

// Null unless the stream starts with the signature of pixel runs. Leaves the stream rewound.
std::unique_ptr<ImageDecoder> CreatePixelRunDecoder(Stream& stream);

}  // namespace kit
