// The virtual board and the setup driver on the fake machine, started as the loader starts them.
// Each start of the driver begins from the state of a freshly loaded image.
//
//   board::settings.legacy_bios = true;  // Vary the board first.
//   StartSystem();
//   fake::Task post([] { PostHandOff(); });
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/fake/machine.h"

// A file of the build folder, such as "VornSetup.fv".
Bytes ReadBuildFile(const std::string& name);

// Publishes the built volume, and makes the program's image the driver in it, with its strings.
fake::FirmwareVolume& MountSetupVolume();

// The section that holds the setup data, for a test that replaces or damages it.
fake::FirmwareVolume::Section& SetupDataSection(fake::FirmwareVolume& volume);
void ReplaceSetupData(fake::FirmwareVolume& volume, ByteView data);

// Powers the machine on, mounts the volume and installs the board. A test that needs drives or
// variables in place before the board looks calls fake::PowerOn, adds them, and calls InstallBoard.
fake::FirmwareVolume& BringUpBoard();
fake::FirmwareVolume& InstallBoard();

// Runs the driver's entry.
[[nodiscard]] EFI_STATUS StartDriver();

// Both, for a test that expects them to succeed.
void StartSystem();

// What the power-on flow and the front end do before the first page is shown: builds the boot
// options and the language list, loads the forms and the defaults, and fills the cache.
void LoadSetup();

// The system after StartSystem and LoadSetup.
class SystemInSetup : public testing::Test {
 protected:
  void SetUp() override;
};
