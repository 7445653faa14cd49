#include "engine/core/logo/logo.h"

#include <algorithm>
#include <numeric>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/hii/text_metrics.h"
#include "engine/core/image/bmp.h"
#include "engine/core/logo/bgrt.h"
#include "engine/core/logo/graphics.h"
#include "engine/core/logo/logo_state.h"
#include "engine/core/logo/sign_on.h"
#include "engine/core/screen/screen_buffer.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/acpi_table.h"
#include "platform/vendor/board_variables.h"
#include "platform/vendor/post_platform.h"
#include "strings/post.h"
#include "tests/support/boot_rig.h"

namespace {

constexpr EFI_GRAPHICS_OUTPUT_BLT_PIXEL kGreen = {0, 255, 0, 0};
constexpr uint32_t kGreenRgb = 0x00FF00;

BltImage Solid(size_t width, size_t height) {
  return {width, height, std::vector(width * height, kGreen)};
}

class Logo : public BootRig {
 protected:
  Logo() {
    fake::Display().SetModes({{1920, 1080}, {800, 600}, {2048, 1152}});
    PostLocateGop();
  }

  static PixelRect Drawn(const BltImage& image, LogoPosition position,
                         ModeChange mode_change = ModeChange::kForbidden) {
    EngineLogo().LogoRegion = PixelRect();
    LogoDraw(image, position, mode_change);
    return *EngineLogo().LogoRegion;
  }

  static void InstallAcpi() {
    static EFI_ACPI_TABLE_PROTOCOL acpi = {
        [](EFI_ACPI_TABLE_PROTOCOL*, const void* table, size_t size, size_t* key) {
          static size_t next_key = 1;
          published_[*key = next_key++] = ToBytes({static_cast<const uint8_t*>(table), size});
          return EFI_SUCCESS;
        },
        [](EFI_ACPI_TABLE_PROTOCOL*, size_t key) {
          return published_.erase(key) ? EFI_SUCCESS : EFI_NOT_FOUND;
        }};
    ASSERT_EQ(InstallProtocol(&acpi), EFI_SUCCESS);
  }

  static BootGraphicsResourceTable PublishedTable() {
    EXPECT_EQ(published_.size(), 1u);
    const Bytes& bytes = published_.begin()->second;
    EXPECT_EQ(std::accumulate(bytes.begin(), bytes.end(), 0) % 256, 0);
    return *LoadAs<BootGraphicsResourceTable>(bytes);
  }

