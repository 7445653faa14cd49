#include "engine/core/post/post_passwords.h"

#include <utility>

#include "engine/core/post/post_state.h"
#include "engine/core/post/ui_plugin.h"
#include "engine/forms/passwords/setup_passwords.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/post_variables.h"

namespace {

// Tells the other handlers of HOOK_POST_PASSWORD_CHECK that a prompt has used the screen.
constexpr EFI_STATUS kPromptWasShown = 1;

// Keys are still read, so that the keyboard's driver can serve Ctrl+Alt+Del.
[[noreturn]] void LockOut() {
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input = LibSystemTable->ConIn;
  if (!input) hw::Halt();
  while (true) {
    size_t index = 0;
    EFI_INPUT_KEY key;
    LibBootServices->WaitForEvent(1, &input->WaitForKey, &index);
    input->ReadKeyStroke(input, &key);
  }
}

void DemandPassword(UiPluginPrompt occasion) {
  size_t attempts = 3;
  AccessLevel level;
  if (EFI_ERROR(UiPluginConnect())) {
    level = PasswordCheckAtBoot(attempts);
  } else {
    level = AccessLevel{EnginePost().EngineUiPlugin->CheckPassword(occasion, &attempts)};
    SystemAccessWrite(level);
  }
  if (level == AccessLevel::kNone) LockOut();
}

}  // namespace

EFI_STATUS PostCheckPassword() {
  if (std::exchange(EnginePost().password_checked, true) ||
      EnginePost().SystemAccessLevel != AccessLevel::kNone || !PasswordGetInstalled().user) {
    return EFI_SUCCESS;
  }
  DemandPassword(UiPluginPrompt::kAtPost);
  return kPromptWasShown;
}

EFI_STATUS PostCheckUserPsw() {
  using Policy = CheckUserPswVariable;
  const std::optional<Policy> policy = ReadVariableAs<Policy>(Policy::kName, Policy::kGuid);
  const SetupStateData* state =
      EnginePost().EngineSetupState ? EnginePost().EngineSetupState->data : nullptr;
  const bool wanted = (policy && policy->always) || !state || state->check_password_at_post == 1;
  return wanted ? PostCheckPassword() : EFI_SUCCESS;
}

void SetupCheckPassword() {
  if (EnginePost().SystemAccessLevel != AccessLevel::kNone) return;
  if (PasswordGetInstalled().administrator) {
    DemandPassword(UiPluginPrompt::kAtSetupEntry);
  } else {
    SystemAccessWrite(AccessLevel::kAdministrator);
  }
}
