// A profile saved to a USB drive: every open, write, flush and rename of the path fails in turn,
// and the page says "saved" only when the whole profile is there under its name.

#include "board/profile/profile_format.h"
#include "gui/setup/dialogs/profile_page.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/setup_service.h"
#include "gui/setup/setup_session.h"
#include "tests/fake/file_system.h"
#include "tests/support/setup_rig.h"
#include "tests/unit/faults/fail_each.h"

namespace {

// The name that setup offers, from the fake clock that holds still.
constexpr std::u16string_view kSavedName = u"\\2106151200.CMO";
constexpr size_t kProfileSize = sizeof(board::ProfileHeader) + sizeof(SetupVariable);

class ProfileFaults : public SetupRig, public testing::WithParamInterface<fake::Call> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSystem());
    stick_ = &fake::AddUsbStick();
    EnterSetup();
    OpenTab(u"Tool");
    Activate(u"User Profile");
    ASSERT_TRUE(GuiIsCurrentScreen(GuiSession().ProfilePageRoot));
  }

  fake::FileSystem* stick_ = nullptr;
};

TEST_P(ProfileFaults, IsSavedOnlyWhenTheWholeProfileIsThere) {
  size_t failures_told = 0;
  FailEachInTurn(
      GetParam(),
      [&] {
        stick_->AddFile(std::u16string(kSavedName), Bytes(10, 7));  // An older profile.
        Press({SCAN_F2});
        Press(keys::kEnter);  // Takes the offered name.
      },
      [&](bool met) {
        const Bytes* saved = stick_->File(kSavedName);
        if (Shows(u"BIOS settings saved")) {
          ASSERT_NE(saved, nullptr);
          EXPECT_EQ(saved->size(), kProfileSize);
          EXPECT_EQ(stick_->File(std::u16string(kSavedName) + u".NEW"), nullptr);
        } else {
          EXPECT_TRUE(met) << "a save that met no failure failed";
          EXPECT_TRUE(Shows(u"VORN User Profile failed to save the profile.") ||
                      Shows(u"not supported"))
              << testing::PrintToString(ShownTexts());
          ++failures_told;
        }
        PressButtonNamed(u"Ok");
        EXPECT_TRUE(GuiIsCurrentScreen(GuiSession().ProfilePageRoot));
      });
  EXPECT_GT(failures_told, 0u);

  // Views closed inside the page are freed once it is left.
  Press(keys::kEscape);
  PressButtonNamed(u"Yes");
  EXPECT_FALSE(GuiIsCurrentScreen(GuiSession().ProfilePageRoot));
}

const std::pair<fake::Call, const char*> kFileCalls[] = {
    {fake::Call::kOpenFile, "Open"},
    {fake::Call::kWriteFile, "Write"},
    {fake::Call::kFlushFile, "Flush"},
    {fake::Call::kSetFileInfo, "Rename"},
};

INSTANTIATE_TEST_SUITE_P(EachFileCall, ProfileFaults,
                         testing::Values(kFileCalls[0].first, kFileCalls[1].first,
                                         kFileCalls[2].first, kFileCalls[3].first),
                         [](const testing::TestParamInfo<fake::Call>& info) {
                           return std::string(kFileCalls[info.index].second);
                         });

}  // namespace
