#include "engine/core/logo/logo.h"

#include <algorithm>

#include "engine/core/image/bmp.h"
#include "engine/core/image/jpeg.h"
#include "engine/core/lib/pool.h"
#include "engine/core/logo/graphics.h"
#include "engine/core/logo/logo_state.h"
#include "platform/base/bytes.h"

namespace {

// Other firmware may put a larger picture into the published buffer.
constexpr size_t kSmallestBmpBuffer = 4 << 20;

struct Extent {
  int64_t width;
  int64_t height;
};

struct Point {
  int64_t x;
  int64_t y;
};

Extent ExtentOf(const BltImage& image) {
  return {static_cast<int64_t>(image.width), static_cast<int64_t>(image.height)};
}

Extent ScreenExtent() {
  const ScreenResolution screen = GopGetResolution();
  return {static_cast<int64_t>(screen.width), static_cast<int64_t>(screen.height)};
}

constexpr bool Fits(Extent inner, Extent outer) {
  return inner.width <= outer.width && inner.height <= outer.height;
}

// A logo keeps to a box of two fifths of the screen, centred on the golden section of its height.
constexpr int64_t BoxShare(int64_t length) { return length * 4 / 10; }
constexpr Extent LogoBox(Extent screen) {
  return {BoxShare(screen.width), BoxShare(screen.height)};
}
constexpr int64_t GoldenTop(Extent screen, Extent image) {
  return screen.height * 382 / 1000 - image.height / 2;
}

constexpr Extent ScaledIntoBox(Extent image, Extent screen) {
  const Extent box = LogoBox(screen);
  if (box.height * image.width < box.width * image.height) {
    return {BoxShare(image.width * screen.height) / image.height, box.height};
  }
  return {box.width, BoxShare(image.height * screen.width) / image.width};
}

Point TopLeftCorner(Extent image, Extent screen, LogoPosition position) {
  const auto [placement, left, top] = position;
  const Point center = {(screen.width - image.width) / 2, (screen.height - image.height) / 2};
  const int64_t right = screen.width - image.width - left;
  const int64_t bottom = screen.height - image.height - top;
  switch (placement) {
    case Placement::kTopCenter:
      return {center.x, top};
    case Placement::kTopRight:
      return {right, top};
    case Placement::kRightCenter:
      return {right, center.y};
    case Placement::kBottomRight:
      return {right, bottom};
    case Placement::kBottomCenter:
      return {center.x, bottom};
    case Placement::kBottomLeft:
      return {left, bottom};
    case Placement::kLeftCenter:
      return {left, center.y};
    case Placement::kCenter:
      if (EngineLogo().LogoOverride.enabled)
        return {center.x + EngineLogo().LogoOverride.x, center.y + EngineLogo().LogoOverride.y};
      return {center.x, Fits(image, LogoBox(screen)) ? GoldenTop(screen, image) : center.y};
    case Placement::kTopLeft:
      return EngineLogo().LogoOverride.enabled
                 ? Point{EngineLogo().LogoOverride.x, EngineLogo().LogoOverride.y}
                 : Point{left, top};
    default:
      return {left, top};
  }
}

// One axis of a blit, cut down to what lies within both the image and the screen.
struct Span {
  size_t source;
  size_t destination;
  size_t length;
};

Span Clip(int64_t source, int64_t destination, int64_t length, int64_t image, int64_t screen) {
  const int64_t hidden = std::max<int64_t>(0, -destination);
  source += hidden;
  destination += hidden;
  length = std::max<int64_t>(0, std::min({length - hidden, image - source, screen - destination}));
  return {static_cast<size_t>(source), static_cast<size_t>(destination),
          static_cast<size_t>(length)};
}

void DrawScaled(const BltImage& image, Extent screen, LogoPosition position) {
  const Extent own = ExtentOf(image);
  const Extent size = ScaledIntoBox(own, screen);
  BltImage scaled;
  // A logo made for the box of this screen is drawn as it is: scaling it to its own size would
  // copy every pixel unchanged, slowly.
  const bool scale = size.width != own.width || size.height != own.height;
  const bool have_memory =
      scale && scaled.Allocate(static_cast<size_t>(size.width), static_cast<size_t>(size.height));
  if (have_memory) BitmapScaleBilinear(image, scaled);

  const BltImage& drawn = have_memory ? scaled : image;
  if (position.placement == Placement::kTopCenter) position.y = GoldenTop(screen, ExtentOf(drawn));
  GopBlitImageAtPlacement(drawn, position);
}

}  // namespace

