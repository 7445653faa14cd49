/*
 * Covers the choice of a language, the lookup and creation of HII strings, and the measuring and
 * drawing of text. The fixture registers a package list in three languages whose strings overlap
 * only in part, so a lookup shows which fallback it took. The engine's handle and its chosen
 * language are shared state: a test that wants another platform language stores it before the
 * first lookup.
 */
#include <gtest/gtest.h>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/hii/text_metrics.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/hii.h"
#include "platform/uefi/variables.h"
#include "tests/fake/faults.h"
#include "tests/fake/machine.h"

namespace {

TEST(Language, BestMatch) {
  // A whole match wins over a sibling listed earlier. Without one, a sibling region will do, as
  // en-AU does for en-US below.
  EXPECT_EQ(LibGetBestLanguage("de-DE;en-GB;en-US", {"en-US"}), "en-US");
  EXPECT_EQ(LibGetBestLanguage("en-GB;en-AU;de-DE", {"en-US"}), "en-AU");
  EXPECT_EQ(LibGetBestLanguage("en-GB;en-US", {"en"}), "en-GB");
  EXPECT_EQ(LibGetBestLanguage("de-DE;en-US", {"", "fr-FR", "en-US"}), "en-US");
  // One preference may itself be a list, and its first usable tag is taken.
  EXPECT_EQ(LibGetBestLanguage("de-DE;en-US", {"de-DE;en-US"}), "de-DE");
  EXPECT_EQ(LibGetBestLanguage("de-DE;es-ES", {"en-US"}), std::nullopt);
}

// Tags as RFC 4646 matches them: a whole one, else one without its last subtags, never a sibling.
TEST(Language, BestMatchOfWholeTags) {
  EXPECT_EQ(GetBestLanguage("de-DE;en-GB;en-US", {"en-US"}), "en-US");
  EXPECT_EQ(GetBestLanguage("en-GB;en;de-DE", {"en-US"}), "en");
  // Subtags are dropped from the right one at a time, so zh-Hant is reached before zh, although zh
  // is listed first.
  EXPECT_EQ(GetBestLanguage("zh;zh-Hant", {"zh-Hant-TW"}), "zh-Hant");
  EXPECT_EQ(GetBestLanguage("en-GB;en-AU", {"en-US"}), std::nullopt);
  // Only the wanted tag is shortened, not the supported ones.
  EXPECT_EQ(GetBestLanguage("en-US", {"en"}), std::nullopt);
  // The order of the preferences decides, not that of the supported list.
  EXPECT_EQ(GetBestLanguage("de-DE;en-US", {"", "fr-FR", "en-US;de-DE"}), "en-US");
}

class Strings : public testing::Test {
 protected:
  Strings() {
    fake::PowerOn();
    EngineHii().EngineHiiHandle = fake::AddPackageList(fake::PackageList({
        fake::StringPackage("zh-cht", {{2, u"是"}, {4, u"僅"}}),
        fake::StringPackage("en-US", {{2, u"Yes"}, {3, std::u16string(500, u'x')}}),
        fake::StringPackage("fr-FR", {{2, u"Oui"}}),
    }));
  }

