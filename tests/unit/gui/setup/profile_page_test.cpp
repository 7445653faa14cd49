// User profiles: the board's Tool tab opens the page, which saves the settings to a USB drive
// and loads them back.

#include "gui/setup/dialogs/profile_page.h"
#include "board/profile/profile_format.h"
#include "gui/setup/dialogs/profile_files.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/setup_service.h"
#include "gui/setup/setup_session.h"
#include "tests/support/setup_rig.h"

namespace {

using testing::Contains;

// Setup offers a name made of the date and time, which the fake clock holds still.
constexpr std::u16string_view kSavedName = u"\\2106151200.CMO";

class ProfilePageTest : public SetupRig {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSystem());
    stick_ = &fake::AddUsbStick();
  }
  void OpenPage() {
    EnterSetup();
    OpenTab(u"Tool");
    Activate(u"User Profile");
    ASSERT_TRUE(GuiIsCurrentScreen(GuiSession().ProfilePageRoot));
  }
  // F2 asks for a name and offers one; Enter takes the offered one.
  void SaveUnderOfferedName() {
    Press({SCAN_F2});
    Press(keys::kEnter);
  }
  void LoadFile(Text row_end) {
    ClickText(row_end);
    PressButtonNamed(u"Yes");
  }
  void Leave() {
    Press(keys::kEscape);
    EXPECT_TRUE(Shows(u"Do you want to exit VORN User Profile?"));
    PressButtonNamed(u"Yes");
    EXPECT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot));
  }
  static SetupVariable& Cached() { return *GuiCachedVariable<SetupVariable>(); }

  fake::FileSystem* stick_ = nullptr;
};

TEST_F(ProfilePageTest, ASavedProfileBringsBackTheSettings) {
  OpenPage();
  SaveScreenshot("user_profile");
  Cached().fast_boot = 1;
  SaveUnderOfferedName();
  EXPECT_TRUE(Shows(u"BIOS settings saved successfully!"));
  PressButtonNamed(u"Ok");
  const Bytes* saved = stick_->File(kSavedName);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->size(), sizeof(board::ProfileHeader) + sizeof(SetupVariable));
  EXPECT_EQ(stick_->File(std::u16string(kSavedName) + u".NEW"), nullptr);

  Cached().fast_boot = 0;
  LoadFile(kSavedName.substr(1));
  EXPECT_TRUE(Shows(u"BIOS settings loaded successfully!"));
  PressButtonNamed(u"Ok");
  EXPECT_EQ(Cached().fast_boot, 1);

  Leave();
}

// The page takes its own keys: F2 is its save, and the other function keys do nothing here.
TEST_F(ProfilePageTest, ThePageKeepsTheHotKeysOfTheScreenBehind) {
  OpenPage();
  for (const uint16_t scan_code : {SCAN_F7, SCAN_F3, SCAN_F5}) Press({scan_code});
  EXPECT_TRUE(GuiIsCurrentScreen(GuiSession().ProfilePageRoot));
  EXPECT_FALSE(Shows(u"Load Optimized Defaults?"));
  Leave();
}

TEST_F(ProfilePageTest, ADamagedProfileChangesNothingAndSaysWhy) {
  stick_->AddFile(u"\\BAD.CMO", Bytes(100, 0x5A));
  OpenPage();
  const SetupVariable before = Cached();
  LoadFile(u"BAD.CMO");
  EXPECT_TRUE(Shows(u"(File has been damaged)"));
  SaveScreenshot("user_profile_damaged");
  PressButtonNamed(u"Ok");
  EXPECT_EQ(std::memcmp(&before, &Cached(), sizeof before), 0);
  EXPECT_TRUE(GuiIsCurrentScreen(GuiSession().ProfilePageRoot));
  Leave();
}

TEST_F(ProfilePageTest, AFailedSaveKeepsTheOldProfile) {
  const Bytes old(300, 7);
  stick_->AddFile(kSavedName, old);
  stick_->capacity = 400;  // Room for the old profile, not for a second one beside it.
  OpenPage();
  SaveUnderOfferedName();
  EXPECT_TRUE(Shows(u"VORN User Profile failed to save the profile."));
  PressButtonNamed(u"Ok");
  EXPECT_EQ(*stick_->File(kSavedName), old);
  Leave();
}