EFI_STATUS LogoDecode(ByteView file, BltImage& image) {
  return IsBmp(file) ? BmpDecodeToBlt(file, image) : JpegDecodeToBlt(file, image);
}

void LogoDraw(const BltImage& image, LogoPosition position, ModeChange mode_change) {
  if (image.pixels.empty()) return;
  if (mode_change == ModeChange::kAllowed && !EngineLogo().LogoNativeMode &&
      !Fits(ExtentOf(image), ScreenExtent())) {
    GopSetClosestMode(image.width, image.height);
  }
  const Extent screen = ScreenExtent();
  EngineLogo().LogoScreenWidth = static_cast<size_t>(screen.width);
  EngineLogo().LogoScreenHeight = static_cast<size_t>(screen.height);

  if (EngineLogo().LogoRegion && EngineLogo().LogoNativeMode) {
    DrawScaled(image, screen, position);
  } else if (Fits(ExtentOf(image), screen)) {
    GopBlitImageAtPlacement(image, position);
  }
}

EFI_STATUS LogoDecodeAndDraw(ByteView file, LogoPosition position, ModeChange mode_change) {
  PostLocateGop();
  if (!EngineLogo().EngineGop) return EFI_UNSUPPORTED;
  BltImage image;
  RETURN_IF_ERROR(LogoDecode(file, image));
  LogoDraw(image, position, mode_change);
  return EFI_SUCCESS;
}

void GopBlitImageAtPlacement(const BltImage& image, LogoPosition position) {
  const Extent screen = ScreenExtent();
  const Extent whole = ExtentOf(image);
  const Point corner = TopLeftCorner(whole, screen, position);
  const Point source = EngineLogo().LogoOverride.enabled
                           ? Point{EngineLogo().LogoOverride.x, EngineLogo().LogoOverride.y}
                           : Point{};
  const Extent part = EngineLogo().LogoOverride.enabled ? Extent{EngineLogo().LogoOverride.width,
                                                                 EngineLogo().LogoOverride.height}
                                                        : whole;

  const Span x = Clip(source.x, corner.x, part.width, whole.width, screen.width);
  const Span y = Clip(source.y, corner.y, part.height, whole.height, screen.height);
  const PixelRect drawn = {x.destination, y.destination, x.length, y.length};
  if (drawn.IsEmpty()) return;

  EngineLogo().EngineGop->Blt(
      EngineLogo().EngineGop, const_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(image.pixels.data()),
      EfiBltBufferToVideo, x.source, y.source, drawn.x, drawn.y, drawn.width, drawn.height,
      image.width * sizeof(EFI_GRAPHICS_OUTPUT_BLT_PIXEL));
  LogoRegionTrack(drawn);
}

void LogoRegionTrack(const PixelRect& drawn) {
  if (!EngineLogo().LogoRegion) return;
  const PixelRect old = EngineLogo().LogoRegion->IsEmpty() ? drawn : *EngineLogo().LogoRegion;
  const size_t left = std::min(old.x, drawn.x);
  const size_t top = std::min(old.y, drawn.y);
  EngineLogo().LogoRegion = {left, top, std::max(old.x + old.width, drawn.x + drawn.width) - left,
                             std::max(old.y + old.height, drawn.y + drawn.height) - top};
}

PagePtr LogoCaptureAsBmp() {
  if (!EngineLogo().LogoRegion || EngineLogo().LogoRegion->IsEmpty()) return nullptr;
  const auto [x, y, width, height] = *EngineLogo().LogoRegion;
  const std::optional<BltImage> shown = GopReadImage(x, y, width, height);
  if (!shown) return nullptr;

  const size_t encoded = BmpEncodedSize(*shown);
  const size_t size = std::max(encoded, kSmallestBmpBuffer);
  PagePtr bmp = AllocatePageBuffer(size);
  if (!bmp) return nullptr;
  // The file is written whole, padding and all; only the room behind it is cleared.
  BmpEncode(*shown, {bmp.get(), encoded});
  ClearUnlessZero({bmp.get() + encoded, size - encoded});
  return bmp;
}
