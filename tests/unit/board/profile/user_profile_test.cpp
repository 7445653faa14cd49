// The board's user profiles: what a .CMO file holds, and what a load changes.

#include "board/profile/user_profile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/profile/profile_format.h"
#include "gui/setup/setup_service.h"
#include "platform/uefi/owners.h"
#include "platform/vendor/setup_variable.h"
#include "tests/support/setup_rig.h"

namespace board {
namespace {

// RefusalOf and the damaged-file cases use this identity unless a case passes another one.
constexpr ProfileIdentity kHere = {
    .board = "KAL Z990M-ACE SERIES", .cpu_family = 23, .control_version = 1};
const Bytes kSettings = {1, 2, 3, 4, 5, 6, 7, 8};

// ProfileParse returns either the settings or the reason for refusing them. A successful parse is
// turned into kUserProfileLoaded, so a file that is wrongly accepted shows up as a plain mismatch
// in the table below.
UserProfileResult RefusalOf(ByteView file, const ProfileIdentity& identity = kHere) {
  const auto parsed = ProfileParse(identity, file, kSettings.size());
  const auto* refused = std::get_if<UserProfileResult>(&parsed);
  return refused ? *refused : kUserProfileLoaded;
}

TEST(ProfileFormat, KeepsTheSettingsAndTheMachineThatTheyAreFor) {
  const Bytes file = ProfileBuild(kHere, kSettings);
  ASSERT_EQ(file.size(), sizeof(ProfileHeader) + kSettings.size());
  EXPECT_EQ(std::get<Bytes>(ProfileParse(kHere, file, kSettings.size())), kSettings);
  // This is the published check value of the standard CRC-32 for these nine digits, so a changed
  // polynomial, bit order or final inversion would be noticed here.
  EXPECT_EQ(ProfileCrc32(AsBytes(std::string_view("123456789"))), 0xCBF43926u);
}

TEST(ProfileFormat, RefusesWhatIsDamagedOrForAnotherMachine) {
  const Bytes file = ProfileBuild(kHere, kSettings);
  Bytes flipped = file;
  // The settings follow the header, so the last byte is the setting 8, which becomes 9. The length
  // and the header stay as they were.
  flipped.back() ^= 1;
  Bytes longer = file;
  longer.push_back(0);
  Bytes foreign_magic = file;
  foreign_magic[0] = 'X';
  // The damaged files are parsed with the matching identity. The last three cases use the intact
  // file and change one identity field at a time, so that the expected refusal can come from that
  // field alone.
  struct Case {
    const char* what;
    Bytes file;
    ProfileIdentity here;
    UserProfileResult expected;
  } cases[] = {
      {"empty", {}, kHere, kUserProfileDamaged},
      {"header cut", Bytes(file.begin(), file.begin() + 20), kHere, kUserProfileDamaged},
      {"settings cut", Bytes(file.begin(), file.end() - 1), kHere, kUserProfileDamaged},
      {"a tail", longer, kHere, kUserProfileDamaged},
      {"a changed byte", flipped, kHere, kUserProfileDamaged},
      {"not a profile", foreign_magic, kHere, kUserProfileDamaged},
      {"another board", file, {"KAL B450", 23, 1}, kUserProfileOtherPlatform},
      {"another family", file, {kHere.board, 25, 1}, kUserProfileOtherCpuFamily},
      {"another layout", file, {kHere.board, 23, 2}, kUserProfileOtherControlVersion},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(RefusalOf(each.file, each.here), each.expected) << each.what;
  }
}

class UserProfileCallbackTest : public SetupRig {
 protected:
  // This is a reference to the cached variable itself, so an assignment through it changes what
  // the callback saves.
  static SetupVariable& Cached() { return *GuiCachedVariable<SetupVariable>(); }
};

TEST_F(UserProfileCallbackTest, ASavedProfileBringsTheSettingsBack) {
  EnterSetup();
  const UserProfileCallback callback = GetUserProfileCallback();
  ASSERT_NE(callback, nullptr);
  Cached().fast_boot = 1;
  uint64_t size = 0;
  void* contents = nullptr;
  ASSERT_EQ(callback(kUserProfileSave, &size, &contents), 0);
  // The saved buffer belongs to the caller and comes from the pool. It must outlive the load
  // below, which reads the same contents.
  const PoolPtr<void> owned(contents);
  ASSERT_EQ(size, sizeof(ProfileHeader) + sizeof(SetupVariable));

  // The cache now differs from the saved file, so only the load can bring the 1 back.
  Cached().fast_boot = 0;
  EXPECT_EQ(callback(kUserProfileLoad, &size, &contents), kUserProfileLoaded);
  EXPECT_EQ(Cached().fast_boot, 1);
}

TEST_F(UserProfileCallbackTest, ADamagedProfileChangesNothing) {
  EnterSetup();
  const UserProfileCallback callback = GetUserProfileCallback();
  uint64_t size = 0;
  void* contents = nullptr;
  ASSERT_EQ(callback(kUserProfileSave, &size, &contents), 0);
  const PoolPtr<void> owned(contents);
  static_cast<uint8_t*>(contents)[sizeof(ProfileHeader) + 4] ^= 0xFF;  // Inside the settings.

  // A full copy taken before the load, so that a refusal after part of the settings was already
  // written would also be seen.
  const SetupVariable before = Cached();
  EXPECT_EQ(callback(kUserProfileLoad, &size, &contents), kUserProfileDamaged);
  EXPECT_EQ(std::memcmp(&before, &Cached(), sizeof before), 0);
}

}  // namespace
}  // namespace board
