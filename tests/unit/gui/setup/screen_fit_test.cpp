// Every screen that a user can reach, in every language of setup: each text inside its box, none
// over another, every character in its font, and a button's text clear of its frame.

#include <string>

#include "board/forms/board.forms.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/post/post_services.h"
#include "engine/forms/forms_engine.h"
#include "gui/setup/pages/engine_pages.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/screens/front_page.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/screens/zo_mode/zo_mode_nodes.h"
#include "gui/setup/setup_session.h"
#include "platform/base/text.h"
#include "platform/uefi/variables.h"
#include "strings/common.h"
#include "strings/user_profile.h"
#include "strings/zo_flash.h"
#include "tests/fake/file_system.h"
#include "tests/fake/machine.h"
#include "tests/support/screen_fit.h"
#include "tests/support/setup_rig.h"

namespace {

constexpr uint32_t kSlideMs = 600;
constexpr int kMostEscapes = 4;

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
    fake::AddUsbStick();  // For the user profile page and ZO Flash.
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

  // Shows one of the board's pages.
  void ShowForm(uint16_t form_id) {
    for (PageRecord& page : EngineForms().PageTable) {
      if (page.form_id == form_id && page.IsLive()) {
        Do([&] { GuiAdvanced().AdvancedModeShowPage(page.page_id); });
        return Advance(kSlideMs);
      }
    }
    ADD_FAILURE() << "there is no form " << form_id;
  }

  // The prompt of one of the board's questions, in the language on show.
  static std::u16string Prompt(std::u16string_view english) {
    for (const ControlRecord& control : EngineForms().ControlTable) {
      if (!control.handle || control.prompt == 0) continue;
      if (HiiGetStringById(control.handle, control.prompt, "en-US") == english) {
        return HiiText(control.handle, control.prompt);
      }
    }
    ADD_FAILURE() << "no question asks " << Narrow(english);
    return {};
  }

  // Opens what a row of the page on show leads to.
  void Open(std::u16string_view english, const std::string& screen) {
    ASSERT_NO_FATAL_FAILURE(Activate(Prompt(english)));
    Look(screen);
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
  fake::Keyboard().Press(SCAN_DELETE);
  Launch([] { PostHandOff(); });
  ASSERT_NE(GuiScreens().GuiCurrentScreen, nullptr) << "setup did not open";
  ASSERT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));
  Look("ZO Mode");
  LookAtKey({SCAN_F8}, "ZO Mode, boot menu");
  LookAtKey({SCAN_F5}, "ZO Mode, load defaults");
  LookAtKey({SCAN_F10}, "ZO Mode, save and exit");
  Click(GuiItemFindById(ZoModeRoot(), kZoClock)->View());
  Look("date and time");
  Press(keys::kEscape);
  Advance(kSlideMs);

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

  ShowForm(board_forms::Form::kMain);
  Press(keys::kEscape);
  Look("exit without saving");
  Press(keys::kEscape);
  Advance(kSlideMs);

  ShowForm(board_forms::Form::kSecurity);
  Open(u"Set Administrator Password", "password");
  Press(keys::kEscape);
  Advance(kSlideMs);

  ShowForm(board_forms::Form::kTool);
  Open(u"User Profile", "user profile");
  Press({SCAN_F2});
  Look("user profile, file name");
  for (int presses = 0; presses < kMostEscapes && !Shows(EngineText(Str::kProfileExitQuestion));
       ++presses) {
    Press(keys::kEscape);
    Advance(kSlideMs);
  }
  Look("user profile, leave");
  ASSERT_NO_FATAL_FAILURE(PressButtonNamed(EngineText(Str::kYes)));
  Advance(kSlideMs);
  ASSERT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot));

  ShowForm(board_forms::Form::kTool);
  Open(u"ZO Flash", "ZO Flash, method");
  ASSERT_NO_FATAL_FAILURE(PressButtonNamed(EngineText(Str::kZoFlashViaInternet)));
  ASSERT_NO_FATAL_FAILURE(PressButtonNamed(EngineText(Str::kZoFlashNext)));
  Look("ZO Flash, internet");
  // The tool's own screen, which the method popup and the internet page lie over and which is in
  // front on its own only once they are closed: its internet button says whether the link is up.
  ASSERT_NO_FATAL_FAILURE(PressButtonNamed(EngineText(Str::kZoFlashCancel)));
  Look("ZO Flash");
  Press(keys::kEscape);
  Look("ZO Flash, leave");
  ASSERT_NO_FATAL_FAILURE(PressButtonNamed(EngineText(Str::kYes)));
  Advance(kSlideMs);

  // The front page and its boot screens, which another driver's call of the browser shows.
  for (const auto& [screen, name] : {std::pair{&FrontPage::FrontPageRoot, "front page"},
                                     std::pair{&FrontPage::BootOrderRoot, "boot order"},
                                     std::pair{&FrontPage::BbsMenuRoot, "BBS menu"}}) {
    Do([screen] { GuiItemTreeShow(GuiFrontPage().*screen); });
    Look(name);
  }

  if (!report_.empty()) ADD_FAILURE() << "texts that do not fit:\n" << report_;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ScreenFitTest, testing::ValuesIn(kLanguages),
                         [](const auto& info) {
                           std::string name = info.param.code;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
