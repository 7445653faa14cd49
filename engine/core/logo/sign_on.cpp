#include "engine/core/logo/sign_on.h"

#include <algorithm>
#include <cstring>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/hii/text_metrics.h"
#include "engine/core/image/bmp.h"
#include "engine/core/lib/firmware.h"
#include "engine/core/logo/bgrt.h"
#include "engine/core/logo/graphics.h"
#include "engine/core/logo/logo.h"
#include "engine/core/logo/logo_state.h"
#include "engine/core/post/post_services.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"
#include "platform/vendor/logo_files.h"
#include "platform/vendor/post_platform.h"
#include "strings/post.h"

namespace {

constexpr ScreenResolution kUltraHighDefinition = {3840, 2160};

bool ScreenIsUhd() {
  const ScreenResolution screen = GopGetResolution();
  return screen.width >= kUltraHighDefinition.width || screen.height >= kUltraHighDefinition.height;
}

// Nothing when the board does not say.
std::optional<bool> KeyHintWanted() {
  using Items = SiBoardItemControlVariable;
  const std::optional<Items> items = ReadVariableAs<Items>(Items::kName, Items::kGuid);
  return items ? std::optional(items->post_key_hint != 0) : std::nullopt;
}

// In the platform's language, as the rest of the power-on screens; in English where the firmware's
// font lacks the letters of that language.
void DrawKeyHint() {
  constexpr int64_t kDistanceFromBottom = 60;
  constexpr EFI_GRAPHICS_OUTPUT_BLT_PIXEL kGrey = {152, 152, 152, 0};
  constexpr EFI_GRAPHICS_OUTPUT_BLT_PIXEL kBlack = {};
  // Read without fixing the language of the engine, which stays open until setup starts.
  const std::string& language = LibGetPlatformLang(/*refresh=*/true);
  std::u16string hint = HiiGetStringById(kEnginePackage, Str::kPostKeyHint, language).value_or(u"");
  // English, which stands in for the others, needs no check of its glyphs.
  if (language != kDefaultLanguage && !HiiFontHasGlyphs(hint)) {
    hint = HiiGetStringById(kEnginePackage, Str::kPostKeyHint, kDefaultLanguage).value_or(hint);
  }
  PostDrawTextImage(hint.c_str(), 0, kDistanceFromBottom, Placement::kBottomCenter, kGrey, kBlack);
}

bool DrawBoardLogo() {
  Bytes storage;
  ByteView file;
  if (EFI_ERROR(FvViewFileRawSection(kBootLogoFileGuid, storage, file))) return false;
  if (EngineLogo().LogoNativeMode) GopSelectModeFromEdid();
  const Placement placement =
      EngineLogo().LogoNativeMode ? Placement::kTopCenter : Placement::kCenter;
  return !EFI_ERROR(LogoDecodeAndDraw(file, {placement}, ModeChange::kAllowed));
}

bool DrawBadges(OemBadgingProtocol& badging) {
  bool drawn = false;
  uint32_t instance = 0, format = 0;
  uint8_t* data = nullptr;
  size_t size = 0, x = 0, y = 0;
  Placement placement = Placement::kCenter;
  while (!EFI_ERROR(
      badging.GetImage(&badging, &instance, &format, &data, &size, &placement, &x, &y))) {
    const LogoPosition position = {placement, static_cast<int64_t>(x), static_cast<int64_t>(y)};
    drawn |= !EFI_ERROR(LogoDecodeAndDraw({data, size}, position, ModeChange::kAllowed));
    // A plug-in that overrides the logo goes on to show other parts of the same image.
    if (!EngineLogo().LogoOverride.enabled) LibBootServices->FreePool(data);
  }
  return drawn;
}

// Draws the logos and, in the native mode, hands them on to the operating system.
bool DrawLogos() {
  const ScopedValue tracking(EngineLogo().LogoRegion, PixelRect());
  bool drawn = DrawBoardLogo();
  for (EFI_HANDLE handle : LocateHandles(OemBadgingProtocol::kGuid)) {
    if (auto* badging = HandleProtocol<OemBadgingProtocol>(handle)) drawn |= DrawBadges(*badging);
  }
  if (drawn && EngineLogo().LogoNativeMode) {
    // The region is tracked for as long as `tracking` lives.
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
    BgrtInstall(LogoCaptureAsBmp(), EngineLogo().LogoRegion->x, EngineLogo().LogoRegion->y,
                /*displayed=*/true);
  }
  return drawn;
}

}  // namespace

void SignOnShowLogo() {
  EngineLogo().LogoNativeMode = EngineLogo().QuietBootMode == LogoMode::kNative;
  if (DrawLogos() && !ScreenIsUhd() && KeyHintWanted() == true) DrawKeyHint();
}

void SignOnShowUhdLogo() {
  Bytes file;
  if (!ScreenIsUhd() || EFI_ERROR(FvReadFileRawSection(kUhdKeyHintFileGuid, file))) return;
  LogoDecodeAndDraw(file, {Placement::kBottomCenter}, ModeChange::kAllowed);
}

void SignOnShowUhdImage() {
  if (!ScreenIsUhd() || KeyHintWanted() != false) return;
  Bytes file;
  if (EFI_ERROR(FvReadFileRawSection(kUhdKeyHintFileGuid, file))) return;
  std::ranges::fill(std::span(file).subspan(std::min(file.size(), sizeof(BmpHeader))), 0);

  EngineLogo().LogoNativeMode = false;
  const ScopedValue tracking(EngineLogo().LogoRegion, PixelRect());
  LogoDecodeAndDraw(file, {Placement::kBottomCenter}, ModeChange::kAllowed);
}

EFI_STATUS BootFlowShowProvidedImage() {
  auto* supplier = LocateProtocol<ImageSupplierProtocol>();
  if (!supplier) return EFI_NOT_FOUND;

  uint32_t x = 0, y = 0;
  const uint8_t* bmp = nullptr;
  if (!EFI_ERROR(supplier->GetImage(&x, &y, &bmp)) && bmp && IsBmp({bmp, 2})) {
    // The supplier gives no size, so the one in the file's own header bounds the decoder.
    BmpHeader header;
    std::memcpy(&header, bmp, sizeof header);
    BltImage image;
    if (!EFI_ERROR(BmpDecodeToBlt({bmp, header.file_size}, image))) {
      GopBlitImageAtPlacement(image, {Placement::kCustom, x, y});
    }
  }
  return supplier->Finish();
}
