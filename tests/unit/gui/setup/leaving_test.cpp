// Saving, discarding, loading defaults, booting and leaving.

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_options.h"
#include "engine/core/engine_state.h"
#include "engine/core/post/post_services.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/boot_menu_popup.h"
#include "gui/setup/screens/confirm_box.h"
#include "platform/uefi/load_option.h"
#include "strings/setup_dialogs.h"
#include "tests/support/setup_rig.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Boots, saves and discards against fake boot options, and judges each way out of setup by what
// was stored, whether a reset was asked for and which options ran. Tests first write their options
// with AddBootOption, then start the driver and enter setup or the boot menu. An option's image
// leaves its number in booted_, so that list tells which entries were really launched, whatever
// the screen shows.
class LeavingTest : public SetupRig {
 protected:
  LeavingTest() { fake::PowerOn(); }

  // Writes one BootXXXX variable and then the whole BootOrder again, so the order follows the
  // calls: after options 1 and 2 it is {1, 2}. The number also goes into the device path (1 gives
  // 11), which keeps the images apart. A failing ASSERT here ends only this helper, not the test
  // that called it.
  void AddBootOption(uint16_t number, const std::u16string& name, EFI_STATUS result,
                     uint32_t attributes = LOAD_OPTION_ACTIVE) {
    const Bytes path = fake::PciPath(static_cast<uint8_t>(number + 10));
    // The image writes into the fixture through `this`, so it may run only while the fixture
    // lives.
    fake::AddImage(path, [this, number, result](EFI_HANDLE) {
      booted_.push_back(number);
      // A booted image changes the display modes, as a real loader may.
      // BootOverrideComesBackToTheSameScreen needs this to see that setup gets its 1024 pixel wide
      // screen back.
      fake::Display().SetModes({{640, 480}, {1024, 768}});
      return result;
    });
    const LoadOption option = {attributes, name, path, {}};
    order_.push_back(number);
    ASSERT_EQ(WriteVariable(LoadOptionName(u"Boot", number).c_str(), kGlobalVariableGuid,
                            kNonVolatileRuntime, SerializeLoadOption(option)),
              EFI_SUCCESS);
    ASSERT_EQ(WriteOptionOrder(kBootOrderName, order_), EFI_SUCCESS);
  }

  void StartWithTwoSystems() {
    AddBootOption(1, u"First system", EFI_SUCCESS);
    AddBootOption(2, u"Second system", EFI_LOAD_ERROR);
    InstallBoard();
    ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  }

  // Leaves an edit that is shown but not yet stored: fast_boot remains 0 in the variable until a
  // save succeeds.
  void EnterAndEnableFastBoot() {
    StartWithTwoSystems();
    EnterSetup();
    OpenTab(u"Boot");
    Choose(u"Fast Boot", u"Enabled");
  }

  // Ends on the Exit tab or wherever the action leads, so a value of the Boot page must be read
  // through FastBoot(), which opens that tab again.
  void Confirm(Text exit_item) {
    OpenTab(u"Exit");
    Activate(exit_item);
    PressButtonNamed(u"Ok");
  }

  // Gives the value that the form shows, saved or not; Stored<SetupVariable>() gives the one in
  // the variable.
  std::u16string FastBoot() {
    OpenTab(u"Boot");
    return ValueOf(u"Fast Boot");
  }

  std::vector<uint16_t> order_;
  // Option numbers in the order of their launches; an option launched twice is listed twice.
  std::vector<uint16_t> booted_;
};

TEST_F(LeavingTest, SaveAndExitStoresAndResets) {
  EnterAndEnableFastBoot();
  Confirm(u"Save Changes & Exit");
  EXPECT_EQ(Stored<SetupVariable>().fast_boot, 1);
  EXPECT_THAT(fake::Resets(), ElementsAre(EfiResetCold));
}

TEST_F(LeavingTest, ExitWithoutSavingGoesOnToBoot) {
  EnterAndEnableFastBoot();
  Confirm(u"Discard Changes & Exit");
  EXPECT_EQ(Stored<SetupVariable>().fast_boot, 0);
  EXPECT_FALSE(HasReset());
  EXPECT_THAT(booted_, Contains(1));
}

// "Save Changes" stores without resetting, but the reset stays due. The later discard must then
// reset, where the same discard without an earlier save goes on to boot.
TEST_F(LeavingTest, ResetOwedToAnEarlierSaveSurvivesTheDiscard) {
  EnterAndEnableFastBoot();
  Confirm(u"Save Changes");
  EXPECT_FALSE(HasReset());
  Confirm(u"Discard Changes & Exit");
  EXPECT_TRUE(HasReset());
}

