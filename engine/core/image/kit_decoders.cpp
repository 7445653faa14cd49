#include "engine/core/image/kit_decoders.h"

#include <algorithm>

#include "engine/core/image/bmp.h"
#include "engine/core/image/jpeg.h"

namespace {

constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};

bool CopyToBitmap(const BltImage& image, kit::Bitmap& bitmap) {
  if (!bitmap.Allocate(static_cast<int>(image.width), static_cast<int>(image.height))) return false;
  std::ranges::transform(image.pixels, bitmap.Pixels().begin(), [](const auto& pixel) {
    return kit::Argb(kit::kOpaque, pixel.Red, pixel.Green, pixel.Blue);
  });
  bitmap.SetOpaque(true);
  return true;
}

}  // namespace

bool JpegImageDecoder::onDecode(kit::Stream& stream, kit::Bitmap& bitmap) {
  const std::optional<Bytes> file = stream.ReadAll();
  if (!file) return false;
  const std::optional<JpegStream> jpeg = JpegParseMarkers(*file, JpegStrictness::kLenient);
  if (!jpeg || !jpeg->has_jfif_header || jpeg->restart_interval) return false;
  BltImage image;
  return !EFI_ERROR(JpegDecodeStream(*jpeg, image)) && CopyToBitmap(image, bitmap);
}

bool BmpImageDecoder::onDecode(kit::Stream& stream, kit::Bitmap& bitmap) {
  const std::optional<Bytes> file = stream.ReadAll();
  BltImage image;
  return file && !EFI_ERROR(BmpDecodeToBlt(*file, image)) && CopyToBitmap(image, bitmap);
}

std::unique_ptr<kit::ImageDecoder> ImageDecoderSelect(kit::Stream& stream) {
  if (auto registered = kit::CreateRegisteredDecoder(stream)) return registered;
  if (stream.StartsWith(kJpegSignature)) return std::make_unique<JpegImageDecoder>();
  if (auto png = kit::CreatePngDecoder(stream)) return png;
  return std::make_unique<BmpImageDecoder>();
}
