// The firmware's version, wherever it is shown, is the one that the build was given: the volume
// says it, and the code says the same when the volume does not.

#include <algorithm>
#include <string>

#include "firmware_version.h"
#include "gui/setup/board/system_info.h"
#include "platform/base/text.h"
#include "platform/vendor/firmware_identity.h"
#include "tests/support/setup_rig.h"

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kSetting = VORN_VERSION_SETTING;

TEST_F(SetupRig, EveryPlaceShowsTheVersionThatTheBuildWasGiven) {
  EnterSetup();
  OpenTab(u"Main");
  EXPECT_EQ(ValueOf(u"BIOS Version"), Widen(kSetting));
  const std::u16string board = InfoGetValue(InfoId::kBoardName).value_or(u"");
  EXPECT_TRUE(board.ends_with(u" BIOS Ver. " + Widen(kSetting))) << Narrow(board);
  EXPECT_EQ(BoardFirmwareVersion(), kSetting);            // The profile page's.
  EXPECT_EQ(ReadFirmwareIdentity().Version(), kSetting);  // ZO Flash's, shown and compared.
}

TEST(FirmwareVersion, TheVolumeSaysItAndTheBuildStandsInForAVolumeThatDoesNot) {
  fake::FirmwareVolume& volume = BringUpBoard();
  std::erase_if(volume.files, [](const fake::FirmwareVolume::File& file) {
    return file.name == FirmwareIdentity::kFileGuid;
  });
  EXPECT_EQ(BoardFirmwareVersion(), kSetting);
  EXPECT_EQ(ReadFirmwareIdentity().Version(), kSetting);
  EXPECT_EQ(ReadFirmwareIdentity().BuildDate(), kBuildDate);

  // An update replaced the volume, and the driver with it or not.
  volume.AddSection(FirmwareIdentity::kFileGuid, EFI_SECTION_RAW, AsBytes("123403/16/2020"sv));
  EXPECT_EQ(BoardFirmwareVersion(), "1234");
  EXPECT_EQ(ReadFirmwareIdentity().Version(), "1234");
  EXPECT_EQ(ReadFirmwareIdentity().BuildDate(), "03/16/2020");
}

}  // namespace