  static inline std::map<size_t, Bytes> published_;
};

TEST_F(Logo, PlacesAndClips) {
  EngineLogo().LogoNativeMode = false;
  const std::pair<LogoPosition, PixelRect> cases[] = {
      {{Placement::kTopLeft, 10, 20}, {10, 20, 200, 100}},
      {{Placement::kTopCenter, 10, 20}, {860, 20, 200, 100}},
      {{Placement::kTopRight, 10, 20}, {1710, 20, 200, 100}},
      {{Placement::kRightCenter, 10, 20}, {1710, 490, 200, 100}},
      {{Placement::kBottomRight, 10, 20}, {1710, 960, 200, 100}},
      {{Placement::kBottomCenter, 10, 20}, {860, 960, 200, 100}},
      {{Placement::kBottomLeft, 10, 20}, {10, 960, 200, 100}},
      {{Placement::kLeftCenter, 10, 20}, {10, 490, 200, 100}},
      {{Placement::kCenter, 10, 20}, {860, 362, 200, 100}},
      {{Placement::kCustom, -50, 1050}, {0, 1050, 150, 30}},
      {{Placement::kCustom, -500, 5000}, {}},
  };
  for (const auto& test : cases)
    EXPECT_EQ(Drawn(Solid(200, 100), test.first), test.second) << &test - cases;
  EXPECT_EQ(Drawn(Solid(1000, 1000), {Placement::kCenter}), (PixelRect{460, 40, 1000, 1000}));

  EngineLogo().LogoOverride = {.enabled = true, .x = 150, .y = 10, .width = 100, .height = 20};
  EXPECT_EQ(Drawn(Solid(200, 100), {Placement::kTopLeft}), (PixelRect{150, 10, 50, 20}));
}

TEST_F(Logo, TheNativeModeScalesAndTheOtherChangesTheScreen) {
  EXPECT_EQ(Drawn(Solid(600, 300), {Placement::kTopCenter}), (PixelRect{576, 220, 768, 384}));
  EXPECT_EQ(Drawn(Solid(100, 200), {Placement::kTopCenter}), (PixelRect{852, 196, 216, 432}));
  EXPECT_TRUE(Drawn(Solid(5000, 1), {Placement::kTopCenter}).IsEmpty());
  EXPECT_TRUE(Drawn({}, {Placement::kTopCenter}).IsEmpty());

  EngineLogo().LogoNativeMode = false;
  EXPECT_TRUE(Drawn(Solid(2000, 1150), {Placement::kCenter}).IsEmpty());
  EXPECT_EQ(Drawn(Solid(2000, 1150), {Placement::kCenter}, ModeChange::kAllowed),
            (PixelRect{24, 1, 2000, 1150}));
}

TEST_F(Logo, TheMonitorsPreferredModeWinsThenItsAspectThen1024x768) {
  static uint8_t block[128] = {};
  block[24] = 2;
  block[56] = 1920 & 0xFF, block[58] = 1920 >> 8 << 4;
  block[59] = 1080 & 0xFF, block[61] = 1080 >> 8 << 4;
  static EFI_EDID_ACTIVE_PROTOCOL edid = {sizeof block, block};
  ASSERT_EQ(InstallProtocol(fake::Display().handle, &edid), EFI_SUCCESS);
  const auto chosen_width = [](std::vector<fake::Resolution> modes) {
    fake::Display().SetModes(modes);
    GopSelectModeFromEdid();
    return fake::Display().Width();
  };

  StoreSettings({{}, {}, LogoMode::kNative});
  EXPECT_EQ(chosen_width({{800, 600}, {1920, 1080}, {1280, 720}, {1024, 768}}), 1920u);
  EXPECT_EQ(chosen_width({{800, 600}, {1280, 720}, {1024, 768}}), 1280u);
  EXPECT_EQ(chosen_width({{800, 600}, {1024, 768}}), 1024u);
  EXPECT_EQ(chosen_width({{800, 600}, {640, 480}}), 800u);
  StoreSettings({{}, {}, LogoMode::kScaled});
  EXPECT_EQ(chosen_width({{800, 600}, {1920, 1080}}), 800u);
}

// A frame buffer that the mode shows is cleared by writing to it; the firmware's fill is for the
// modes that show none, or one that the mode's own figures do not fit.
TEST_F(Logo, TheScreenIsClearedInItsFrameBufferWhereTheModeAllowsAndByTheFillElsewhere) {
  fake::GraphicsDevice& display = fake::Display();
  display.SetModes({{64, 16}});
  const auto paint = [&] { std::ranges::fill(display.pixels, kGreenRgb); };
  struct Case {
    const char* mode;
    EFI_GRAPHICS_PIXEL_FORMAT format;
    size_t frame_buffer_bytes;
    bool filled;
  };
  const size_t whole = display.pixels.size() * sizeof(uint32_t);
  for (const auto& [mode, format, bytes, filled] : {
           Case{"blue first", PixelBlueGreenRedReserved8BitPerColor, whole, false},
           Case{"red first", PixelRedGreenBlueReserved8BitPerColor, whole, false},
           Case{"by Blt only", PixelBltOnly, whole, true},
           Case{"bit masks", PixelBitMask, whole, true},
           Case{"too small for its rows", PixelBlueGreenRedReserved8BitPerColor, whole - 4, true},
           Case{"without an address", PixelBlueGreenRedReserved8BitPerColor, 0, true},
       }) {
    SCOPED_TRACE(mode);
    display.info.PixelFormat = format;
    display.mode.FrameBufferSize = bytes;
    display.mode.FrameBufferBase = bytes ? reinterpret_cast<uintptr_t>(display.pixels.data()) : 0;
    paint();
    const size_t blits = fake::CallCount(fake::Call::kBlt);
    GopClearScreen();
    EXPECT_EQ(display.CountPixels(0), display.pixels.size());
    EXPECT_EQ(fake::CallCount(fake::Call::kBlt), blits + (filled ? 1 : 0));
  }

  // Rows longer than the screen keep what lies beyond its right edge.
  constexpr uint32_t kPadding = 0xABCDEF;
  constexpr size_t kRowPixels = 70;
  std::vector<uint32_t> rows(kRowPixels * display.Height(), kPadding);
  display.info.PixelFormat = PixelBlueGreenRedReserved8BitPerColor;
  display.info.PixelsPerScanLine = kRowPixels;
  display.mode.FrameBufferBase = reinterpret_cast<uintptr_t>(rows.data());
  display.mode.FrameBufferSize = rows.size() * sizeof(uint32_t);
  GopClearScreen();
  EXPECT_EQ(std::ranges::count(rows, 0u), display.Width() * display.Height());
  for (size_t y = 0; y < display.Height(); ++y) {
    EXPECT_EQ(rows[y * kRowPixels + display.Width() - 1], 0u);
    EXPECT_EQ(rows[y * kRowPixels + display.Width()], kPadding);
  }
}

// Setting a mode blanks the screen by itself; the mode that is already shown is only cleared.
TEST_F(Logo, ThePreferredModeIsSetOnlyWhenItIsNotShownAndTheScreenIsBlackAfterwards) {
  StoreSettings({{}, {}, LogoMode::kNative});
  fake::Display().SetModes({{800, 600}, {1024, 768}});
  const size_t mode_sets = fake::CallCount(fake::Call::kSetGraphicsMode);
  const size_t blits = fake::CallCount(fake::Call::kBlt);
  GopSelectModeFromEdid();
  EXPECT_EQ(fake::Display().Width(), 1024u);
  EXPECT_EQ(fake::CallCount(fake::Call::kSetGraphicsMode), mode_sets + 1);
  EXPECT_EQ(fake::CallCount(fake::Call::kBlt), blits);

  EngineLogo().QuietBootMode = LogoMode::kNative;
  GopFillRect(10, 10, 2, 2, kGreen);
  GopSelectModeFromEdid();
  EXPECT_EQ(fake::CallCount(fake::Call::kSetGraphicsMode), mode_sets + 1);
  EXPECT_EQ(fake::Display().CountPixels(0), 1024u * 768);
}

TEST_F(Logo, TheBgrtCoversLogoAndBadgeUntilTheyAreDrawnOver) {
  static OemBadgingProtocol badging = {[](OemBadgingProtocol*, uint32_t* instance, uint32_t*,
                                          uint8_t** image, size_t* size, Placement* placement,
                                          size_t* x, size_t* y) {
    if ((*instance)++ != 0) return EFI_NOT_FOUND;
    Bytes file(*size = BmpEncodedSize(Solid(4, 1)));
    BmpEncode(Solid(4, 1), file);
    *image = static_cast<uint8_t*>(PoolCopy(file.data(), file.size()));
    *placement = Placement::kTopLeft, *x = 5, *y = 7;
    return EFI_SUCCESS;
  }};
  ASSERT_EQ(InstallProtocol(&badging), EFI_SUCCESS);
  InstallAcpi();
  Start();

  const BootGraphicsResourceTable table = PublishedTable();
  EXPECT_EQ(std::string_view(table.oem_id, 14), std::string_view("VELKASZ A N \0\0", 14));
  EXPECT_EQ(table.status, 1);
  EXPECT_EQ(std::pair(table.image_x, table.image_y), std::pair(5u, 7u));
  BltImage bitmap;
  ASSERT_EQ(
      BmpDecodeToBlt({reinterpret_cast<const uint8_t*>(table.image_address), 4 << 20}, bitmap),
      EFI_SUCCESS);
  EXPECT_GT(bitmap.height, 600u);
  EXPECT_TRUE(bitmap.pixels == GopReadImage(5, 7, bitmap.width, bitmap.height)->pixels);

  BgrtMarkNotDisplayed();
  BgrtMarkNotDisplayed();
  EXPECT_EQ(PublishedTable().status, 0);
  BgrtUninstall();
  EXPECT_TRUE(published_.empty());
}

// New pool memory is not zero here, so every byte of the buffer has to have been written.
TEST_F(Logo, TheCapturedRegionBecomesABmpInAZeroedBufferOfAtLeastFourMebibytes) {
  constexpr size_t kSmallest = 4 << 20;
  EngineLogo().QuietBootMode = LogoMode::kNative;
  GopFillRect(0, 0, 1920, 1080, kGreen);
  EngineLogo().LogoRegion = PixelRect{3, 4, 5, 2};  // Rows of 15 bytes and one of padding.
  const PagePtr bmp = LogoCaptureAsBmp();
  ASSERT_TRUE(bmp);

  Bytes expected(BmpEncodedSize(Solid(5, 2)));
  BmpEncode(Solid(5, 2), expected);
  ASSERT_EQ(expected.size(), 54u + 2 * 16);
  const std::span<const uint8_t> buffer(bmp.get(), kSmallest);
  EXPECT_TRUE(std::ranges::equal(buffer.first(expected.size()), expected));
  EXPECT_EQ(std::ranges::count(buffer.subspan(expected.size()), 0), kSmallest - expected.size());
}

TEST_F(Logo, TheScaledModePublishesNoBgrt) {
  StoreSettings({{}, {}, LogoMode::kScaled});
  InstallAcpi();
  Start();
  EXPECT_GT(fake::Display().CountPixels(0xFFFFFF), 0u);
  EXPECT_TRUE(published_.empty());
}

class KeyHint : public Logo, public testing::WithParamInterface<bool> {
 protected:
  static constexpr EFI_GRAPHICS_OUTPUT_BLT_PIXEL kGrey = {152, 152, 152, 0};

