// The setup password prompt at boot, as the user meets it on the text console.

#include <algorithm>

#include "engine/core/post/post_passwords.h"
#include "engine/core/post/post_services.h"
#include "engine/core/post/post_state.h"
#include "engine/forms/passwords/password_encoding.h"
#include "platform/uefi/variables.h"
#include "tests/support/boot_rig.h"

namespace {

using fake::Outcome;
using testing::ElementsAre;
using testing::IsEmpty;

class PostPassword : public BootRig {
 protected:
  PostPassword() {
    AddOperatingSystem(1);
    StoreOrder({1});
    StoreTimeout(0);
  }

  // Both passwords are stored hashed, as setup stores them.
  void StorePasswords(std::u16string_view user, std::u16string_view administrator) {
    ZankuvSetupVariable settings = {};
    const auto put = [](std::u16string_view text, char16_t* field) {
      const std::optional<Bytes> encoded = PasswordEncode(text, sizeof settings.user_password);
      ASSERT_TRUE(encoded);
      std::copy(encoded->begin(), encoded->end(), reinterpret_cast<uint8_t*>(field));
    };
    put(user, settings.user_password);
    put(administrator, settings.administrator_password);
    settings.logo_mode = LogoMode::kOff;
    StoreSettings(settings);
  }

  bool Asks() {
    return machine_.RunUntil([] { return fake::Console().Shows(u"Enter Password"); });
  }
  bool Refuses() {
    return machine_.RunUntil([] { return fake::Console().Shows(u"Invalid Password"); });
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

TEST_F(PostPassword, TheUserPasswordAdmitsWithUserAccessInAnyCase) {
  StorePasswords(u"Secret", u"Boss");
  ASSERT_TRUE(Asks());
  Type(u"sECRET\r");
  EXPECT_THAT(booted_, ElementsAre(1));
  EXPECT_EQ(EnginePost().SystemAccessLevel, AccessLevel::kUser);
  EXPECT_EQ(ReadVariableAs<uint8_t>(u"SystemAccess", "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid),
            1);
}

TEST_F(PostPassword, IsAskedForOnlyOncePerBoot) {
  StorePasswords(u"Secret", u"Boss");
  ASSERT_TRUE(Asks());
  Type(u"secret\r");
  ASSERT_THAT(booted_, ElementsAre(1));
  // Not even a check that finds no access granted asks again.
  EnginePost().SystemAccessLevel = AccessLevel::kNone;
  EXPECT_EQ(fake::Run([] { EXPECT_EQ(PostCheckPassword(), EFI_SUCCESS); }, 1'000),
            Outcome::kReturned);
}

TEST_F(PostPassword, TheAdministratorPasswordGivesFullAccess) {
  StorePasswords(u"Secret", u"Boss");
  ASSERT_TRUE(Asks());
  Type(u"boss\r");
  EXPECT_THAT(booted_, ElementsAre(1));
  EXPECT_EQ(EnginePost().SystemAccessLevel, AccessLevel::kAdministrator);
}

TEST_F(PostPassword, AWrongPasswordIsRefusedAndTheRightOneThenAdmits) {
  StorePasswords(u"Secret", u"Boss");
  ASSERT_TRUE(Asks());
  Type(u"guess\r");
  ASSERT_TRUE(Refuses());
  EXPECT_THAT(booted_, IsEmpty());
  Type(u"\r");  // The message waits for Enter.
  Type(u"secret\r");
  EXPECT_THAT(booted_, ElementsAre(1));
}

TEST_F(PostPassword, ThreeWrongPasswordsNeverBoot) {
  StorePasswords(u"Secret", u"Boss");
  ASSERT_TRUE(Asks());
  for (int attempt = 0; attempt < 2; ++attempt) {
    Type(u"guess\r");
    Type(u"\r");  // Enter takes the message away; the keyboard drops what was typed beyond it.
  }
  Type(u"guess\r");
  // No Enter is awaited after the last one, and no later key gets in.
  Type(u"secret\r");
  EXPECT_EQ(machine_.RunFor(5'000), Outcome::kRunning);
  EXPECT_THAT(booted_, IsEmpty());
  EXPECT_EQ(EnginePost().SystemAccessLevel, AccessLevel::kNone);
}

TEST_F(PostPassword, EscapeAndAnEmptyLineCostNoAttemptOrAdmitNobody) {
  StorePasswords(u"Secret", u"Boss");
  ASSERT_TRUE(Asks());
  for (int press = 0; press < 4; ++press) {
    fake::Keyboard().Press(SCAN_ESC);
    machine_.RunFor(100);
  }
  Type(u"\r");  // Empty: refused, and counted.
  Type(u"\r");
  EXPECT_THAT(booted_, IsEmpty());
  Type(u"secret\r");
  EXPECT_THAT(booted_, ElementsAre(1));
}

TEST_F(PostPassword, TheLineTakesTwentyCharactersAndShowsStars) {
  StorePasswords(u"ABCDEFGHIJKLMNOPQRST", u"Boss");
  ASSERT_TRUE(Asks());
  Type(u"abcdefghijklmnopqrstuvw");
  EXPECT_TRUE(fake::Console().Shows(std::u16string(20, u'*')));
  EXPECT_FALSE(fake::Console().Shows(std::u16string(21, u'*')));
  EXPECT_FALSE(fake::Console().Shows(u"abc"));
  Type(u"\r");
  EXPECT_THAT(booted_, ElementsAre(1));
}

}  // namespace