  // The bytes are stored without a terminating null. ASSERT_EQ leaves only this helper, so the
  // calling test goes on after a failure.
  static void StoreLanguage(std::string_view code) {
    ASSERT_EQ(
        WriteVariable(u"PlatformLang", kGlobalVariableGuid, kNonVolatileRuntime, AsBytes(code)),
        EFI_SUCCESS);
  }
};

TEST_F(Strings, FallBackFromLanguageToLanguage) {
  StoreLanguage("fr-FR");
  EXPECT_EQ(EngineText(2), u"Oui");
  EXPECT_EQ(HiiGetStringById(kEnginePackage, 2, "en-GB"), u"Yes");
  // Nothing matches Korean, so the stored platform language answers. Strings 3 and 4 exist in one
  // language each and are found there all the same.
  EXPECT_EQ(HiiGetStringById(kEnginePackage, 2, "ko-KR"), u"Oui");
  EXPECT_EQ(EngineText(3).size(), 500u);
  EXPECT_EQ(EngineText(4), u"僅");
  EXPECT_EQ(HiiGetStringById(kEnginePackage, 9), std::nullopt);
  EXPECT_EQ(HiiGetStringById(nullptr, 2), std::nullopt);
}

TEST_F(Strings, TheEngineKeepsItsLanguageWhileTheLibraryFollowsTheVariable) {
  // This first lookup settles the engine's language while no variable is stored; French would win
  // if it came after StoreLanguage.
  EXPECT_EQ(EngineText(2), u"Yes");
  StoreLanguage("fr-FR");
  char16_t text[4];
  // Eight bytes, exactly enough for Oui and its terminator.
  size_t size = sizeof text;
  EXPECT_EQ(LibHiiGetString(EngineHii().EngineHiiHandle, 2, &size, text), EFI_SUCCESS);
  EXPECT_EQ(std::u16string(text), u"Oui");
  EXPECT_EQ(EngineText(2), u"Yes");
}

TEST_F(Strings, AnOverlongUnterminatedLanguageIsCut) {
  StoreLanguage(std::string(100, 'q'));
  EXPECT_EQ(EnginePlatformLang(), std::string(39, 'q'));
  EXPECT_EQ(EngineText(2), u"Yes");
}

TEST_F(Strings, ANewStringHasOneIdInEveryLanguage) {
  const StringId id = HiiNewStringAllLanguages(kEnginePackage, u"Disk");
  EXPECT_EQ(HiiSetStringForLanguage(kEnginePackage, id, "zh-cht", u"碟"), id);
  EXPECT_EQ(HiiGetStringById(kEnginePackage, id, "fr-FR"), u"Disk");
  EXPECT_EQ(HiiGetStringById(kEnginePackage, id, "zh-cht"), u"碟");
  EXPECT_EQ(HiiSetStringForLanguage(kEnginePackage, id, "ko-KR", u"?"), kInvalidStringId);
  // Writing is stricter than reading: en-GB reads the en-US text but may not overwrite it. A tag
  // that extends fr-FR, as below, does reach fr-FR.
  EXPECT_EQ(HiiSetStringForLanguage(kEnginePackage, id, "en-GB", u"?"), kInvalidStringId);
  EXPECT_EQ(HiiSetStringForLanguage(kEnginePackage, id, "fr-FR-x-twin", u"Disque"), id);
  EXPECT_EQ(HiiGetStringById(kEnginePackage, id, "en-US"), u"Disk");
  EXPECT_EQ(HiiGetStringById(kEnginePackage, id, "fr-FR"), u"Disque");

  // One language that cannot be written makes the whole call fail, rather than yielding an id that
  // lacks a text somewhere.
  fake::FailOnce(fake::Call::kSetString, EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(HiiNewStringAllLanguages(kEnginePackage, u"Disk"), kInvalidStringId);
}

TEST_F(Strings, GlyphsAreMeasuredOnce) {
  EXPECT_EQ(StrDisplayWidth(u"Ab是\t"), 5 * kDisplayWidthPerColumn);
  // From here on no glyph can be fetched, so the widths of A and b have to come from the first
  // measurement.
  fake::FailAlways(fake::Call::kGetGlyph, EFI_DEVICE_ERROR);
  EXPECT_EQ(StrDisplayWidth(u"bA?b"), 2 * kDisplayWidthPerColumn);
  EXPECT_EQ(fake::PoolBlockCount(), 0u);
}

TEST_F(Strings, ABitmapIsAsLargeAsItsText) {
  constexpr EFI_GRAPHICS_OUTPUT_BLT_PIXEL kRed = {0, 0, 0xFF, 0};
  TextBitmap bitmap;
  ASSERT_EQ(HiiStringToBitmap(u"Ab", kRed, {}, bitmap), EFI_SUCCESS);
  EXPECT_EQ(bitmap.pixels.size(), 16u * 19);
  // Row 10, column 12 lies in the second glyph, which covers columns 8 to 15.
  EXPECT_EQ(bitmap.pixels[10 * bitmap.width + 12], kRed);
  EXPECT_EQ(fake::PoolBlockCount(), 0u);
}

// The font's own image for a caller who brings none is far larger than a line.
TEST_F(Strings, ALineIsDrawnOnceAndALongerTextIsCutAsBefore) {
  TextBitmap line;
  // Only the difference counts, as calls made earlier are included in the total.
  const size_t drawn = fake::CallCount(fake::Call::kStringToImage);
  ASSERT_EQ(HiiStringToBitmap(u"Press DEL to enter setup", {0xFF, 0xFF, 0xFF, 0}, {}, line),
            EFI_SUCCESS);
  EXPECT_EQ(fake::CallCount(fake::Call::kStringToImage) - drawn, 1u);
  EXPECT_EQ(line.width, 24u * EFI_GLYPH_WIDTH);
  EXPECT_EQ(line.pixels.size(), line.width * EFI_GLYPH_HEIGHT);

  // Too long for one row of the strip: the first row, as the font lays it out in its own image.
  TextBitmap cut;
  EFI_IMAGE_OUTPUT* own = nullptr;
  EFI_HII_ROW_INFO* rows = nullptr;
  const std::u16string text(200, u'x');
  auto* font = LocateProtocol<EFI_HII_FONT_PROTOCOL>();
  ASSERT_EQ(font->StringToImage(font, EFI_HII_OUT_FLAG_WRAP, text.c_str(), nullptr, &own, 0, 0,
                                &rows, nullptr, nullptr),
            EFI_SUCCESS);
  // Saved before the rows are freed. The bitmap goes before the image that holds its address, and
  // all three must go for the pool count below to be zero.
  const size_t first_row = rows->LineWidth;
  LibBootServices->FreePool(rows);
  LibBootServices->FreePool(own->Image.Bitmap);
  LibBootServices->FreePool(own);
  ASSERT_EQ(HiiStringToBitmap(text, {0xFF, 0xFF, 0xFF, 0}, {}, cut), EFI_SUCCESS);
  EXPECT_EQ(cut.width, first_row);
  EXPECT_EQ(fake::PoolBlockCount(), 0u);
}

}  // namespace
