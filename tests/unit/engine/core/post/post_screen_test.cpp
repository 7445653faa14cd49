#include "engine/core/post/post_screen.h"

#include "engine/core/hii/hii_strings.h"
#include "engine/core/post/action_code.h"
#include "engine/core/post/language_list.h"
#include "engine/core/post/post_services.h"
#include "engine/core/post/post_state.h"
#include "engine/core/post/ui_plugin.h"
#include "engine/core/post/version_line.h"
#include "engine/core/screen/screen_buffer.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/logo_files.h"
#include "platform/vendor/post_platform.h"
#include "tests/fake/faults.h"
#include "tests/support/boot_rig.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kHintGrey = 0x989898;
constexpr uint32_t kSilver = 0xC0C0C0;

using PostScreen = BootRig;

TEST_F(PostScreen, StartsWhenTheLastConsoleArrives) {
  fake::Reboot({.display = false});
  Start();
  EXPECT_FALSE(EnginePost().PostScreenStarted);
  // A display that no device stands behind is not the one to wait for.
  fake::InstallDisplay(/*on_device=*/false);
  EXPECT_FALSE(EnginePost().PostScreenStarted);

  const EFI_HANDLE console_in = LibSystemTable->ConsoleInHandle;
  fake::InstallDisplay();
  EXPECT_EQ(EnginePost().PostState, POST_STATE_LOGO);
  EXPECT_GT(fake::Display().CountPixels(kWhite), 0u);
  EXPECT_GT(fake::Display().CountPixels(kHintGrey), 0u);
  EXPECT_EQ(LibSystemTable->ConsoleInHandle, console_in);
}

TEST_F(PostScreen, TabTradesTheLogoForTheMessagesBelowASmallOne) {
  Start();
  PostPrintMessage(u"Memory test passed");
  const size_t large_logo = fake::Display().CountPixels(kWhite);
  fake::Keyboard().PressChar(CHAR_TAB);
  fake::AdvanceMs(600);

  EXPECT_EQ(PostGetState(), POST_STATE_TEXT);
  EXPECT_EQ(fake::Console().Row(3), u"Memory test passed");
  EXPECT_EQ(fake::Display().CountPixels(kHintGrey), 0u);
  EXPECT_THAT(fake::Display().CountPixels(kWhite),
              testing::AllOf(testing::Gt(0u), testing::Lt(large_logo)));
  EXPECT_EQ(PostLeaveLogoScreen(), EFI_UNSUPPORTED);
}

TEST_F(PostScreen, ADamagedLogoDrawsNothingAndTheBootGoesOn) {
  AddOperatingSystem(1);
  Bytes& logo = InstallBoard().Find(kBootLogoFileGuid)->sections.front().contents;
  logo.resize(logo.size() / 2);
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  EXPECT_EQ(fake::Display().CountPixels(0), fake::Display().pixels.size());
  EXPECT_EQ(fake::Run([] { PostHandOff(); }), fake::Outcome::kHalted);
  EXPECT_THAT(booted_, testing::ElementsAre(1));
}

TEST_F(PostScreen, TheProgressBarFillsStepByStep) {
  Start();
  EXPECT_EQ(PostProgressBarInit(10, 600, 100, 20, /*steps=*/0), EFI_INVALID_PARAMETER);
  EXPECT_EQ(PostProgressBarAdvance(), EFI_UNSUPPORTED);

  ASSERT_EQ(PostProgressBarInit(10, 600, 100, 20, /*steps=*/3), EFI_SUCCESS);
  ASSERT_EQ(PostProgressBarAdvance(), EFI_SUCCESS);
  EXPECT_EQ(fake::Display().Pixel(42, 610), kSilver);
  EXPECT_EQ(fake::Display().Pixel(43, 610), 0u);
  EXPECT_EQ(fake::Display().Pixel(108, 610), kSilver);
  EXPECT_EQ(fake::Display().Pixel(109, 610), 0u);
}

TEST_F(PostScreen, ServicesRefuseWhatTheScreenCannotDo) {
  Start();
  size_t column = 0, row = 0;
  EXPECT_EQ(PostSetCursor(EngineTextScreen().ScreenColumns, 0), EFI_UNSUPPORTED);
  EXPECT_EQ(PostSetCursor(79, 23), EFI_SUCCESS);
  EngineTextScreen().ScreenColumns = 40;
  EXPECT_EQ(PostGetCursor(&column, &row), EFI_SUCCESS);
  EXPECT_EQ(std::pair(column, row), std::pair(size_t{39}, size_t{23}));
  EXPECT_EQ(PostShowSelectionBox(nullptr, 0, 0, nullptr, 0, nullptr), EFI_NOT_READY);

  LibSystemTable->ConOut = nullptr;
  EXPECT_EQ(PostPrintMessage(u"text"), EFI_NOT_READY);
  EXPECT_EQ(PostShowMessageBox(u"title", u"text", MessageBoxType::kOk, nullptr), EFI_NOT_READY);
}

TEST_F(PostScreen, TheVersionComesFromTheBoardOrElseFromTheEngine) {
  std::u16string line = u"%x.%02x.%04x (%04x)";
  EXPECT_EQ(FormatVersionString(line), EFI_NOT_FOUND);
  std::u16string fallback = line;
  FormatBuiltInVersionString(fallback);
  EXPECT_EQ(fallback, u"2.17.1246 (2019)");

  InstallBoard();
  EXPECT_EQ(FormatVersionString(line), EFI_SUCCESS);
  EXPECT_EQ(line, u"2.20.1301 (2026)");
}