// The protected variable makes the write fail. After the message is closed the edit must still be
// in the form, and no reset may be left pending, or a later discard would reset for a save that
// never happened.
TEST_F(LeavingTest, FailedSaveKeepsSetupOpenWithTheEdits) {
  EnterAndEnableFastBoot();
  fake::ProtectVariable(SetupVariable::kName, SetupVariable::kGuid);
  Confirm(u"Save Changes & Exit");
  EXPECT_TRUE(Shows(u"could not be saved"));
  Press(keys::kEnter);
  EXPECT_FALSE(HasReset());
  EXPECT_FALSE(EngineVarCache().KeepResetFlag);
  EXPECT_EQ(FastBoot(), u"Enabled");
}

// Enabling both CSM and Secure Boot is refused as a pair. The refusal holds for the whole save, so
// the unrelated Fast Boot edit is not stored either.
TEST_F(LeavingTest, RefusedSaveGivesTheFormsReason) {
  EnterAndEnableFastBoot();
  Activate(u"Compatibility Support");
  Choose(u"Launch CSM", u"Enabled");
  // Goes back up from the CSM page, since the Secure Boot entry is on the page above.
  Press(keys::kEscape);
  Activate(u"Secure Boot");
  Choose(u"Secure Boot", u"Enabled");
  Confirm(u"Save Changes & Exit");
  EXPECT_TRUE(Shows(u"Secure Boot cannot be enabled"));
  Press(keys::kEnter);
  EXPECT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot));
  EXPECT_EQ(Stored<SetupVariable>().fast_boot, 0);
}

TEST_F(LeavingTest, PreviousValuesDefaultsAndUserDefaults) {
  EnterAndEnableFastBoot();
  Confirm(u"Save as User Defaults");
  Press({SCAN_F2});
  PressButtonNamed(u"Cancel");
  EXPECT_EQ(FastBoot(), u"Enabled");

  // The row that has the focus goes with the edit.
  GoTo(u"Fast Boot USB Support");
  // F2 brings back the last saved values: Fast Boot was never saved as Enabled, only kept as a
  // user default, so it returns to Disabled.
  Press({SCAN_F2});
  Press(keys::kEnter);
  EXPECT_EQ(ValueOf(u"Fast Boot"), u"Disabled");
  EXPECT_EQ(PageTitle(), u"Boot");
  // With the focused row gone, the focus must land on a row that can still be used.
  EXPECT_EQ(FocusedNode()->item.state, ItemState::kNormal);

  Confirm(u"Restore User Defaults");
  EXPECT_EQ(FastBoot(), u"Enabled");
  // Once Enabled is stored, the Disabled that follows F5 can only come from the defaults and not
  // from the last saved values.
  Confirm(u"Save Changes");
  Press({SCAN_F5});
  Press(keys::kEnter);
  EXPECT_EQ(FastBoot(), u"Disabled");
}

TEST_F(LeavingTest, BootOptionsAreReorderedAndDeleted) {
  StartWithTwoSystems();
  EnterSetup();
  OpenTab(u"Boot");
  // Choosing the second system for the first place swaps the two, so that no system is listed
  // twice.
  Choose(u"Boot Option #1", u"Second system");
  EXPECT_EQ(ValueOf(u"Boot Option #2"), u"First system");

  Activate(u"Delete Boot Option");
  // The page that opens has a question of the same name as the entry that led to it. After a
  // deletion the question returns to its prompt, ready for another.
  Choose(u"Delete Boot Option", u"First system");
  EXPECT_EQ(ValueOf(u"Delete Boot Option"), u"Select one to delete");
  Press(keys::kEscape);
  EXPECT_THAT(Prompts(), Not(Contains(u"First system")));
  EXPECT_THAT(FocusedTexts(), Contains(u"Delete Boot Option"));

  Confirm(u"Save Changes");
  EXPECT_EQ(ReadOptionOrder(kBootOrderName).at(0), 2);
  EXPECT_FALSE(ReadVariable(u"Boot0001", kGlobalVariableGuid));
}

TEST_F(LeavingTest, BootOverrideComesBackToTheSameScreen) {
  StartWithTwoSystems();
  EnterSetup();
  OpenTab(u"Boot");
  GoTo(u"First system");
  const kit::Color logo = ColorAt({29, 24});
  Press(keys::kEnter);
  EXPECT_THAT(booted_, ElementsAre(1));
  // The image has replaced the display modes by now; the same pixel of the logo must have its old
  // color after the screen is drawn again.
  ASSERT_EQ(fake::Display().Width(), 1024u);
  EXPECT_EQ(ColorAt({29, 24}), logo);

  // This image returns EFI_LOAD_ERROR, and setup answers with a message, unlike after the first
  // one, which succeeded.
  Activate(u"Second system");
  EXPECT_TRUE(Shows(u"The Secure Boot is enabled"));
}

// An unsaved edit blocks the direct boot: the question comes first and no image has run.
TEST_F(LeavingTest, BootOverrideAfterAChangeAsksForTheResetInstead) {
  EnterAndEnableFastBoot();
  Activate(u"First system");
  EXPECT_TRUE(Shows(u"Save configuration and reset?"));
  EXPECT_THAT(booted_, testing::IsEmpty());
}

