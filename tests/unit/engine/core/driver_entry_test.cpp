/*
 * Starts the driver on a fake board and checks what it publishes, what a second entry resets and
 * what a failed start leaves behind. The failure tests damage the setup data or arm one failing
 * firmware call, then compare a footprint of the system from before and after the start. The
 * remaining tests cover the key services, a repeated release and a machine without HII.
 */
#include "engine/core/driver_entry.h"

#include <gmock/gmock.h>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/post/post_state.h"
#include "engine/core/setup_data/setup_data.h"
#include "engine/core/variables/var_cache.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/bgrt_invalidate.h"
#include "platform/vendor/post_key_services.h"
#include "platform/vendor/post_services.h"
#include "strings/core.h"
#include "tests/support/system.h"

namespace {

using testing::HasSubstr;

// Everything by which the firmware could still reach an unloaded driver, or miss its memory.
auto Footprint() {
  return std::tuple(
      LocateAllHandles().size(), fake::OpenEventCount(), fake::PackageListCount(),
      fake::PackageNotifyCount(), fake::PoolBlockCount(), LocateProtocol<PostServicesProtocol>(),
      LocateProtocol<PostKeyServicesProtocol>(), LocateProtocol<BgrtInvalidateProtocol>(),
      LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>());
}

class DriverEntryTest : public testing::Test {
 protected:
  // volume_ is initialised before this body runs, so the board is already up when the stock
  // browser is installed.
  DriverEntryTest() { EXPECT_EQ(InstallProtocol(&stock_browser_), EFI_SUCCESS); }

  // The snapshot is taken after the test has done its damage, so it measures StartDriver alone. It
  // holds the browser's address as well: equality means that the same stock browser is found
  // again, not merely some browser.
  void ExpectCleanFailure(EFI_STATUS status) {
    const auto before = Footprint();
    EXPECT_EQ(StartDriver(), status);
    EXPECT_EQ(Footprint(), before);
  }

  fake::FirmwareVolume& volume_ = BringUpBoard();
  EFI_FORM_BROWSER2_PROTOCOL stock_browser_ = {};
};

TEST_F(DriverEntryTest, PublishesThreeProtocolsOnOneHandleAndReplacesTheBrowser) {
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  EXPECT_TRUE(HandleProtocol<PostServicesProtocol>(EngineDriver().EngineProtocolHandle));
  EXPECT_EQ(
      HandleProtocol<BgrtInvalidateProtocol>(EngineDriver().EngineProtocolHandle)->BgrtInvalidate(),
      EFI_SUCCESS);
  // A list of exactly one handle also shows that the stock browser can no longer be located.
  EXPECT_THAT(LocateHandles(EFI_FORM_BROWSER2_PROTOCOL::kGuid),
              testing::ElementsAre(EngineDriver().EngineProtocolHandle));
  EXPECT_EQ(EngineText(Str::kTextHelpTitle), u"General Help");
}

// The first entry finds the state as loading made it; a later one, as a host program that loads
// the driver again makes, has to put it so itself.
TEST_F(DriverEntryTest, ASecondEntryStartsAfresh) {
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  const EFI_HANDLE first = EngineDriver().EngineProtocolHandle;
  EnginePost().EnterSetupFlag = true;
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  EXPECT_FALSE(EnginePost().EnterSetupFlag);
  EXPECT_NE(EngineDriver().EngineProtocolHandle, first);
}

TEST_F(DriverEntryTest, PassesOverSectionsOfOtherSubTypes) {
  // A copy from before the flip. The altered original stays ahead of it in its own file, so the
  // search has to go on past a section that does not match.
  const auto data = SetupDataSection(volume_);
  SetupDataSection(volume_).contents[0] ^= 1;
  for (auto& file : volume_.files) file.sections.push_back(data);
  EXPECT_EQ(StartDriver(), EFI_SUCCESS);
}

TEST_F(DriverEntryTest, MissingSetupDataLeavesNothingBehind) {
  SetupDataSection(volume_).type = EFI_SECTION_RAW;
  ExpectCleanFailure(EFI_NOT_FOUND);
}

TEST_F(DriverEntryTest, DamagedSetupDataLeavesNothingBehind) {
  Bytes& contents = SetupDataSection(volume_).contents;
  // The section can still be found but ends halfway, hence a status other than that for a missing
  // one.
  contents.resize(contents.size() / 2);
  ExpectCleanFailure(EFI_VOLUME_CORRUPTED);
}

TEST_F(DriverEntryTest, FailedInstallOfThePostServicesIsReturned) {
  // One install succeeds and the second fails, so a protocol already published has to be withdrawn
  // again.
  fake::FailOnce(fake::Call::kInstallProtocol, EFI_OUT_OF_RESOURCES, /*skip=*/1);
  ExpectCleanFailure(EFI_OUT_OF_RESOURCES);
}

TEST_F(DriverEntryTest, LateFailureGivesThePlatformItsBrowserBack) {
  // Two registrations succeed before the third fails; by then there is more to undo, the replaced
  // browser included.
  fake::FailOnce(fake::Call::kRegisterProtocolNotify, EFI_OUT_OF_RESOURCES, /*skip=*/2);
  ExpectCleanFailure(EFI_OUT_OF_RESOURCES);
}

TEST_F(DriverEntryTest, StartsWithoutItsStrings) {
  // Unlike the failures above, this one does not stop the start: texts merely read as empty.
  fake::FailOnce(fake::Call::kNewPackageList, EFI_OUT_OF_RESOURCES);
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  EXPECT_EQ(EngineText(Str::kTextHelpTitle), u"");
}

TEST_F(DriverEntryTest, KeyServicesReportTheSetupKey) {
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  const auto* keys = LocateProtocol<PostKeyServicesProtocol>();
  bool enter_setup = true;
  // Starts at 1 so that the 0 expected below has to be written by the call.
  uint32_t flow = 1;
  EXPECT_EQ(keys->PostKeyCheck(&enter_setup, &flow), EFI_NOT_READY);
  fake::Keyboard().Press(SCAN_F2);
  EXPECT_EQ(keys->PostKeyCheck(&enter_setup, &flow), EFI_SUCCESS);
  EXPECT_TRUE(enter_setup);
  EXPECT_EQ(flow, 0u);
}

TEST_F(SystemInSetup, ReleasingTwiceIsHarmlessAndTheCacheComesBack) {
  for (int i = 0; i < 2; ++i) {
    const size_t clears = fake::Console().clear_count;
    // The status passed in comes back unchanged, on the second call too, when the cache is already
    // empty.
    EXPECT_EQ(EngineReleaseData(EFI_OUT_OF_RESOURCES), EFI_OUT_OF_RESOURCES);
    EXPECT_GT(fake::Console().clear_count, clears);
    EXPECT_TRUE(EngineVarCache().VarCacheCurrent.empty());
    EXPECT_EQ(fake::PackageNotifyCount(), 0u);
  }
  VarCacheRefresh(EngineVarSetup);
  EXPECT_FALSE(VarCacheGetCopy(EngineVarSetup).empty());
}

TEST(DriverEntryWithoutHii, SaysWhyItFailed) {
  // No fixture here, because DriverEntryTest would bring up its usual board first.
  fake::PowerOn({.hii = false});
  MountSetupVolume();
  EXPECT_EQ(StartDriver(), EFI_NOT_FOUND);
  EXPECT_THAT(fake::DebugLog(), HasSubstr("error: the HII protocols are missing (EFI_NOT_FOUND)"));
}

}  // namespace
