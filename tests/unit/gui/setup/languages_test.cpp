// The language and lighting popups of the top bar: a choice applies at once and is kept.

#include "engine/core/hii/language.h"
#include "engine/core/post/language_list.h"
#include "gui/setup/setup_service.h"
#include "platform/vendor/board_variables.h"
#include "tests/support/setup_rig.h"

namespace {

struct LanguageCase {
  const char* code;
  std::u16string_view name;             // As the popup lists it.
  std::u16string_view favorite_button;  // The top bar's My Favorite button in that language.
};

constexpr LanguageCase kLanguages[] = {
    {"en-US", u"English", u"MyFavorite(F3)"}, {"fr-FR", u"Français", u"Favoris(F3)"},
    {"zh-cht", u"繁體中文", u"我的最愛(F3)"}, {"chs", u"简体中文", u"收藏夹(F3)"},
    {"ja-JP", u"日本語", u"お気に入り(F3)"},  {"de-DE", u"Deutsch", u"Favoriten(F3)"},
    {"es-ES", u"Español", u"Favoritos(F3)"},  {"ru-RU", u"Русский", u"Избранное(F3)"},
    {"ko-KR", u"한국어", u"즐겨찾기(F3)"},
};

void PrintTo(const LanguageCase& language, std::ostream* out) { *out << language.code; }

class LanguagePopupTest : public SetupRig, public testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguagePopupTest, ChoiceAppliesAtOnceAndSurvivesAReset) {
  const LanguageCase& language = GetParam();
  EnterSetup();
  ClickText(u"English");  // The button shows the language in use.
  ASSERT_TRUE(Shows(u"한국어"));
  ClickText(language.name);

  EXPECT_EQ(EnginePlatformLang(), language.code);
  EXPECT_TRUE(Shows(language.favorite_button));
  EXPECT_EQ(ReadVariable(u"PlatformLang", kGlobalVariableGuid),
            Bytes(language.code, language.code + strlen(language.code) + 1));
  SaveScreenshot(std::string("advanced_") + language.code);

  // Saving keeps it: the next start reads PlatformLang first.
  Press({SCAN_F10});
  Press(keys::kEnter);
  ASSERT_TRUE(HasReset());
  EXPECT_EQ(ReadVariable(u"PlatformLang", kGlobalVariableGuid),
            Bytes(language.code, language.code + strlen(language.code) + 1));
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguagePopupTest, testing::ValuesIn(kLanguages),
                         [](const auto& info) {
                           std::string name = info.param.code;
                           std::erase(name, '-');
                           return name;
                         });

// The lighting's standby copy follows every choice; the board's other lighting bytes stay.
TEST_F(SetupRig, LightingPopupOfF4SetsBothLightingBytesAndTheSaveKeepsThem) {
  EnterSetup();
  const SetupLedDataVariable before = *GuiCachedVariable<SetupLedDataVariable>();
  for (const auto& [choice, mode] : {std::pair{u"OFF", 0}, std::pair{u"ON", 1}}) {
    Press({SCAN_F4});
    ASSERT_TRUE(Shows(u"OFF") && Shows(u"ON"));
    ClickText(choice);
    const SetupLedDataVariable& cached = *GuiCachedVariable<SetupLedDataVariable>();
    EXPECT_EQ(cached.lighting, mode);
    EXPECT_EQ(cached.standby_lighting, mode);
  }

  Press({SCAN_F10});
  Press(keys::kEnter);
  ASSERT_TRUE(HasReset());
  const auto stored = Stored<SetupLedDataVariable>();
  EXPECT_EQ(stored.lighting, 1);
  EXPECT_EQ(stored.standby_lighting, 1);
  EXPECT_EQ(stored.effect, before.effect);
  EXPECT_EQ(stored.brightness, before.brightness);
}

}  // namespace
