/*
 * Builds the machine in the order that the driver depends on: power, the firmware volume with the
 * driver's file, the board, then the driver's entry. The setup data is found by its section's type
 * and leading GUID, and that same file names the running image. `LoadSetup` comes after a
 * successful start.
 */
#include "tests/support/system.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "board/board.h"
#include "engine/core/boot/boot_options.h"
#include "engine/core/driver_entry.h"
#include "engine/core/post/language_list.h"
#include "engine/core/setup_data/setup_data.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/handles.h"

namespace {

bool IsSetupData(const fake::FirmwareVolume::Section& section) {
  return section.type == EFI_SECTION_FREEFORM_SUBTYPE_GUID &&
         LoadAs<EFI_GUID>(section.contents) == kSetupDataSectionGuid;
}

fake::FirmwareVolume::File& DriverFile(fake::FirmwareVolume& volume) {
  for (fake::FirmwareVolume::File& file : volume.files) {
    // The driver's file is recognized by its setup data, not by its name.
    if (std::any_of(file.sections.begin(), file.sections.end(), IsSetupData)) return file;
  }
  ADD_FAILURE() << "the volume holds no setup data";
  // A reference has to be returned and there is none to give, so the whole test program ends.
  std::abort();
}

}  // namespace

Bytes ReadBuildFile(const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(VORN_BUILD_DIR) / name;
  Bytes contents(std::filesystem::file_size(path));
  std::ifstream(path, std::ios::binary)
      .read(reinterpret_cast<char*>(contents.data()), contents.size());
  return contents;
}

fake::FirmwareVolume& MountSetupVolume() {
  // Static because the protocol below publishes a pointer into these bytes, which must stay valid
  // after the return.
  static const Bytes strings = ReadBuildFile("generated/strings.hii");
  fake::FirmwareVolume& volume =
      fake::AddFirmwareVolume().AddFilesOf(ReadBuildFile("VornSetup.fv"));
  fake::SetOwnImageSource(volume.handle, DriverFile(volume).name);
  EXPECT_EQ(InstallProtocol(gImageHandle, strings.data(), EFI_HII_PACKAGE_LIST_PROTOCOL::kGuid),
            EFI_SUCCESS);
  return volume;
}

fake::FirmwareVolume::Section& SetupDataSection(fake::FirmwareVolume& volume) {
  auto& sections = DriverFile(volume).sections;
  // Can be dereferenced unchecked, since `DriverFile` only returns a file with such a section.
  return *std::find_if(sections.begin(), sections.end(), IsSetupData);
}

void ReplaceSetupData(fake::FirmwareVolume& volume, ByteView data) {
  // The GUID goes in front again, or `IsSetupData` would no longer find the section.
  SetupDataSection(volume).contents = ByteWriter().Guid(kSetupDataSectionGuid).Append(data).Take();
}

fake::FirmwareVolume& InstallBoard() {
  fake::FirmwareVolume& volume = MountSetupVolume();
  board::Install();  // Like the loader, this goes on without a part that fails.
  return volume;
}

fake::FirmwareVolume& BringUpBoard() {
  fake::PowerOn();
  return InstallBoard();
}

EFI_STATUS StartDriver() { return DriverEntry(gImageHandle, LibSystemTable); }

void StartSystem() {
  BringUpBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS) << fake::DebugLog();
}

void LoadSetup() {
  BootEnumerateOptions();
  LanguageBuildList();
  ASSERT_EQ(SetupStartUp(), EFI_SUCCESS);
}

void SystemInSetup::SetUp() {
  // Without this check `LoadSetup` would run on a driver that did not start.
  ASSERT_NO_FATAL_FAILURE(StartSystem());
  LoadSetup();
}
