#include "engine/core/logo/graphics.h"

#include <algorithm>
#include <vector>

#include "engine/core/logo/bgrt.h"
#include "engine/core/logo/logo_state.h"
#include "engine/core/post/post_screen.h"
#include "engine/core/screen/screen_buffer.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/device_path.h"
#include "platform/uefi/variables.h"

namespace {

constexpr ScreenResolution kFallbackResolution = {1024, 768};

struct VideoMode {
  uint32_t number;
  ScreenResolution resolution;
};

std::vector<VideoMode> ListModes(EFI_GRAPHICS_OUTPUT_PROTOCOL& gop) {
  std::vector<VideoMode> modes;
  for (uint32_t number = 0; number < gop.Mode->MaxMode; ++number) {
    size_t size = 0;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* raw = nullptr;
    if (EFI_ERROR(gop.QueryMode(&gop, number, &size, &raw)) || !raw) continue;
    const PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> info(raw);
    if (size != 0)
      modes.push_back({number, {info->HorizontalResolution, info->VerticalResolution}});
  }
  return modes;
}

// The handle of a real display, as opposed to the console's stand-in for all of them.
EFI_HANDLE FindDisplay() {
  for (EFI_HANDLE handle : LocateHandles(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid)) {
    if (HandleHasProtocol(handle, EFI_DEVICE_PATH_PROTOCOL::kGuid)) return handle;
  }
  return nullptr;
}

// 0 x 0 unless the first detailed timing of the block is marked as the preferred one.
ScreenResolution PreferredResolution(const EFI_EDID_ACTIVE_PROTOCOL& active) {
  constexpr size_t kBlockSize = 128;
  constexpr size_t kFeatures = 24;
  constexpr uint8_t kHasPreferredTiming = 0x02;
  constexpr size_t kWidthLow = 56, kWidthHigh = 58, kHeightLow = 59, kHeightHigh = 61;

  const uint8_t* edid = active.Edid;
  if (!edid || active.SizeOfEdid < kBlockSize || !(edid[kFeatures] & kHasPreferredTiming))
    return {};
  const auto twelve_bits = [edid](size_t low, size_t high) {
    return static_cast<size_t>((edid[high] >> 4) << 8 | edid[low]);
  };
  return {twelve_bits(kWidthLow, kWidthHigh), twelve_bits(kHeightLow, kHeightHigh)};
}

std::optional<uint32_t> ChooseMode(const std::vector<VideoMode>& modes, ScreenResolution wanted) {
  std::optional<uint32_t> exact, same_aspect, fallback;
  const bool has_wish = wanted.width != 0 && wanted.height != 0;
  for (const auto& [number, size] : modes) {
    if (has_wish && size == wanted) exact = number;
    if (has_wish && wanted.width * size.height == wanted.height * size.width) same_aspect = number;
    if (size == kFallbackResolution) fallback = number;
  }
  return exact ? exact : same_aspect ? same_aspect : fallback;
}

constexpr size_t Distance(size_t a, size_t b) { return std::max(a, b) - std::min(a, b); }

bool InQuietBoot() {
  return EngineLogo().QuietBootMode != LogoMode::kOff && EngineLogo().EngineGop;
}

}  // namespace

void PostLocateGop() {
  EngineLogo().EngineGop = FindDisplay() ? LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>() : nullptr;
}

void ConsoleSetScreenMode(ConsoleScreenMode mode) {
  if (EngineLogo().EngineConsoleControl)
    EngineLogo().EngineConsoleControl->SetMode(EngineLogo().EngineConsoleControl, mode);
}

ScreenResolution GopGetResolution() {
  if (!EngineLogo().EngineGop) return {};
  return {EngineLogo().EngineGop->Mode->Info->HorizontalResolution,
          EngineLogo().EngineGop->Mode->Info->VerticalResolution};
}

void GopSetClosestMode(size_t width, size_t height) {
  if (!EngineLogo().EngineGop) return;
  uint32_t closest = 0;
  size_t least = SIZE_MAX;
  for (const auto& [number, size] : ListModes(*EngineLogo().EngineGop)) {
    const size_t difference = Distance(size.width, width) + Distance(size.height, height);
    if (difference > least) continue;
    least = difference;
    closest = number;
  }
  EngineLogo().EngineGop->SetMode(EngineLogo().EngineGop, closest);
}

void GopSelectModeFromEdid() {
  const EFI_HANDLE display = FindDisplay();
  auto* gop = HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(display);
  if (!gop) return;

  ScreenResolution preferred;
  if (const auto* edid = HandleProtocol<EFI_EDID_ACTIVE_PROTOCOL>(display)) {
    using Settings = ZankuvSetupVariable;
    const auto settings = ReadVariableAs<Settings>(Settings::kName, Settings::kGuid);
    if (!settings || settings->logo_mode != LogoMode::kNative) return PostClearLogo();
    preferred = PreferredResolution(*edid);
  }

  // The console's stand-in has to learn of the change, so the mode is set through EngineGop.
  if (EngineLogo().EngineGop) gop = EngineLogo().EngineGop;
  if (const std::optional<uint32_t> mode = ChooseMode(ListModes(*gop), preferred)) {
    // Setting a mode blanks the screen; setting the one that is shown only costs the time.
    if (gop->Mode->Mode == *mode || EFI_ERROR(gop->SetMode(gop, *mode))) GopClearScreen();
    BgrtMarkNotDisplayed();
  }
}

void GopFillRect(size_t x, size_t y, size_t width, size_t height,
                 EFI_GRAPHICS_OUTPUT_BLT_PIXEL color) {
  if (InQuietBoot())
    EngineLogo().EngineGop->Blt(EngineLogo().EngineGop, &color, EfiBltVideoFill, 0, 0, x, y, width,
                                height, 0);
}

std::optional<BltImage> GopReadImage(size_t x, size_t y, size_t width, size_t height) {
  BltImage image;
  if (!EngineLogo().EngineGop || !image.Allocate(width, height) ||
      EFI_ERROR(EngineLogo().EngineGop->Blt(EngineLogo().EngineGop, image.pixels.data(),
                                            EfiBltVideoToBltBuffer, x, y, 0, 0, width, height,
                                            0))) {
    return std::nullopt;
  }
  return image;
}

void GopWriteImage(const BltImage& image, size_t x, size_t y) {
  if (!EngineLogo().EngineGop) return;
  EngineLogo().EngineGop->Blt(EngineLogo().EngineGop,
                              const_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(image.pixels.data()),
                              EfiBltBufferToVideo, 0, 0, x, y, image.width, image.height, 0);
}

std::optional<BltImage> GopCaptureScreen() {
  PostLocateGop();
  if (!InQuietBoot()) return std::nullopt;
  const ScreenResolution screen = GopGetResolution();
  return GopReadImage(0, 0, screen.width, screen.height);
}

void GopRestoreScreen(const std::optional<BltImage>& screen) {
  if (screen) {
    ConsoleSetScreenMode(ConsoleScreenMode::kGraphics);
    if (GopGetResolution() != ScreenResolution{screen->width, screen->height}) {
      GopSetClosestMode(screen->width, screen->height);
    }
    GopWriteImage(*screen, 0, 0);
  }
  if (LibSystemTable->ConOut && !InQuietBoot()) {
    ScreenInvalidate();
    PostClearLogo();
    PostSetupConsole();
  }
}
