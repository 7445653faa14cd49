#include <gtest/gtest.h>

#include "engine/core/lib/print.h"
#include "gui/setup/dialogs/folder_browser.h"
#include "gui/setup/dialogs/usb_files.h"
#include "gui/setup/dialogs/usb_volumes.h"
#include "platform/uefi/device_path.h"
#include "tests/fake/file_system.h"
#include "tests/fake/machine.h"

namespace {

Bytes PciPath(uint8_t device) { return DevicePathAppendNode({}, NodeKind::kPci, Bytes{0, device}); }

class VolumeFiles : public testing::Test {
 protected:
  void SetUp() override {
    fake::PowerOn();
    sata = &fake::AddFileSystem(PciPath(0x17));
    const Bytes optical =
        DevicePathAppendNode(DevicePathAppendNode(PciPath(0x14), NodeKind::kUsb, Bytes{1, 0}),
                             NodeKind::kCdRom, Bytes(20, 0));
    fake::AddFileSystem(optical, true);
    stick = &fake::AddUsbStick();
    ASSERT_EQ(UsbVolumeScan(), EFI_SUCCESS);
  }
  fake::FileSystem* sata = nullptr;
  fake::FileSystem* stick = nullptr;
};

TEST_F(VolumeFiles, UsbDrivesAreNumberedAmongThemselvesAndNamedByTheirRealPath) {
  ASSERT_EQ(UsbVolumeList.volumes.size(), 3u);
  ASSERT_EQ(UsbVolumeList.usb_volumes.size(), 1u) << "the optical drive behind USB is no stick";
  EXPECT_EQ(UsbVolumeList.usb_volumes[0].path, u"fs2:\\");
  EXPECT_EQ(UsbVolumeList.usb_volumes[0].row, u"fs0:\\ [USB 64 MB]");
  EXPECT_EQ(UsbVolumeList.volumes[0].row, u"fs0:\\ [64 MB]");

  for (const auto& [path, index] : std::initializer_list<std::pair<std::u16string, size_t>>{
           {u"fs12:\\A", 12}, {u"  fs0:\\", 0}, {u"fs99999999999999999999999:\\", SIZE_MAX}}) {
    EXPECT_EQ(UsbVolumeIndexFromPath(path), index);
  }
}

TEST_F(VolumeFiles, TheBrowserListsCapsulesAndFoldersAndGoesBackUp) {
  stick->AddFile(u"\\DIR\\a.cap.txt", Bytes(3)).AddFile(u"\\DIR\\B.CAP", Bytes(5));
  stick->AddFile(u"\\DIR\\c.bin", Bytes(1)).AddDirectory(u"\\DIR\\SUB");
  FolderBrowser browser(u".cap", u".CAP");
  browser.Open(u"fs2:\\DIR\\");

  std::vector<std::u16string> names;
  for (const std::u16string& row : browser.Rows().texts)
    names.push_back(row.substr(row.rfind(u' ') + 1));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"..", u"a.cap.txt", u"B.CAP", u"SUB"}));

  EXPECT_EQ(browser.Choose(2), u"fs2:\\DIR\\B.CAP");
  EXPECT_EQ(browser.Choose(3), std::nullopt);
  EXPECT_EQ(browser.Folder(), u"fs2:\\DIR\\SUB\\");
  EXPECT_EQ(browser.Choose(0), std::nullopt);
  EXPECT_EQ(browser.Folder(), u"fs2:\\DIR\\");
  EXPECT_EQ(browser.Choose(0), std::nullopt);
  EXPECT_EQ(browser.Folder(), u"fs2:\\");

  browser.Open(u"fs2:\\" + std::u16string(FolderBrowser::kLongestFolder, u'x'));
  EXPECT_EQ(browser.Folder(), u"fs2:\\") << "a folder too long for the path is refused";
}

// A forged folder may have no end, and names that are no names: the listing stops, and what it
// shows can be opened as itself and drawn.
TEST_F(VolumeFiles, AForgedFolderIsListedWithinBoundsAndWithoutNamesThatNoVolumeHolds) {
  for (size_t file = 0; file < kMostFolderEntries + 100; ++file)
    stick->AddFile(u"\\MANY\\F" + std::u16string(LibFormat(u"%04d", file)) + u".CAP", Bytes(1));
  FolderBrowser browser(u".cap", u".CAP");
  browser.Open(u"fs2:\\MANY\\");
  EXPECT_LE(browser.Rows().texts.size(), kMostFolderEntries);
  EXPECT_GE(browser.Rows().texts.size(), kMostFolderEntries - 1);

  const std::u16string forged[] = {u"..\\..\\EVIL.CAP", u"fs0:\\EFI\\X.CAP", u"esc\x1b[2J.CAP",
                                   u"half\xD800.CAP",   u"del\x7F.CAP",      u".."};
  for (size_t file = 0; file < std::size(forged); ++file) {
    const std::u16string path = u"\\ODD\\F" + std::u16string(1, u'A' + file) + u".CAP";
    stick->AddFile(path, Bytes(1));
    stick->nodes[path].name = forged[file];
  }
  stick->AddFile(u"\\ODD\\\xD83D\xDE00\x0905.CAP", Bytes(1));
  browser.Open(u"fs2:\\ODD\\");
  ASSERT_EQ(browser.Rows().texts.size(), 2u);
  const std::u16string row = browser.Rows().texts[1];
  EXPECT_EQ(row.substr(row.rfind(u' ') + 1), u"??.CAP") << "the typeface has neither";
  EXPECT_EQ(browser.Choose(1), u"fs2:\\ODD\\\xD83D\xDE00\x0905.CAP");
}

TEST_F(VolumeFiles, AFileIsReadWholeAndAShortWriteFails) {
  stick->AddFile(u"\\IMAGE.CAP", Bytes(1000, 7));
  FilePtr file = UsbFileOpen(UsbVolumeList, u"fs2:\\IMAGE.CAP", EFI_FILE_MODE_READ);
  ASSERT_TRUE(file);
  EXPECT_EQ(UsbFileReadAll(*file), Bytes(1000, 7));
  EXPECT_FALSE(UsbFileOpen(UsbVolumeList, u"fs7:\\IMAGE.CAP", EFI_FILE_MODE_READ));

  stick->capacity = 1500;
  FilePtr created = UsbFileOpen(UsbVolumeList, u"fs2:\\BIG.BMP", kFileModeCreate);
  ASSERT_TRUE(created);
  EXPECT_FALSE(UsbFileWriteAt(*created, Bytes(1000, 1)));
  EXPECT_FALSE(UsbFileWriteAt(*created, {}));
}

}  // namespace
