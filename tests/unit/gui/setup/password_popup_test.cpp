// Setting, changing and clearing the setup passwords in the graphical popup.

#include <algorithm>

#include "board/storage/drive_security.h"
#include "engine/core/variables/engine_variables.h"
#include "engine/core/variables/var_cache.h"
#include "platform/vendor/password_variables.h"
#include "tests/support/setup_rig.h"

namespace {

// Opens the Security page, then works the popup by keys and buttons and checks the result in the
// cached password variable, so most changes are judged before any save of setup itself.
class PasswordPopupTest : public SetupRig {
 protected:
  void SetUp() override {
    EnterSetup();
    Activate(u"Security");
  }

  // Works only while no administrator password is set, since with one the popup asks for the
  // current password first.
  void OpenAdministratorPassword() {
    Activate(u"Set Administrator Password");
    ASSERT_TRUE(Shows(u"Create New Password"));
  }

  // Types into the focused field and goes on with Enter, as a user would.
  void Fill(std::u16string_view text) {
    Type(text);
    Press(keys::kEnter);
  }

  // Returns a copy, so an earlier result can be compared with a later one. Without a usable cached
  // variable it is all zeros, which IsSet reads as no password.
  static ZankuvSetupVariable Cached() {
    return LoadAs<ZankuvSetupVariable>(VarCacheGetCopy(EngineVarPassword))
        .value_or(ZankuvSetupVariable{});
  }
  static bool IsSet(const char16_t (&field)[kSetupPasswordLength]) {
    return std::any_of(std::begin(field), std::end(field), [](char16_t unit) { return unit; });
  }
  // Searches the full length of the field and does not stop at a zero unit, so text left behind
  // one would be found too.
  static bool HoldsText(const char16_t (&field)[kSetupPasswordLength], std::u16string_view text) {
    return std::u16string_view(field, kSetupPasswordLength).find(text) != std::u16string::npos;
  }
};

TEST_F(PasswordPopupTest, ANewPasswordIsStoredHashedAfterItsConfirmation) {
  OpenAdministratorPassword();
  SaveScreenshot("password_popup_new");
  Fill(u"Secret");
  Fill(u"secret");  // Case does not matter.
  PressButtonNamed(u"Ok");
  EXPECT_FALSE(Shows(u"Create New Password"));
  EXPECT_TRUE(IsSet(Cached().administrator_password));
  // Looks for capitals because case is ignored; the field must not hold the word in that form.
  EXPECT_FALSE(HoldsText(Cached().administrator_password, u"SECRET"));
  EXPECT_FALSE(IsSet(Cached().user_password));
}

TEST_F(PasswordPopupTest, AMismatchOrAShortPasswordIsRefusedAndTheFieldsAreEmptied) {
  // One pair differs by a letter, the other matches but is too short; both get the same message.
  // Since nothing is stored, the next round can open the popup for a new password again.
  for (const auto& [fresh, confirmation] :
       {std::pair{u"Secret", u"Secrets"}, std::pair{u"ab", u"ab"}}) {
    OpenAdministratorPassword();
    Fill(fresh);
    Fill(confirmation);
    PressButtonNamed(u"Ok");
    ASSERT_TRUE(Shows(u"Invalid Password"));
    PressButtonNamed(u"Cancel");
    EXPECT_FALSE(IsSet(Cached().administrator_password));
  }
}

TEST_F(PasswordPopupTest, ChangingAndClearingNeedTheCurrentPassword) {
  OpenAdministratorPassword();
  Fill(u"Secret");
  Fill(u"Secret");
  PressButtonNamed(u"Ok");
  // Kept to show that a refused change leaves every unit of the stored hash alone.
  const ZankuvSetupVariable first = Cached();

  Activate(u"Set Administrator Password");
  ASSERT_TRUE(Shows(u"Enter Current Password"));
  SaveScreenshot("password_popup_change");
  // The new password and its confirmation agree, so only the wrong current password can be the
  // reason for the refusal.
  Fill(u"wrong");
  Fill(u"Other1");
  Fill(u"Other1");
  PressButtonNamed(u"Ok");
  ASSERT_TRUE(Shows(u"Invalid Current Password. Retry?"));
  PressButtonNamed(u"Cancel");
  EXPECT_TRUE(std::ranges::equal(first.administrator_password, Cached().administrator_password));

  Activate(u"Set Administrator Password");
  // The right current password with both new fields left empty means clearing, which needs one
  // more "Ok". The lower case shows that case is ignored here as well.
  Fill(u"secret");
  PressButtonNamed(u"Ok");
  ASSERT_TRUE(Shows(u"Clear Old Password. Continue?"));
  PressButtonNamed(u"Ok");
  EXPECT_FALSE(IsSet(Cached().administrator_password));
}

TEST_F(PasswordPopupTest, EscapeLeavesThePasswordAsItWas) {
  OpenAdministratorPassword();
  Type(u"Secret");
  Press(keys::kEscape);
  EXPECT_FALSE(Shows(u"Create New Password"));
  EXPECT_FALSE(IsSet(Cached().administrator_password));
}

// Only "Ok" stores: Esc after the confirmation, typed or finished with Enter, stores nothing.
TEST_F(PasswordPopupTest, EscapeAfterTheConfirmationStoresNothing) {
  for (const bool confirmed : {false, true}) {
    SCOPED_TRACE(confirmed ? "confirmed with Enter" : "confirmation typed");
    OpenAdministratorPassword();
    Fill(u"Secret");
    confirmed ? Fill(u"Secret") : Type(u"Secret");
    Press(keys::kEscape);
    EXPECT_FALSE(Shows(u"Create New Password"));
    EXPECT_FALSE(IsSet(Cached().administrator_password));
  }
}

// No save of setup follows, yet the lock is already stored. "Disk7" and "disk7" count as equal,
// and the drive's slot holds the text in capitals, in its first 5 bytes.
TEST_F(PasswordPopupTest, ADrivePasswordIsTakenByTheDriveAtOnce) {
  Activate(u"P0:Tessel SSD S310 1TB");
  ASSERT_EQ(ValueOf(u"Security Enabled"), u"No");
  Activate(u"Set User Password");
  ASSERT_TRUE(Shows(u"Create New Password"));
  Fill(u"Disk7");
  Fill(u"disk7");
  PressButtonNamed(u"Ok");
  SaveScreenshot("drive_security_page");
  EXPECT_EQ(ValueOf(u"Security Enabled"), u"Yes");
  const auto locks = Stored<board::DriveLocksVariable>();
  EXPECT_EQ(locks.slots[0].user_set, 1);
  EXPECT_EQ(std::string(locks.slots[0].user.begin(), locks.slots[0].user.begin() + 5), "DISK7");
}

}  // namespace
