#include "board/settings.h"
#include "engine/core/boot/launch.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/post/boot_flow.h"
#include "engine/core/post/post_keys.h"
#include "engine/core/post/post_services.h"
#include "engine/core/post/post_state.h"
#include "engine/core/setup_data/setup_data.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"
#include "platform/vendor/post_platform.h"
#include "platform/vendor/post_variables.h"
#include "tests/support/boot_rig.h"

namespace {

using fake::Outcome;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr uint16_t kWaitForEver = 0xFFFF;

class HandOff : public BootRig {
 protected:
  // Option 1 is an operating system, and the first in the order.
  HandOff() {
    AddOperatingSystem(1);
    StoreOrder({1});
    StoreTimeout(0);
  }

  bool ReachesSetup() {
    return post_.RunUntil([] { return EnginePost().SetupActiveFlag; });
  }

  void StartFastBoot() {
    static BootFlowLaunchProtocol launcher = {[] { return EFI_NO_MEDIA; }};
    ASSERT_EQ(InstallProtocol(&launcher), EFI_SUCCESS);
    ASSERT_EQ(BootFlowWrite(BootFlow::kFastBoot), EFI_SUCCESS);
    StoreTimeout(kWaitForEver);
    Start();
  }

  EFI_STATUS result_ = EFI_SUCCESS;
  fake::Task post_{[this] { result_ = PostHandOff(); }};
};

TEST_F(HandOff, WaitsTheTimeOutAndThenBoots) {
  StoreTimeout(2);
  Start();
  EXPECT_EQ(post_.RunFor(1950), Outcome::kRunning);
  EXPECT_THAT(booted_, IsEmpty());
  EXPECT_EQ(post_.RunFor(100), Outcome::kHalted);
  EXPECT_THAT(booted_, ElementsAre(1));
}

TEST_F(HandOff, AMissingTimeOutBecomesTenSeconds) {
  using Timeout = BootTimeoutVariable;
  Start();
  DeleteVariable(Timeout::kName, Timeout::kGuid);
  EXPECT_EQ(post_.RunFor(9900), Outcome::kRunning);
  EXPECT_EQ(ReadVariableAs<uint16_t>(Timeout::kName, Timeout::kGuid), 10);
  EXPECT_EQ(post_.RunFor(200), Outcome::kHalted);
}

TEST_F(HandOff, ATimeOutTooLongForItsCounterDoesNotWrapAround) {
  StoreTimeout(6554);  // In tenths, four more than 16 bits hold.
  Start();
  fake::SetPollCostUs(100'000);
  EXPECT_EQ(post_.RunFor(6'550'000), Outcome::kRunning);
  EXPECT_EQ(post_.RunFor(10'000), Outcome::kHalted);
}

TEST_F(HandOff, BootNextIsSpentFirstAndInactiveOptionsAreNeverTried) {
  AddOption(2, LOAD_OPTION_ACTIVE, [] {
    EXPECT_FALSE(ReadVariable(u"BootNext", kGlobalVariableGuid));
    return EFI_SUCCESS;
  });
  AddOption(3);
  AddOption(4, /*attributes=*/0);
  StoreOrder({4, 3, 1, 2});
  StoreGlobal(u"BootNext", AsBytes(uint16_t{2}));
  Start();
  EXPECT_EQ(post_.RunFor(10), Outcome::kHalted);
  EXPECT_THAT(booted_, ElementsAre(2, 3, 1));
}

TEST_F(HandOff, ABootNextOfAnotherSizeIsNeitherBootedNorDeleted) {
  AddOption(2);
  StoreGlobal(u"BootNext", AsBytes(uint32_t{2}));
  Start();
  post_.RunFor(10);
  EXPECT_THAT(booted_, ElementsAre(1));
  EXPECT_TRUE(ReadVariable(u"BootNext", kGlobalVariableGuid));
}

TEST_F(HandOff, OnlyAPlainSetupKeyEndsAnEndlessWait) {
  StoreTimeout(kWaitForEver);
  Start();
  fake::Keyboard().Press(SCAN_F2, EFI_LEFT_CONTROL_PRESSED);
  post_.RunFor(5000);
  EXPECT_FALSE(EnginePost().EnterSetupFlag);
  fake::Keyboard().Press(SCAN_DELETE);
  EXPECT_TRUE(ReachesSetup());
  EXPECT_EQ(PostPrintMessage(u"late"), EFI_UNSUPPORTED);
  EXPECT_THAT(booted_, IsEmpty());
}

TEST_F(HandOff, F8BeforeTheHandOffOpensTheBootMenu) {
  Start();
  fake::Keyboard().Press(SCAN_F8);
  fake::AdvanceMs(600);
  EXPECT_TRUE(fake::Console().Shows(u"Entering Boot Menu..."));
  EXPECT_TRUE(ReachesSetup());
  EXPECT_EQ(BootFlowRead(), BootFlow::kBootMenu);
}

// Once the hand-off has taken the request up, F8 asks again, but the screen says it only once.
TEST_F(HandOff, TheBootMenuIsAnnouncedOnce) {
  constexpr std::u16string_view kAnnouncement = u"Entering Boot Menu...";
  Start();
  for (int press = 0; press < 2; ++press) {
    fake::Keyboard().Press(SCAN_F8);
    fake::AdvanceMs(600);
    EXPECT_EQ(EnginePost().PostBootFlow, BootFlow::kBootMenu);
    EnginePost().PostBootFlow = BootFlow::kNormal;
  }
  const std::u16string shown = fake::Console().Text();
  size_t announcements = 0;
  for (size_t at = shown.find(kAnnouncement); at != std::u16string::npos;
       at = shown.find(kAnnouncement, at + 1)) {
    ++announcements;
  }
  EXPECT_EQ(announcements, 1u);
}

TEST_F(HandOff, AHotKeyBootsItsOptionUnlessThatHasChanged) {
  constexpr uint32_t kOneKeyWithControl = 1u << 30 | 1 << 9;
  const auto store_key = [](const char16_t* name, uint16_t option, char16_t character) {
    const Bytes target =
        *ReadVariable(LoadOptionName(u"Boot", option).c_str(), kGlobalVariableGuid);
    uint32_t crc = 0;
    LibBootServices->CalculateCrc32(target.data(), target.size(), &crc);
    StoreGlobal(name, ByteWriter()
                          .U32(kOneKeyWithControl)
                          .U32(crc)
                          .U16(option)
                          .U16(SCAN_NULL)
                          .U16(character)
                          .View());
  };
  AddOption(2);
  AddOption(3);
  store_key(u"Key0001", 2, u'a');
  store_key(u"Key0002", 3, u'b');
  AddOption(3, LOAD_OPTION_ACTIVE | LOAD_OPTION_HIDDEN);
  StoreGlobal(u"Key0003",
              ByteWriter().U32(3u << 30).U32(1).U16(1).View());  // Its keys are missing.
  StoreTimeout(kWaitForEver);
  Start();

  fake::Keyboard().PressChar(u'b', EFI_LEFT_CONTROL_PRESSED);
  EXPECT_EQ(post_.RunFor(100), Outcome::kRunning);
  fake::Keyboard().PressChar(u'a', EFI_RIGHT_CONTROL_PRESSED);
  EXPECT_EQ(post_.RunFor(100), Outcome::kHalted);
  EXPECT_THAT(booted_, ElementsAre(2, 1));
}

TEST_F(HandOff, AKeyProviderRunsAtItsKey) {
  StoreTimeout(kWaitForEver);
  Start();
  int runs = 0;
  PostKeyProviderRegister(
      {.claims = [](const ActionKeyData& key) { return key.scan_code == SCAN_F12; },
       .run = [&runs] { return ++runs, EFI_SUCCESS; }});
  post_.RunFor(100);
  fake::Keyboard().Press(SCAN_F12);
  EXPECT_EQ(post_.RunFor(100), Outcome::kHalted);
  EXPECT_EQ(runs, 1);
}

TEST_F(HandOff, TheOperatingSystemsRequestOpensSetupOnce) {
  StoreGlobal(u"OsIndications", AsBytes(uint64_t{0x11}));
  Start();
  EXPECT_EQ(ReadVariableAs<uint64_t>(u"OsIndications", kGlobalVariableGuid), 0x10u);
  EXPECT_EQ(ReadVariableAs<uint64_t>(u"OsIndicationsSupported", kGlobalVariableGuid), 1u);
  EXPECT_TRUE(ReachesSetup());
}

// Only setup shows the title line, so a boot does not stop to fill in its year.
bool TitleLineHas(std::u16string_view text) {
  return HiiGetStringById(kEnginePackage, kTitleLineStringId, "en-US").value_or(u"").find(text) !=
         std::u16string::npos;
}

TEST_F(HandOff, ABootLeavesTheTitleLineToSetup) {
  Start();
  EXPECT_EQ(post_.RunFor(100), Outcome::kHalted);
  EXPECT_TRUE(TitleLineHas(u"(C) %04x VORN"));
}

TEST_F(HandOff, SetupFindsTheTitleLineFilledIn) {
  StoreTimeout(kWaitForEver);
  Start();
  fake::Keyboard().Press(SCAN_DELETE);
  EXPECT_TRUE(ReachesSetup());
  EXPECT_TRUE(post_.RunUntil([] { return TitleLineHas(u"(C) 2019 VORN"); }));
}

// What was typed before setup is read off first, at most a keyboard's worth so that a key that
// never stops coming holds nothing up, and then the console input is reset.
TEST_F(HandOff, SetupReadsOffWhatWasTypedAndResetsTheInput) {
  struct Counts {
    size_t reads = 0;
    size_t resets = 0;
    decltype(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::ReadKeyStroke) read = nullptr;
  };
  static Counts counts;
  counts = {};
  StoreTimeout(kWaitForEver);
  Start();
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL& input = fake::Keyboard().protocol;
  counts.read = input.ReadKeyStroke;
  input.ReadKeyStroke = [](EFI_SIMPLE_TEXT_INPUT_PROTOCOL*, EFI_INPUT_KEY* key) {
    ++counts.reads;
    *key = {SCAN_NULL, u'x'};
    return EFI_SUCCESS;
  };
  input.Reset = [](EFI_SIMPLE_TEXT_INPUT_PROTOCOL* self, bool) {
    ++counts.resets;
    self->ReadKeyStroke = counts.read;  // The stuck key is gone with the reset.
    return EFI_SUCCESS;
  };
  fake::Keyboard().Press(SCAN_DELETE);
  ASSERT_TRUE(ReachesSetup());
  EXPECT_EQ(counts.resets, 1u);
  EXPECT_GT(counts.reads, 0u);
  EXPECT_LE(counts.reads, 64u);
}

TEST_F(HandOff, WhenEveryOptionFailsSetupIsEntered) {
  AddOption(2);
  AddOption(1, /*attributes=*/0);
  Start();
  EXPECT_TRUE(ReachesSetup());
  EXPECT_THAT(booted_, ElementsAre(2));
}

TEST_F(HandOff, AResumeWithNothingToBootSaysSoAndWaitsForAKey) {
  AddOption(1, /*attributes=*/0);
  StoreTimeout(kWaitForEver);
  ASSERT_EQ(BootFlowWrite(BootFlow::kResume), EFI_SUCCESS);
  Start();
  post_.RunFor(100);
  EXPECT_TRUE(fake::Console().Shows(u"No option to boot to."));
  fake::Keyboard().Press(SCAN_F2);
  EXPECT_TRUE(ReachesSetup());
}

TEST_F(HandOff, AFastBootThatFailsHandsBackToThePlatform) {
  StartFastBoot();
  EXPECT_EQ(post_.RunFor(10), Outcome::kReturned);
  EXPECT_EQ(result_, EFI_NO_MEDIA);
  EXPECT_THAT(fake::LoadAttempts(), IsEmpty());
  EXPECT_EQ(BootFlowRead(), BootFlow::kNormal);
  EXPECT_EQ(EnginePost().PostHandOffDepth, 0u);
}

TEST_F(HandOff, AFastBootLeavesBootNextToTheNormalBoot) {
  StoreGlobal(u"BootNext", AsBytes(uint16_t{1}));
  StartFastBoot();
  EXPECT_EQ(post_.RunFor(10), Outcome::kReturned);
  EXPECT_EQ(fake::InstallCount(BootImageStartEventGuid), 0u);
  EXPECT_TRUE(ReadVariable(u"BootNext", kGlobalVariableGuid));
}

TEST_F(HandOff, AKeyOnItsWayCancelsAFastBoot) {
  constexpr uint16_t kKeyboardStatusPort = 0x64;
  StartFastBoot();
  fake::Hardware().ports[kKeyboardStatusPort] = 1;
  fake::AfterMs(700, [] { fake::Keyboard().Press(SCAN_DELETE); });
  EXPECT_EQ(post_.RunFor(1500), Outcome::kReturned);
  EXPECT_EQ(result_, EFI_UNSUPPORTED);
  EXPECT_TRUE(EnginePost().EnterSetupFlag);
}

TEST_F(HandOff, TheUserPasswordBootsButOpensNeitherSetupNorTheBootMenu) {
  StoreSettings({{1}, {2}, LogoMode::kNative});
  InstallPlugin();
  granted_level_ = 1;
  Start();
  EXPECT_EQ(prompts_, 1u);
  EXPECT_EQ(BootFlowBootMenu(), EFI_SUCCESS);
  EXPECT_FALSE(EnginePost().EnterSetupFlag);
  fake::Keyboard().Press(SCAN_DELETE);
  EXPECT_EQ(post_.RunFor(100), Outcome::kHalted);
  EXPECT_THAT(booted_, ElementsAre(1));
}

TEST_F(HandOff, AFailedPromptGoesNoFurther) {
  StoreSettings({{1}, {}, LogoMode::kNative});
  InstallPlugin();
  board::settings.absent = "console_control";  // The hand-off then starts the screen itself.
  Start();
  EXPECT_EQ(prompts_, 0u);
  fake::Keyboard().Press(SCAN_DELETE);
  EXPECT_EQ(post_.RunFor(60'000), Outcome::kRunning);
  EXPECT_EQ(prompts_, 1u);
  EXPECT_FALSE(EnginePost().SetupActiveFlag);
  EXPECT_THAT(booted_, IsEmpty());
}

TEST_F(HandOff, TheBoardsFailureNoticeCanAskForSetup) {
  using Flag = CmosFailFlagVariable;
  static FailureCheckProtocol check = {[](FailureNoticeProtocol*) { return EFI_SUCCESS; }};
  static FailureNoticeProtocol notice = {};
  notice.Prepare = [] { return notice.settings_lost = 1, EFI_SUCCESS; };
  notice.ShowNotice = [](uint8_t*) { return FailureNoticeProtocol::kEnterSetup; };
  ASSERT_EQ(InstallProtocol(&check), EFI_SUCCESS);
  ASSERT_EQ(InstallProtocol(&notice), EFI_SUCCESS);
  ASSERT_EQ(WriteVariable(Flag::kName, Flag::kGuid, Flag::kAttributes, Bytes{7, 1}), EFI_SUCCESS);
  Start();
  EXPECT_TRUE(ReachesSetup());
  EXPECT_EQ(ReadVariable(Flag::kName, Flag::kGuid), (Bytes{7, 0}));
}

}  // namespace
