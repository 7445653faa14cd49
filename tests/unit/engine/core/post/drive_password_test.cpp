// A drive locked with a password asks for it at power-on, and stays locked without it.

#include <algorithm>

#include "board/storage/drive_security.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/post/post_services.h"
#include "engine/forms/passwords/drive_list.h"
#include "engine/forms/passwords/drive_passwords.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/password_variables.h"
#include "tests/fake/runtime.h"
#include "tests/support/boot_rig.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class DrivePassword : public BootRig {
 protected:
  DrivePassword() {
    AddOperatingSystem(1);
    StoreOrder({1});
    StoreTimeout(0);
  }

  // The drive of the first connector, as setup left it at an earlier power-on: upper-cased.
  static void LockFirstDrive(std::string_view user, std::string_view master = {}) {
    board::DriveLocksVariable locks = {};
    board::StoredLock& lock = locks.slots[0];
    std::copy(user.begin(), user.end(), lock.user.begin());
    lock.user_set = 1;
    std::copy(master.begin(), master.end(), lock.master.begin());
    lock.master_set = !master.empty();
    ASSERT_EQ(WriteVariable(locks.kName, locks.kGuid, locks.kAttributes, AsBytes(locks)),
              EFI_SUCCESS);
  }

  static uint16_t FirstDriveStatus() {
    const auto handles = LocateHandles(HddSecurityProtocol::kGuid);
    auto* security = HandleProtocol<HddSecurityProtocol>(handles.at(0));
    uint16_t status = 0;
    EXPECT_EQ(security->ReadStatus(security, &status), EFI_SUCCESS);
    return status;
  }

  bool Asks(std::u16string_view text) {
    return machine_.RunUntil([&] { return fake::Console().Shows(text); });
  }
  void Type(std::u16string_view keys) {
    fake::Keyboard().Type(keys);
    machine_.RunFor(200);
  }

  fake::Task machine_{[this] {
    Start();
    PostHandOff();
  }};
};

TEST_F(DrivePassword, TheRightPasswordInAnyCaseUnlocksTheDriveAndBoots) {
  LockFirstDrive("DISK7");
  ASSERT_TRUE(Asks(u"Enter User password:"));
  EXPECT_TRUE(fake::Console().Shows(u"P0:Tessel SSD S310 1TB"));
  Type(u"wrong\r");
  ASSERT_TRUE(Asks(u"Invalid Password"));
  Type(u"\r");
  Type(u"disk7\r");
  EXPECT_THAT(booted_, ElementsAre(1));
  EXPECT_EQ(FirstDriveStatus() & kHddSecurityLocked, 0);
}

// A power-on that prompts for no drive adds none of their names to the strings.
TEST_F(DrivePassword, TheDrivesNamesBecomeStringsOnlyWhenShown) {
  ASSERT_TRUE(machine_.RunUntil([&] { return !booted_.empty(); }));
  HddSecDrive& drive = *HddSecGetDrive(0);
  EXPECT_EQ(drive.model, 0);
  EXPECT_EQ(drive.label, 0);
  const size_t added = fake::CallCount(fake::Call::kSetString);
  const StringId label = HddSecDriveLabel(drive);
  EXPECT_GT(fake::CallCount(fake::Call::kSetString), added);
  EXPECT_EQ(HddSecDriveLabel(drive), label);
  EXPECT_EQ(HiiGetStringById(EngineHii().EngineHiiHandle, label, "en-US"),
            u"P0:Tessel SSD S310 1TB");
}

// Without a prompt the drives' count is written once, which is all the page needs.
TEST_F(DrivePassword, APowerOnWithoutALockedDriveWritesTheirCountOnce) {
  ASSERT_TRUE(machine_.RunUntil([&] { return !booted_.empty(); }));
  EXPECT_EQ(std::ranges::count(fake::VariableWrites(), IdeSecDevVariable::kName), 1);
  const std::optional<IdeSecDevVariable> stored =
      ReadVariableAs<IdeSecDevVariable>(IdeSecDevVariable::kName, IdeSecDevVariable::kGuid);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->drive_count, EngineDrives().HddSecDriveCount);
  EXPECT_GT(stored->drive_count, 0);
}

TEST_F(DrivePassword, ThreeWrongUserPasswordsLeaveItLockedWithoutAMasterPassword) {
  LockFirstDrive("DISK7");
  ASSERT_TRUE(Asks(u"Enter User password:"));
  for (int attempt = 0; attempt < 3; ++attempt) {
    Type(u"wrong\r");
    Type(u"\r");
  }
  ASSERT_TRUE(Asks(u"Invalid Password. HDD is Locked"));
  Type(u"\r");
  EXPECT_THAT(booted_, ElementsAre(1));
  EXPECT_NE(FirstDriveStatus() & kHddSecurityLocked, 0);
}

TEST_F(DrivePassword, EscapeOffersTheMasterPassword) {
  LockFirstDrive("DISK7", "MASTER9");
  ASSERT_TRUE(Asks(u"Press ESC To Enter Master Password"));
  fake::Keyboard().Press(SCAN_ESC);
  machine_.RunFor(200);
  ASSERT_TRUE(Asks(u"Enter Master password:"));
  Type(u"master9\r");
  EXPECT_THAT(booted_, ElementsAre(1));
  EXPECT_EQ(FirstDriveStatus() & kHddSecurityLocked, 0);
}

TEST_F(DrivePassword, AnUnlockedDriveIsFrozenBeforeTheBoot) {
  EXPECT_TRUE(machine_.RunUntil([&] { return !booted_.empty(); }));
  EXPECT_NE(FirstDriveStatus() & kHddSecurityFrozen, 0);
  EXPECT_EQ(FirstDriveStatus() & kHddSecurityEnabled, 0);
}

}  // namespace
