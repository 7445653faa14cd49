#include <gtest/gtest.h>

#include "engine/forms/passwords/drive_list.h"
#include "engine/forms/passwords/drive_passwords.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/hdd_security.h"
#include "tests/fake/machine.h"

namespace {

// A drive that only counts the freezes that it was asked for.
struct CountingDrive : HddSecurityProtocol {
  CountingDrive() : HddSecurityProtocol{} { Freeze = CountFreeze; }

  static EFI_STATUS CountFreeze(HddSecurityProtocol* self) {
    ++static_cast<CountingDrive*>(self)->freezes;
    return EFI_SUCCESS;
  }

  int freezes = 0;
};

TEST(DriveFreeze, EveryDriveIsFrozenOnceAndADriveThatComesLaterIsLeftAsItIs) {
  fake::PowerOn();
  EngineDrives() = {};  // As at power-on, whatever ran before in this process.
  CountingDrive first, second, late;
  EFI_HANDLE first_handle = nullptr, second_handle = nullptr, late_handle = nullptr;
  ASSERT_EQ(InstallProtocol(first_handle, &first), EFI_SUCCESS);
  ASSERT_EQ(InstallProtocol(second_handle, &second), EFI_SUCCESS);

  HddSecPollInterfaces();
  EXPECT_EQ(first.freezes, 1);
  EXPECT_EQ(second.freezes, 1);

  ASSERT_EQ(InstallProtocol(late_handle, &late), EFI_SUCCESS);
  HddSecPollInterfaces();
  EXPECT_EQ(first.freezes, 1) << "the state is frozen until the next reset";
  EXPECT_EQ(late.freezes, 0);
}

}  // namespace
