#include "gui/toolkit/files/gui_file.h"

#include <gtest/gtest.h>

#include "gui/toolkit/files/embedded_font.h"
#include "platform/uefi/handles.h"
#include "tests/fake/machine.h"

namespace {

using namespace std::string_view_literals;

// Takes ownership, so the file is released on return, which the open file count in TearDown relies
// on. The text is cut to the bytes delivered, so a short read shows up as shorter contents.
std::string ContentsOf(std::unique_ptr<DevFile> file) {
  if (!file) return "refused";
  std::string text(DevFileSize(*file), '?');
  size_t count = 0;
  if (EFI_ERROR(DevFileRead(*file, AsWritableBytes(text), count))) return "unreadable";
  return text.substr(0, count);
}

std::string ReadDevice(std::string_view name, uint8_t section_type = kWholeFirmwareFile) {
  return ContentsOf(DevFileOpen(name, EFI_FILE_MODE_READ, section_type));
}

class Files : public testing::Test {
 protected:
  void SetUp() override {
    fake::PowerOn();
    // Twelve volumes make the numbers reach two digits. The index in volumes_ is also the N of
    // fsN.
    for (uint8_t port = 0; port < 12; ++port) volumes_.push_back(&fake::AddUsbStick(port));
  }
  void TearDown() override {
    for (const fake::FileSystem* volume : volumes_) EXPECT_EQ(volume->open_files, 0u);
  }

  void Put(size_t volume, std::u16string_view path) {
    volumes_[volume]->AddFile(path, AsBytes("volume " + std::to_string(volume)));
  }

  std::vector<fake::FileSystem*> volumes_;
};

TEST_F(Files, SchemePathsTryTheOwnVolumeFirstAndThenAllOthers) {
  // With volume 1 as the program's own, logo.png comes from there although volume 0 has one too;
  // other.png is missing there, so the first other holder, volume 2, supplies it. A path that
  // names its volume gets no such search: fs0 lacks other.png and is refused. Device names are
  // refused without the scheme, and the memory device even with it.
  fake::OwnImage().DeviceHandle = volumes_[1]->handle;
  for (const size_t volume : {0, 1, 2}) Put(volume, u"\\ui\\logo.png");
  for (const size_t volume : {2, 5}) Put(volume, u"\\other.png");
  Put(11, u"\\far.png");

  const std::pair<std::string_view, std::string_view> cases[] = {
      {"file://ui/logo.png", "volume 1"},    {"FILE://other.png", "volume 2"},
      {"file://far.png", "volume 11"},       {"file://FS5:\\other.png", "volume 5"},
      {"file://fs0:\\other.png", "refused"}, {"file://fs12:\\far.png", "refused"},
      {"file://a:1000:4", "refused"},        {"fs2:\\other.png", "refused"},
      {"droidsans.ttf", "refused"}};
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(ContentsOf(GuiFileOpenRead(path).file), expected) << path;
  }
}

TEST_F(Files, LabelsNameVolumesButCannotStealANumber) {
  // The label begins like a device name, yet fs3 must still mean volume 3.
  volumes_[0]->label = u"fs3 is mine";
  volumes_[4]->label = u"MY STICK";
  for (const size_t volume : {0, 3, 4}) Put(volume, u"\\a");
  EXPECT_EQ(ReadDevice("fs3:\\a"), "volume 3");
  // The start of a label is enough, and an underscore stands for its space. Case counts, as my_st
  // shows below.
  EXPECT_EQ(ReadDevice("MY_ST:\\a"), "volume 4");
  for (const auto name : {"my_st:\\a"sv, ":\\a"sv, "fs3"sv, "zz0:\\a"sv}) {
    EXPECT_EQ(ReadDevice(name), "refused") << name;
  }
}

TEST_F(Files, AFileThatShrankIsNotReportedAsReadInFull) {
  Put(0, u"\\a");
  GuiFileStream stream("file://a");
  // The file held the 8 bytes of "volume 0" when the stream was opened.
  volumes_[0]->nodes.at(u"\\A").contents.resize(3);
  Bytes buffer(stream.Length());
  EXPECT_EQ(stream.Read(buffer), 3u);
  EXPECT_FALSE(stream.ReadAll());
}

