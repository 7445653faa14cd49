// The engine's decoders, as the graphics kit's image loading uses them.
#pragma once

#include <memory>

#include "platform/kit/image_decoder.h"

// Takes JFIF files without restart markers.
class JpegImageDecoder final : public kit::ImageDecoder {
 public:
  kit::ImageFormat getFormat() const override { return kit::ImageFormat::kJpeg; }

 protected:
  bool onDecode(kit::Stream& stream, kit::Bitmap& bitmap) override;
};

class BmpImageDecoder final : public kit::ImageDecoder {
 public:
  kit::ImageFormat getFormat() const override { return kit::ImageFormat::kBmp; }

 protected:
  bool onDecode(kit::Stream& stream, kit::Bitmap& bitmap) override;
};

// A registered decoder, else the one for JPEG or PNG, else the one for BMP. Rewinds the stream.
std::unique_ptr<kit::ImageDecoder> ImageDecoderSelect(kit::Stream& stream);
