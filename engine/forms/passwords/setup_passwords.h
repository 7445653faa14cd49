// The user and administrator passwords, and the access that they give.
#pragma once

#include <cstddef>
#include <optional>

#include "engine/core/post/post_state.h"
#include "platform/vendor/password_variables.h"

struct InstalledPasswords {
  bool user = false;
  bool administrator = false;
};

// The cached copy of the variable, else the stored one. Nothing unless it has the right size.
std::optional<ZankuvSetupVariable> PasswordVarRead();

InstalledPasswords PasswordGetInstalled();

// Sets SystemAccessLevel and tells the forms through the SystemAccess variable.
EFI_STATUS SystemAccessWrite(AccessLevel level);

// Prompts until a password matches or the attempts are used up, which gives kNone.
AccessLevel PasswordCheckAtBoot(size_t& attempts_left);
