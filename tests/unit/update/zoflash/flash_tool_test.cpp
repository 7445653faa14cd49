#include "tests/fake/file_system.h"
#include "tests/support/setup_rig.h"

namespace {

class FlashTool : public SetupRig {
 protected:
  void OpenFromTheToolTab() {
    EnterSetup();
    OpenTab(u"Tool");
    Activate(u"ZO Flash");
    ASSERT_TRUE(Shows(u"Please select the BIOS update method."));
    PressButtonNamed(u"via Storage Devices(s)");
    PressButtonNamed(u"Next");
    ASSERT_FALSE(Shows(u"Please select the BIOS update method."));
    ASSERT_TRUE(Shows(u"VORN ZO Flash 3 Utility v03.00"));
  }
};

TEST_F(FlashTool, WithoutAVolumeThereAreNoListsAndLeavingReturnsToSetup) {
  OpenFromTheToolTab();
  EXPECT_TRUE(Shows(u"No file system was found. Plug in a USB drive and open ZO Flash again."));
  EXPECT_FALSE(Shows(u"Folder"));
  SaveScreenshot("zo_flash_without_volumes");

  Press(keys::kEscape);
  ASSERT_TRUE(Shows(u"Do you want to leave ZO Flash 3?"));
  PressButtonNamed(u"No");
  EXPECT_TRUE(Shows(u"VORN ZO Flash 3 Utility v03.00"));
  Press(keys::kEscape);
  PressButtonNamed(u"Yes");
  EXPECT_FALSE(Shows(u"VORN ZO Flash 3 Utility v03.00"));
  EXPECT_EQ(PageTitle(), u"Tool");
  EXPECT_FALSE(HasReset());
}

TEST_F(FlashTool, AFileThatIsNoSignedImageIsRefusedAndTheListStays) {
  BringUpBoard();
  fake::AddUsbStick().AddFile(u"\\FW\\NOT.CAP", Bytes(5000, 0x42)).AddFile(u"\\FW\\a.cap.txt", {});
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  OpenFromTheToolTab();
  EXPECT_TRUE(Shows(u"File Path: fs0:\\"));
  Press(keys::kEnter);  // On the only row, the folder.
  EXPECT_TRUE(Shows(u"File Path: fs0:\\FW\\"));
  EXPECT_TRUE(Shows(u"a.cap.txt"));
  Press(keys::kDown, 2);  // Past ".." and that file.
  Press(keys::kEnter);
  ASSERT_TRUE(Shows(u"Do you want to read this file?"));
  PressButtonNamed(u"Yes");
  EXPECT_TRUE(Shows(u"Selected file is not a UEFI BIOS!"));
  PressButtonNamed(u"Ok");
  EXPECT_TRUE(Shows(u"File Path: fs0:\\FW\\"));
  Press(keys::kHome);
  Press(keys::kEnter);  // "..", back to the root.
  EXPECT_TRUE(Shows(u"File Path: fs0:\\"));
  EXPECT_FALSE(HasReset());
}

}  // namespace