TEST_F(LeavingTest, PendingBootOrderIsWrittenWithoutItsDisabledPositions) {
  StartWithTwoSystems();
  EnterSetup();
  // The marker stands for a position set to disabled. It must not reach BootOrder, so {2, marker,
  // 1} is written as {2, 1}.
  GuiScreens().GuiPendingBootOrder = {2, EngineBootManager().BootDisabledMarker, 1};
  GuiConfirm({Str::kSaveAndExitTitle, Str::kSaveAndExitQuestion}, ConfirmAction::kWriteBootOrder);
  Press(keys::kEnter);
  EXPECT_THAT(ReadOptionOrder(kBootOrderName), ElementsAre(2, 1));
}

class BootMenuTest : public LeavingTest {
 protected:
  void SetUp() override {
    StartWithTwoSystems();
    // The key is pressed before the hand-off runs, so that it is already waiting when the hand-off
    // looks for it.
    fake::Keyboard().Press(SCAN_F8);
    Launch([] { PostHandOff(); });
    ASSERT_TRUE(Shows(u"Please select boot device:"));
  }
};

// Only the first launch counts here, because the second system fails to load and others may be
// tried after it.
TEST_F(BootMenuTest, BootsTheChosenEntryFirst) {
  ClickText(u"Second system");
  EXPECT_EQ(booted_.at(0), 2);
}

TEST_F(BootMenuTest, EscapeBootsTheDefault) {
  Press(keys::kEscape);
  EXPECT_EQ(booted_.at(0), 1);
}

// The order of BootOrder, which is not that in which the options were made.
class ReorderedBootMenuTest : public LeavingTest {
 protected:
  void SetUp() override {
    AddBootOption(1, u"First system", EFI_LOAD_ERROR);
    AddBootOption(2, u"Second system", EFI_LOAD_ERROR);
    AddBootOption(3, u"Third system", EFI_LOAD_ERROR);
    // Position and number now disagree: "First system" is the second row, while the second option
    // made is number 2. A menu that took the row for the number would boot the wrong device.
    order_ = {3, 1, 2};
    ASSERT_EQ(WriteOptionOrder(kBootOrderName, order_), EFI_SUCCESS);
    InstallBoard();
    ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  }
};

TEST_F(ReorderedBootMenuTest, EachRowOfThePostMenuBootsTheDeviceThatItNames) {
  fake::Keyboard().Press(SCAN_F8);
  Launch([] { PostHandOff(); });
  ASSERT_TRUE(Shows(u"Please select boot device:"));
  ClickText(u"First system");
  ASSERT_FALSE(booted_.empty());
  EXPECT_EQ(booted_.front(), 1);
}

TEST_F(ReorderedBootMenuTest, TheDashboardMenuListsInBootOrderAndComesBack) {
  EnterSetup();
  BootMenuOpen();
  ASSERT_TRUE(Shows(u"Boot Menu"));
  Advance(200, 50);
  SaveScreenshot("boot_menu_popup");
  for (const Text name : {u"Third system", u"First system", u"Second system"}) {
    EXPECT_TRUE(Shows(name)) << testing::PrintToString(std::u16string(name));
  }
  ClickText(u"Second system");
  // The chosen image fails, yet no other option is tried: this menu returns to setup with a single
  // launch.
  EXPECT_THAT(booted_, ElementsAre(2));
  EXPECT_TRUE(Shows(u"Search on FAQ"));
  EXPECT_FALSE(Shows(u"Boot Menu"));
}

// The dashboard's menu leaves the disabled entries out, and each row boots the entry it names.
TEST_F(LeavingTest, DashboardMenuLeavesTheDisabledEntriesOut) {
  // Attributes of 0 lack LOAD_OPTION_ACTIVE, so options 1 and 3 are disabled. The two rows left
  // belong to options 2 and 4, which shows that a row keeps its own number after the others are
  // dropped.
  AddBootOption(1, u"First system", EFI_LOAD_ERROR, 0);
  AddBootOption(2, u"Second system", EFI_LOAD_ERROR);
  AddBootOption(3, u"Third system", EFI_LOAD_ERROR, 0);
  AddBootOption(4, u"Fourth system", EFI_LOAD_ERROR);
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  EnterSetup();
  for (const auto& [name, number] : {std::pair{u"Second system", 2}, {u"Fourth system", 4}}) {
    // Booting closes the menu, so each round opens it anew; back() is then the launch of this
    // round.
    BootMenuOpen();
    ASSERT_TRUE(Shows(u"Boot Menu"));
    EXPECT_FALSE(Shows(u"First system"));
    EXPECT_FALSE(Shows(u"Third system"));
    ClickText(name);
    ASSERT_FALSE(booted_.empty());
    EXPECT_EQ(booted_.back(), number);
  }
}

TEST_F(BootMenuTest, LeadsIntoSetup) {
  ClickText(u"Enter Setup");
  EXPECT_TRUE(Shows(u"Search on FAQ"));
  EXPECT_THAT(booted_, testing::IsEmpty());
}

}  // namespace
