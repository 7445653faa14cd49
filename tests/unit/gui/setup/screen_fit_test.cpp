// Every screen that a user can reach, in every language of setup: each text inside its box, none
// over another, every character in its font, and a button's text clear of its frame.

#include <string>

#include "engine/forms/forms_engine.h"
#include "gui/setup/pages/engine_pages.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/setup_session.h"
#include "platform/base/text.h"
#include "platform/uefi/variables.h"
#include "tests/support/screen_fit.h"
#include "tests/support/setup_rig.h"

namespace {

constexpr uint32_t kSlideMs = 600;

struct Language {
  const char* code;
  std::u16string_view name;  // As the language button shows it.
};

constexpr Language kLanguages[] = {
    {"en-US", u"English"}, {"fr-FR", u"Français"}, {"zh-cht", u"繁體中文"},
    {"chs", u"简体中文"},  {"ja-JP", u"日本語"},   {"de-DE", u"Deutsch"},
    {"es-ES", u"Español"}, {"ru-RU", u"Русский"},  {"ko-KR", u"한국어"},
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.code; }

class ScreenFitTest : public SetupRig, public testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    const char* code = GetParam().code;
    ASSERT_NO_FATAL_FAILURE(StartSystem());
    ASSERT_EQ(WriteVariable(u"PlatformLang", kGlobalVariableGuid, kNonVolatileRuntime,
                            Bytes(code, code + strlen(code) + 1)),
              EFI_SUCCESS);
  }

  // Looks at what is on the screen now.
  void Look(const std::string& screen) {
    Advance(kSlideMs);
    const std::vector<TextFault> faults = FindTextFaults();
    if (faults.empty()) return;
    report_ += std::string(GetParam().code) + ", " + screen + ":\n" + DescribeTextFaults(faults);
  }

  // A popup that a key opens and Esc closes.
  void LookAtKey(const Key& key, const std::string& screen) {
    Press(key);
    Look(screen);
    Press(keys::kEscape);
    Advance(kSlideMs);
  }

  void LookAtEveryPage() {
    for (PageRecord& page : EngineForms().PageTable) {
      if (!page.IsLive() || page.withdrawn) continue;
      Do([&] { GuiAdvanced().AdvancedModeShowPage(page.page_id); });
      if (GuiAdvanced().AdvancedCurrentPageId != page.page_id) continue;
      Look("page " + Utf8(GuiPageTitle(page)));
    }
  }

  static std::string Utf8(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
      if (c < 0x80) {
        out.push_back(static_cast<char>(c));
      } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      }
    }
    return out;
  }

  std::string report_;
};

TEST_P(ScreenFitTest, EveryScreenFits) {
  ASSERT_NO_FATAL_FAILURE(PowerOnIntoSetup());
  ASSERT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));
  Look("ZO Mode");
  LookAtKey({SCAN_F8}, "ZO Mode, boot menu");
  LookAtKey({SCAN_F5}, "ZO Mode, load defaults");
  LookAtKey({SCAN_F10}, "ZO Mode, save and exit");

  Press({SCAN_F7});
  ASSERT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot));
  LookAtEveryPage();

  LookAtKey({SCAN_F1}, "general help");
  LookAtKey({SCAN_F2}, "previous values");
  LookAtKey({SCAN_F3}, "My Favorite");
  LookAtKey({SCAN_F4}, "lighting");
  LookAtKey({SCAN_F5}, "load defaults");
  LookAtKey({SCAN_F6}, "XiFan");
  LookAtKey({SCAN_F8}, "boot menu");
  LookAtKey({SCAN_F10}, "save and exit");

  Press({SCAN_F9});
  Look("search");
  Type(u"CPU");
  Press(keys::kEnter);
  Look("search results");
  Press(keys::kEscape);
  Advance(kSlideMs);

  ClickText(GetParam().name);
  Look("language");
  Press(keys::kEscape);
  Advance(kSlideMs);

  if (!report_.empty()) ADD_FAILURE() << "texts that do not fit:\n" << report_;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ScreenFitTest, testing::ValuesIn(kLanguages),
                         [](const auto& info) {
                           std::string name = info.param.code;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
