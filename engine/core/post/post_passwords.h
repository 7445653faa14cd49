// When the password prompt is shown. A prompt that fails halts the machine.
#pragma once

#include "platform/uefi/types.h"
#include "platform/vendor/setup_state.h"

// Asks for a password, once per boot, when a user password is installed.
EFI_STATUS PostCheckPassword();

// The handler of HOOK_POST_PASSWORD_CHECK: PostCheckPassword, unless the platform waives it.
EFI_STATUS PostCheckUserPsw();

// The handler of HOOK_ENTER_SETUP: asks when an administrator password is installed.
void SetupCheckPassword();