// The page's buttons do what F2 and Ctrl+F2 do; the band leaves the top bar whole.
TEST_F(ProfilePageTest, AMouseAloneSavesBothKindsOfFileAndLeaves) {
  constexpr int32_t kBelowTopBar = 78;  // Advanced Mode's top bar and its accent line end here.
  OpenPage();
  for (const CView* label : ShownLabels()) EXPECT_GE(label->GetScreenY(), kBelowTopBar);
  ClickText(u"Save (F2)");
  ClickText(u"Ok");
  EXPECT_TRUE(Shows(u"BIOS settings saved successfully!"));
  ClickText(u"Ok");
  EXPECT_NE(stick_->File(kSavedName), nullptr);

  ClickText(u"Save as Text");
  ClickText(u"Ok");
  ClickText(u"Ok");
  EXPECT_NE(stick_->File(u"\\2106151200_setting.txt"), nullptr);
  EXPECT_TRUE(Shows(u"2106151200.CMO")) << "the file list shows the new files";

  ClickText(u"Exit");
  ClickText(u"Yes");
  EXPECT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot));
}

TEST_F(ProfilePageTest, CtrlF2WritesTheSettingsAfterOneByteOrderMark) {
  OpenPage();
  Press({.scan_code = SCAN_F2, .shift_state = EFI_LEFT_CONTROL_PRESSED});
  EXPECT_TRUE(Shows(u"Save the current BIOS setting as a new file to the USB drive?"));
  Press(keys::kEnter);
  EXPECT_TRUE(Shows(u"BIOS settings saved successfully!"));
  PressButtonNamed(u"Ok");
  const Bytes* saved = stick_->File(u"\\2106151200_setting.txt");
  ASSERT_NE(saved, nullptr);
  ASSERT_GE(saved->size(), 6u);
  EXPECT_THAT(Bytes(saved->begin(), saved->begin() + 6),
              testing::ElementsAre(0xFF, 0xFE, '[', 0, '2', 0));
  Leave();
}

// Closing the name box without "Ok" or Enter writes nothing, though it offered a name.
TEST_F(ProfilePageTest, ANameBoxClosedWithoutCommitSavesNothing) {
  struct Case {
    const char* what;
    bool settings_text;
    std::u16string_view typed;
    bool by_button;
  };
  const Case cases[] = {
      {"Esc in the profile's box", false, u"", false},
      {"Esc after typing", false, u"x", false},
      {"Cancel", false, u"", true},
      {"Esc in the settings text's box", true, u"", false},
      {"Cancel in the settings text's box", true, u"y", true},
  };
  OpenPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Press({.scan_code = SCAN_F2,
           .shift_state = c.settings_text ? EFI_LEFT_CONTROL_PRESSED : uint32_t{0}});
    ASSERT_TRUE(Shows(c.settings_text
                          ? u"Save the current BIOS setting as a new file to the USB drive?"
                          : u"Save as a new file to the USB drive?"));
    Type(c.typed);
    c.by_button ? ClickText(u"Cancel") : Press(keys::kEscape);
    EXPECT_FALSE(Shows(u"BIOS settings saved successfully!"));
    EXPECT_FALSE(Shows(u"Do you want to exit VORN User Profile?"));
    EXPECT_TRUE(GuiIsCurrentScreen(GuiSession().ProfilePageRoot));
    EXPECT_THAT(stick_->nodes, testing::SizeIs(1)) << "the root directory alone";
  }
  Leave();
}

TEST(ProfileFiles, ATypedNameStaysInTheFolder) {
  for (const std::u16string_view name : {u"a\\b", u"..\\x", u"fs1:x", u"a/b", u"a\tb", u""}) {
    EXPECT_FALSE(ProfileNameIsPlain(name)) << std::string(name.begin(), name.end());
  }
  EXPECT_TRUE(ProfileNameIsPlain(u"Overclock 1.2"));
}

}  // namespace