TEST_F(PostScreen, AShortBuildRecordIsNotReadPastItsEnd) {
  static BuildInfoProtocol short_record = {
      .reserved = {}, .GetRecord = [](BuildInfoProtocol*, uint32_t, const char** record) {
        *record = "2.20";
        return EFI_SUCCESS;
      }};
  ASSERT_EQ(InstallProtocol(&short_record), EFI_SUCCESS);
  std::u16string line = u"%x.%02x.%04x (%04x)";
  EXPECT_EQ(FormatVersionString(line), EFI_INVALID_PARAMETER);
  EXPECT_EQ(line, u"%x.%02x.%04x (%04x)");
}

TEST_F(PostScreen, TheLanguageListFallsBackToTheCurrentLanguageAndThenToEnglish) {
  const auto codes = [] {
    LanguageBuildList();
    std::string list;
    for (const LanguageRecord& language : EnginePost().LanguageList) list += language.code + " ";
    return list;
  };
  Start();
  EXPECT_EQ(codes(), "en-US fr-FR zh-cht chs ja-JP de-DE es-ES ru-RU ko-KR ");
  EXPECT_EQ(EngineText(LanguageNameId(EnginePost().LanguageList[1])),
            LanguageName(EnginePost().LanguageList[1]));

  DeleteVariable(u"PlatformLangCodes", kGlobalVariableGuid);
  StoreGlobal(u"PlatformLang", AsBytes("de-DE"));
  EXPECT_EQ(codes(), "de-DE ");
  DeleteVariable(u"PlatformLang", kGlobalVariableGuid);
  EXPECT_EQ(codes(), "en-US ");
}

// A boot shows no language's name; the first one asked for brings the others with it, and the
// package's languages are asked for once for all of them.
TEST_F(PostScreen, TheLanguageNamesAreReadTogetherWhenTheFirstIsAskedFor) {
  Start();
  StoreGlobal(u"PlatformLangCodes", AsBytes("de-DE;fr-FR;ja-JP"));
  const size_t languages = fake::CallCount(fake::Call::kGetLanguages);
  const size_t strings = fake::CallCount(fake::Call::kGetString);
  LanguageBuildList();
  EXPECT_EQ(fake::CallCount(fake::Call::kGetString), strings);
  ASSERT_EQ(EnginePost().LanguageList.size(), 3u);

  EXPECT_EQ(LanguageName(EnginePost().LanguageList[1]), u"Français");
  EXPECT_EQ(fake::CallCount(fake::Call::kGetLanguages), languages + 1);
  const size_t read = fake::CallCount(fake::Call::kGetString);
  EXPECT_EQ(LanguageName(EnginePost().LanguageList[0]), u"Deutsch");
  EXPECT_EQ(fake::CallCount(fake::Call::kGetString), read);
}

// A string in every language is a call to the HII database per language, which a boot that shows
// no language never needs.
TEST_F(PostScreen, TheLanguageNamesGoIntoThePackageWhenFirstAskedFor) {
  Start();
  DeleteVariable(u"PlatformLangCodes", kGlobalVariableGuid);
  StoreGlobal(u"PlatformLang", AsBytes("fr-FR"));
  const size_t strings = fake::CallCount(fake::Call::kSetString);
  LanguageBuildList();
  EXPECT_EQ(fake::CallCount(fake::Call::kSetString), strings);

  InstallPlugin();
  ASSERT_EQ(UiPluginConnect(), EFI_SUCCESS);
  ASSERT_EQ(EnginePost().shared_languages.size(), 1u);
  const UiPluginLanguage& shared = EnginePost().shared_languages.front();
  EXPECT_NE(shared.name_id, 0);
  EXPECT_EQ(EngineText(shared.name_id), shared.name);
  EXPECT_EQ(LanguageNameId(EnginePost().LanguageList.front()), shared.name_id);
}

TEST(KeyActions, ModifiersAndCharacterClassesDecide) {
  constexpr uint32_t kShift = EFI_SHIFT_STATE_VALID | EFI_RIGHT_SHIFT_PRESSED;
  constexpr uint32_t kControl = EFI_SHIFT_STATE_VALID | EFI_LEFT_CONTROL_PRESSED;
  const std::pair<ActionKeyData, ActionCode> cases[] = {
      {{SCAN_NULL, CHAR_TAB, EFI_SHIFT_STATE_VALID}, ActionCode::kTab},
      {{SCAN_NULL, CHAR_TAB, kShift}, ActionCode::kShiftTab},
      {{SCAN_NULL, u'k'}, ActionCode::kHelpScrollUp},
      {{SCAN_NULL, u'K'}, ActionCode::kLetter},
      {{SCAN_NULL, u'5'}, ActionCode::kDigit},
      {{SCAN_NULL, u'['}, ActionCode::kNone},
      {{SCAN_UP, CHAR_NULL, kControl}, ActionCode::kNone},
      {{SCAN_F1}, ActionCode::kNone},
  };
  for (const auto& test : cases)
    EXPECT_EQ(MapKeyToAction(test.first), test.second) << &test - cases;
}

TEST(KeyActions, MouseEventsMapByKind) {
  const ActionMouseData click = {.kind = MouseEventKind::kLeftClick};
  const ActionMouseData release = {.kind = MouseEventKind::kLeftRelease};
  EXPECT_EQ(MapMouseToAction(&click), ActionCode::kClick);
  EXPECT_EQ(MapMouseToAction(&release), ActionCode::kRelease);
  EXPECT_EQ(MapMouseToAction(nullptr), ActionCode::kNone);
}

}  // namespace