TEST_F(Files, ReadsAndSeeksStayInsideTheFile) {
  GuiFileHandle font = GuiFileOpenRead(kEmbeddedFontName);
  const auto size = static_cast<int64_t>(EmbeddedFont().size());
  Bytes buffer(10);
  // With 6 bytes left, a 10 byte read delivers nothing rather than a part. It and the three
  // refused seeks leave the position alone, so going back 4 lands 10 before the end and the last
  // read fits exactly.
  ASSERT_EQ(GuiFileSeek(font, size - 6, SeekOrigin::kStart), EFI_SUCCESS);
  EXPECT_EQ(GuiFileRead(font, buffer), 0u);
  EXPECT_EQ(GuiFileSeek(font, 7, SeekOrigin::kCurrent), EFI_INVALID_PARAMETER);
  EXPECT_EQ(GuiFileSeek(font, -size, SeekOrigin::kCurrent), EFI_INVALID_PARAMETER);
  EXPECT_EQ(GuiFileSeek(font, 0, SeekOrigin{3}), EFI_INVALID_PARAMETER);
  ASSERT_EQ(GuiFileSeek(font, -4, SeekOrigin::kCurrent), EFI_SUCCESS);
  EXPECT_EQ(GuiFileRead(font, buffer), 10u);
  EXPECT_EQ(buffer, ToBytes(EmbeddedFont().last(10)));

  Put(0, u"\\a");
  GuiFileHandle file = GuiFileOpenRead("file://a");
  // The file is 8 bytes long, so 9 from the start is past its end. Seeking from the end works only
  // through the GuiFile layer; the device layer refuses it.
  EXPECT_EQ(GuiFileSeek(file, 9, SeekOrigin::kStart), EFI_NOT_FOUND);
  EXPECT_EQ(GuiFileSeek(file, 9, SeekOrigin::kEnd), EFI_SUCCESS);
  EXPECT_EQ(DevFileSeek(*file.file, 9, SeekOrigin::kEnd), EFI_UNSUPPORTED);
  GuiFileClose(file);
  EXPECT_EQ(GuiFileRead(file, buffer), 0u);
}

TEST(DeviceFiles, FirmwareFilesOpenByGuidOrName) {
  constexpr EFI_GUID kFile = "0123ABCD-1111-2222-3333-444455556666"_guid;
  fake::PowerOn();
  fake::AddFirmwareVolume()
      .AddSection(kFile, EFI_SECTION_RAW, AsBytes("raw"sv))
      .AddSection(kFile, EFI_SECTION_PE32, AsBytes("code"sv))
      .AddSection(kFile, EFI_SECTION_USER_INTERFACE, AsBytes(u"Logo"));
  // The GUID may be written without dashes and in lower case.
  EXPECT_EQ(ReadDevice("fv0:\\0123abcd111122223333444455556666", EFI_SECTION_RAW), "raw");
  // The suffix is a hexadecimal section type and overrides the argument: 10 is EFI_SECTION_PE32,
  // hence "code". Names ignore case but must match in full, so Log fails.
  EXPECT_EQ(ReadDevice("FV0:LOGO:10", EFI_SECTION_RAW), "code");
  EXPECT_EQ(ReadDevice("fv0:Log", EFI_SECTION_RAW), "refused");
  EXPECT_EQ(ReadDevice("fv1:Logo", EFI_SECTION_RAW), "refused");
}

TEST(DeviceFiles, MemoryBlockAndLoadFileDevices) {
  // Static, so that the lambdas below can use it without a capture; with one they would not
  // convert to the protocols' function pointers.
  static constexpr std::string_view kText = "0123456789";
  fake::PowerOn();
  char name[64];
  // For memory the second number is a length: 4 bytes from the second character on.
  snprintf(name, sizeof name, "a:%p:4", kText.data() + 1);
  EXPECT_EQ(ReadDevice(name), "1234");

  EFI_DISK_IO_PROTOCOL disk{};
  disk.ReadDisk = [](auto*, uint32_t, uint64_t offset, size_t size, void* buffer) -> EFI_STATUS {
    kText.copy(static_cast<char*>(buffer), size, offset);
    return EFI_SUCCESS;
  };
  ASSERT_EQ(InstallProtocol(fake::AddDisk(fake::PciPath(1), Bytes(512)).handle, &disk),
            EFI_SUCCESS);
  // For a block device the numbers are a start and an exclusive end, both hexadecimal: 2 to a
  // gives 10 - 2 = 8 bytes. An end before the start is refused, and so is 201, which is 513 on a
  // 512 byte disk.
  EXPECT_EQ(ReadDevice("b0:2:a"), "23456789");
  EXPECT_EQ(ReadDevice("b0:5:4"), "refused");
  EXPECT_EQ(ReadDevice("b0:0:201"), "refused");

  EFI_LOAD_FILE_PROTOCOL loader{[](auto*, auto*, bool, size_t* size, void* buffer) -> EFI_STATUS {
    // The needed size is stored even when the call fails, so a caller can ask first and come back
    // with a large enough buffer.
    if (std::exchange(*size, kText.size()) < kText.size()) return EFI_BUFFER_TOO_SMALL;
    kText.copy(static_cast<char*>(buffer), *size);
    return EFI_SUCCESS;
  }};
  EFI_HANDLE device = fake::AddDevice(fake::PciPath(2));
  ASSERT_EQ(InstallProtocol(device, &loader), EFI_SUCCESS);
  EXPECT_EQ(ReadDevice("l0:"), kText);
  EXPECT_EQ(DevFileSeek(*DevFileOpen("l0:", 1, 0), 0, SeekOrigin::kStart), EFI_UNSUPPORTED);
}

}  // namespace
