#include "gui/setup/board/save_summary.h"

#include "gui/setup/board/change_log.h"
#include "gui/setup/board/settings_text.h"
#include "gui/setup/screen_stack.h"
#include "platform/uefi/ifr.h"
#include "platform/uefi/load_option.h"
#include "tests/support/setup_rig.h"

namespace {

using namespace std::literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

constexpr Key kF10{SCAN_F10};
constexpr std::u16string_view kNoChanges = u"You have not made any changes to the BIOS settings.";
constexpr std::u16string_view kFastBootOn = u"Fast Boot [Disabled]->[Enabled]";

MATCHER(IsTimeStamp, "") { return arg.starts_with(u"[2021/06/15 12:") && arg.size() == 21; }

class SaveSummary : public SetupRig {
 protected:
  void SetFastBoot(Text option) {
    OpenTab(u"Boot");
    Choose(u"Fast Boot", option);
  }

  static void StoreLog(ByteView log) {
    ASSERT_EQ(WriteVariable(kBiosEventLogName, kBiosEventLogGuid, kNonVolatileRuntime, log),
              EFI_SUCCESS);
  }
};

TEST_F(SaveSummary, ListsEachKindOfChangeThenSavesLogsAndResets) {
  EnterSetup();
  OpenTab(u"Main");
  Enter(u"Asset Tag", u"Lab 7");
  OpenTab(u"Advanced");
  Activate(u"CPU Configuration");
  GoTo(u"Thermal Limit Offset");
  Type(u"--");
  SetFastBoot(u"Enabled");
  Activate(u"Fast Boot Starts All Drives");
  const std::vector<std::u16string> changes = {
      u"Asset Tag [Desktop]->[Lab 7]", u"Thermal Limit Offset [0]->[-2]",
      std::u16string(kFastBootOn), u"Fast Boot Starts All Drives [Disabled]->[Enabled]"};

  Press(kF10);
  SaveScreenshot("save_summary");
  EXPECT_THAT(ShownTexts(), IsSupersetOf(changes));
  Press(keys::kEnter);

  EXPECT_TRUE(HasReset());
  EXPECT_EQ(Stored<SetupVariable>().cpu_thermal_offset, -2);
  std::vector<std::u16string> log = ChangeLogRead();
  ASSERT_THAT(log.at(0), IsTimeStamp());
  log.erase(log.begin());
  EXPECT_THAT(log, testing::UnorderedElementsAreArray(changes));
}

// A position of the boot order is a question like any other, and so is a disabled option.
TEST_F(SaveSummary, ListsAndLogsBootOrderEditsAndDisabledOptions) {
  fake::PowerOn();
  const std::u16string_view names[] = {u"First system", u"Second system"};
  for (const uint16_t number : {1, 2}) {
    const Bytes path = fake::PciPath(static_cast<uint8_t>(number + 10));
    fake::AddImage(path);
    const LoadOption option = {LOAD_OPTION_ACTIVE, std::u16string(names[number - 1]), path, {}};
    ASSERT_EQ(WriteVariable(LoadOptionName(u"Boot", number).c_str(), kGlobalVariableGuid,
                            kNonVolatileRuntime, SerializeLoadOption(option)),
              EFI_SUCCESS);
  }
  ASSERT_EQ(WriteOptionOrder(kBootOrderName, std::vector<uint16_t>{1, 2}), EFI_SUCCESS);
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  EnterSetup();
  OpenTab(u"Boot");
  Choose(u"Boot Option #1", u"Second system");
  Choose(u"Boot Option #2", u"Disabled");
  const std::vector<std::u16string> changes = {u"Boot Option #1 [First system]->[Second system]",
                                               u"Boot Option #2 [Second system]->[Disabled]"};

  Press(kF10);
  SaveScreenshot("save_summary_boot_order");
  EXPECT_FALSE(Shows(kNoChanges));
  EXPECT_THAT(ShownTexts(), IsSupersetOf(changes));
  Press(keys::kEnter);

  EXPECT_TRUE(HasReset());
  EXPECT_THAT(ReadOptionOrder(kBootOrderName), ElementsAre(2, 1));
  EXPECT_THAT(ChangeLogRead(), ElementsAre(IsTimeStamp(), changes[0], changes[1]));
}

TEST_F(SaveSummary, EverySummaryWithChangesAddsAGroup) {
  EnterSetup();
  Press(kF10);
  EXPECT_TRUE(Shows(kNoChanges));
  ClickText(u"Cancel");
  SetFastBoot(u"Enabled");
  Press(kF10);
  Press(keys::kEscape);
  Press(kF10);
  ClickText(u"Ok");
  EXPECT_THAT(ChangeLogRead(), ElementsAre(IsTimeStamp(), kFastBootOn, IsTimeStamp(), kFastBootOn));
}

TEST_F(SaveSummary, ChangesTakenBackOrHiddenLeaveTheOldLog) {
  EnterSetup();
  StoreLog(AsBytes(u"earlier\0"sv));
  SetFastBoot(u"Enabled");
  Choose(u"Fast Boot USB Support", u"Full");
  Choose(u"Fast Boot", u"Disabled");
  Press(kF10);
  EXPECT_TRUE(Shows(kNoChanges));
  ClickText(u"Ok");
  EXPECT_TRUE(HasReset());
  EXPECT_THAT(ChangeLogRead(), ElementsAre(u"earlier"));
}

TEST_F(SaveSummary, AFailedSaveKeepsTheEditsAndLogsNothing) {
  EnterSetup();
  SetFastBoot(u"Enabled");
  Press(kF10);
  fake::FailAlways(fake::Call::kSetVariable, EFI_DEVICE_ERROR);
  ClickText(u"Ok");
  EXPECT_TRUE(Shows(u"could not be saved"));
  fake::Heal(fake::Call::kSetVariable);
  ClickText(u"Ok");
  EXPECT_FALSE(HasReset());
  EXPECT_EQ(ValueOf(u"Fast Boot"), u"Enabled");
  EXPECT_THAT(ChangeLogRead(), IsEmpty());

  Press(kF10);
  ClickText(u"Ok");
  EXPECT_THAT(ChangeLogRead(), ElementsAre(IsTimeStamp(), kFastBootOn));
}

TEST_F(SaveSummary, LastModifiedShowsTheLogAsFarAsItGoes) {
  EnterSetup();
  ClickText(u"Last Modified");
  EXPECT_TRUE(Shows(kNoChanges));
  Press(keys::kEscape);

  std::u16string text = u"[2024/03/07 14:05:09]\0"s;
  for (char16_t letter = u'A'; letter < u'Z'; ++letter) text += letter + u" [0]->[1]\0"s;
  Bytes log = ToBytes(AsBytes(text + u"Cut [0]->[1]!"));
  log.pop_back();
  StoreLog(log);
  ClickText(u"Last Modified");
  SaveScreenshot("last_modified");
  EXPECT_TRUE(Shows(u"[2024/03/07 14:05:09]"));
  Press(keys::kEnd);
  Advance(1000);
  EXPECT_THAT(ShownTexts(), testing::Contains(u"Cut [0]->[1]"));
  PressButtonNamed(u"Cancel");
  EXPECT_TRUE(GuiIsCurrentScreen(GuiScreens().GuiMainScreen));
}

TEST_F(SaveSummary, TheProfileTextHasOneLineForEachVisibleSetting) {
  EnterSetup();
  std::u16string text;
  ASSERT_EQ(ProfileBuildSettingsText(text), EFI_SUCCESS);
  EXPECT_TRUE(text.starts_with(u"\uFEFF[2021/06/15 "));
  EXPECT_TRUE(text.ends_with(u"]\r\n"));
  EXPECT_NE(text.find(u"\r\nFast Boot [Disabled]\r\n"), text.npos);
  for (const Text absent : {u"Fast Boot USB Support"sv, u"Boot Option"sv, u"Password"sv}) {
    EXPECT_EQ(text.find(absent), text.npos);
  }
}

TEST(FormatNumberByBase, GoesByWidthAndSign) {
  const struct {
    Bytes value;
    uint8_t format;
    std::u16string_view text;
  } kCases[] = {
      {{0x1F}, EFI_IFR_DISPLAY_UINT_HEX, u"1f"},
      {{0xFB}, EFI_IFR_DISPLAY_UINT_DEC, u"251"},
      {{0xFB}, EFI_IFR_DISPLAY_INT_DEC, u"-5"},
      {{0xFB, 0}, EFI_IFR_DISPLAY_INT_DEC, u"251"},
      {Bytes(8, 0xFF), EFI_IFR_DISPLAY_UINT_DEC, u"18446744073709551615"},
      {Bytes(8, 0xFF), EFI_IFR_DISPLAY_UINT_HEX, u"ffffffffffffffff"},
  };
  for (const auto& [value, format, text] : kCases) {
    EXPECT_EQ(FormatNumberByBase(value, format), text);
  }
}

}  // namespace