  static std::ptrdiff_t LitPixels(const std::string& language) {
    const std::optional<std::u16string> text =
        HiiGetStringById(kEnginePackage, Str::kPostKeyHint, language);
    TextBitmap line;
    EXPECT_EQ(HiiStringToBitmap(text.value_or(u""), kGrey, {}, line), EFI_SUCCESS);
    return std::ranges::count(line.pixels, kGrey);
  }

  // The line stands 60 pixels above the bottom, below the logo.
  static std::ptrdiff_t LitOnScreen() {
    const ScreenResolution screen = GopGetResolution();
    const BltImage strip = *GopReadImage(0, screen.height - 120, screen.width, 120);
    return std::ranges::count(strip.pixels, kGrey);
  }
};

// Where the firmware's font lacks the language's letters, the English line stands in.
TEST_P(KeyHint, IsInThePlatformLanguageWhenTheFontCanDrawIt) {
  const bool font_has_glyphs = GetParam();
  StoreGlobal(u"PlatformLang", AsBytes("de-DE"));
  if (!font_has_glyphs) fake::FailAlways(fake::Call::kGetGlyph, EFI_NOT_FOUND);
  Start();

  const std::ptrdiff_t german = LitPixels("de-DE"), english = LitPixels("en-US");
  ASSERT_GT(german, 0);
  ASSERT_NE(german, english);
  EXPECT_EQ(LitOnScreen(), font_has_glyphs ? german : english);
}

INSTANTIATE_TEST_SUITE_P(Logo, KeyHint, testing::Bool());

TEST_F(KeyHint, InEnglishIsDrawnWithoutAskingTheFontForEachLetter) {
  StoreGlobal(u"PlatformLang", AsBytes("en-US"));
  Start();
  EXPECT_EQ(LitOnScreen(), LitPixels("en-US"));
  EXPECT_EQ(fake::CallCount(fake::Call::kGetGlyph), 0u);
}

TEST_F(Logo, AVeryLargeScreenGetsTheKeyHintAsAPictureUnlessItIsOff) {
  const auto hint_is_lit = [] {
    const BltImage strip = *GopReadImage(0, 1960, 3840, 200);
    return std::ranges::any_of(strip.pixels, [](const auto& pixel) { return pixel.Green != 0; });
  };
  fake::Display().SetModes({{3840, 2160}});
  Start();
  EXPECT_TRUE(hint_is_lit());

  const SiBoardItemControlVariable items = {};
  ASSERT_EQ(WriteVariable(items.kName, items.kGuid, items.kAttributes, AsBytes(items)),
            EFI_SUCCESS);
  SignOnShowUhdImage();
  EXPECT_FALSE(hint_is_lit());
}

TEST_F(Logo, ACapturedScreenComesBackInItsOwnMode) {
  EngineLogo().QuietBootMode = LogoMode::kNative;
  GopFillRect(1900, 1000, 2, 2, kGreen);
  const std::optional<BltImage> saved = GopCaptureScreen();
  GopSetClosestMode(640, 480);
  EXPECT_EQ(fake::Display().Width(), 800u);
  GopRestoreScreen(saved);
  EXPECT_EQ(fake::Display().Pixel(1901, 1001), kGreenRgb);
}

}  // namespace
