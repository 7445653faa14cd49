// The language and lighting popups of the top bar: a choice applies at once and is kept.

#include "engine/core/hii/language.h"
#include "engine/core/post/language_list.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/setup_service.h"
#include "gui/setup/setup_session.h"
#include "gui/toolkit/displays/picture_item.h"
#include "gui/toolkit/runtime/image_cache.h"
#include "pictures.h"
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

// The drawing of a picture that the cache hands out while `language` is shown.
const kit::Bitmap* Drawing(uint16_t picture, const std::string& language) {
  const std::string shown = std::exchange(EnginePlatformLang(), language);
  const kit::Bitmap* drawing =
      CImageCache::Instance().GetByResourceId(kGuiImagePackageGuid, picture);
  EnginePlatformLang() = shown;
  return drawing;
}

// Whether the words of a drawing end before its right edge, so that none were cut off there.
bool EndsBeforeItsEdge(const kit::Bitmap& drawing) {
  constexpr int kClearColumns = 4;
  for (int y = 0; y < drawing.Height(); ++y) {
    for (int x = drawing.Width() - kClearColumns; x < drawing.Width(); ++x) {
      if (kit::AlphaOf(drawing.At(x, y)) != 0) return false;
    }
  }
  return true;
}

// What the picture node of `screen` that shows `picture` has on its view.
const kit::Bitmap* Shown(GuiItemNode* screen, uint16_t picture) {
  const kit::Bitmap* shown = nullptr;
  GuiItemTreeWalk(*screen, [&](const GuiItemNode& node) {
    const bool shows = std::ranges::any_of(node.layout, [&](const LayoutProperty& property) {
      return property.Id() == Prop::kPicture && property.AsImageId() == picture;
    });
    if (!shows || node.type != Widget::kPicture || !node.GetControl()) return;
    shown = node.GetControl<CPictureItem>()->GetPictureView()->GetImage();
  });
  return shown;
}

class LanguagePopupTest : public SetupRig, public testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguagePopupTest, ChoiceAppliesAtOnceAndSurvivesAReset) {
  const LanguageCase& language = GetParam();
  EnterSetup();
  ClickText(u"English");  // The button shows the language in use.
  ASSERT_TRUE(Shows(u"한국어"));
  ClickText(language.name);

  EXPECT_EQ(EnginePlatformLang(), language.code);
  EXPECT_TRUE(Shows(language.favorite_button));
  // The title bar names the mode in the language chosen, in both modes.
  const kit::Bitmap* advanced_title = Drawing(Pic::kAdvancedTitle, language.code);
  ASSERT_NE(advanced_title, nullptr);
  EXPECT_EQ(Shown(GuiAdvanced().AdvancedRoot, Pic::kAdvancedTitle), advanced_title);
  Press({SCAN_F7});
  const kit::Bitmap* zo_title = Drawing(Pic::kZoTitle, language.code);
  ASSERT_NE(zo_title, nullptr);
  EXPECT_EQ(Shown(ZoModeRoot(), Pic::kZoTitle), zo_title);
  EXPECT_TRUE(EndsBeforeItsEdge(*advanced_title));
  EXPECT_TRUE(EndsBeforeItsEdge(*zo_title));
  if (std::string_view(language.code) != "en-US") {
    EXPECT_NE(advanced_title, Drawing(Pic::kAdvancedTitle, "en-US"));
    EXPECT_NE(zo_title, Drawing(Pic::kZoTitle, "en-US"));
  }
  Press({SCAN_F7});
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
