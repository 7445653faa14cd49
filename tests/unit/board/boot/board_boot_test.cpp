#include "board/boot/boot_options.h"
#include "board/post/variables.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/variables.h"
#include "tests/support/boot_rig.h"

namespace {

using BoardBoot = BootRig;
using testing::ElementsAre;

TEST_F(BoardBoot, VolumeOptionsComeAndGoAndOthersAreLeftAlone) {
  AddOption(0);
  StoreOrder({0});
  fake::AddUsbStick(0);
  fake::FileSystem& stick = fake::AddUsbStick(1).AddFile(kRemovableMediaFile, Bytes(1));
  ASSERT_EQ(board::KeepVolumeBootOptions(), EFI_SUCCESS);
  EXPECT_THAT(ReadOptionOrder(kBootOrderName), ElementsAre(0, 1));

  LoadOption switched_off = *ReadLoadOption(u"Boot0001");
  switched_off.attributes = 0;
  StoreOption(u"Boot0001", switched_off);
  ASSERT_EQ(board::KeepVolumeBootOptions(), EFI_SUCCESS);
  EXPECT_THAT(ReadOptionOrder(kBootOrderName), ElementsAre(0, 1));
  EXPECT_FALSE(ReadLoadOption(u"Boot0001")->IsActive());

  stick.disk->media.MediaPresent = false;
  ASSERT_EQ(board::KeepVolumeBootOptions(), EFI_SUCCESS);
  EXPECT_THAT(ReadOptionOrder(kBootOrderName), ElementsAre(0));
  EXPECT_FALSE(ReadLoadOption(u"Boot0001"));
}

TEST_F(BoardBoot, ActiveDriversStartInOrderWithTheirOptions) {
  for (const uint8_t number : {1, 2, 3}) {
    StoreOption(LoadOptionName(u"Driver", number),
                {number == 2 ? 0 : LOAD_OPTION_ACTIVE, u"Driver", PathOf(number), {number}});
    fake::AddImage(PathOf(number));
  }
  StoreOrder({3, 9, 2, 1}, kDriverOrderName);
  ASSERT_EQ(board::StartDriverOptions(), EFI_SUCCESS);
  const auto with = [](Bytes options) {
    return testing::Field(&fake::StartedImage::load_options, options);
  };
  EXPECT_THAT(fake::StartedImages(), ElementsAre(with({3}), with({1})));
}

TEST_F(BoardBoot, ALockedVariableIsShadowedUntilBootServicesEnd) {
  constexpr char16_t kName[] = u"BootOptionSupport";
  StoreGlobal(kName, Bytes{1});
  fake::ProtectVariable(kName, kGlobalVariableGuid);
  ASSERT_EQ(board::InstallShadowedVariables(), EFI_SUCCESS);
  StoreGlobal(kName, Bytes{2, 2});
  EXPECT_EQ(ReadVariable(kName, kGlobalVariableGuid), (Bytes{2, 2}));

  SignalEventGroup(EFI_EVENT_GROUP_EXIT_BOOT_SERVICES);
  EXPECT_EQ(ReadVariable(kName, kGlobalVariableGuid), Bytes{1});
}

TEST_F(BoardBoot, TheChosenLanguageOutlastsTheStockFirmwaresReset) {
  ASSERT_EQ(board::InstallShadowedVariables(), EFI_SUCCESS);
  StoreGlobal(u"PlatformLang", AsBytes("ko-KR"));
  fake::Reboot();
  StoreGlobal(u"PlatformLang", AsBytes("en"));
  ASSERT_EQ(board::InstallBoardVariables(), EFI_SUCCESS);
  EXPECT_EQ(ReadVariable(u"PlatformLang", kGlobalVariableGuid), ToBytes(AsBytes("ko-KR")));
}

// At a reset the stock firmware puts its default, one of the board's own codes, in place of a
// language that only the board knows; a language that the stock firmware knows it leaves alone, so
// a different one found there was chosen since and holds.
TEST_F(BoardBoot, AResetKeepsTheBoardsLanguageAndALaterChoiceOfAStockOne) {
  struct Case {
    const char* chosen;  // Under the board, before the reset; null for none.
    const char* found;   // In PlatformLang at the next start.
    const char* settled;
  };
  for (const Case& c : {Case{"ja-JP", "en-US", "ja-JP"}, Case{"ko-KR", "en", "ko-KR"},
                        Case{"de-DE", "de-DE", "de-DE"}, Case{"en-US", "fr-FR", "fr-FR"},
                        Case{nullptr, "en", "en-US"}}) {
    SCOPED_TRACE(c.found);
    fake::PowerOn();
    StoreGlobal(u"PlatformLangCodes", AsBytes("en;fr;en-US;fr-FR"));
    ASSERT_EQ(board::InstallShadowedVariables(), EFI_SUCCESS);
    if (c.chosen) StoreGlobal(u"PlatformLang", ByteWriter().Asciiz(c.chosen).Take());
    fake::Reboot();
    StoreGlobal(u"PlatformLang", ByteWriter().Asciiz(c.found).Take());
    ASSERT_EQ(board::InstallBoardVariables(), EFI_SUCCESS);
    EXPECT_EQ(ReadVariable(u"PlatformLang", kGlobalVariableGuid),
              ByteWriter().Asciiz(c.settled).Take());
  }
}

}  // namespace
