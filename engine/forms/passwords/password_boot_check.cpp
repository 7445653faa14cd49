// The prompt that asks for a setup password at boot, and the access that the answer gives.

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/lib/events.h"
#include "engine/core/lib/status_code.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/core/variables/engine_variables.h"
#include "engine/forms/passwords/password_encoding.h"
#include "engine/forms/passwords/password_prompt.h"
#include "engine/forms/passwords/setup_passwords.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/protocols/status_code.h"
#include "strings/passwords.h"

namespace {

// Others hear of the prompt through these event groups.
constexpr EFI_GUID kPromptStartedGroup = "073E7E01-2611-4E85-B896-A3B6767CBA00"_guid;
constexpr EFI_GUID kAdministratorAdmittedGroup = "541D5A75-95EE-43C7-9E5D-2394DC486249"_guid;
constexpr EFI_GUID kUserAdmittedGroup = "AB1404CA-4801-4208-98BF-30D521DAD4D3"_guid;
constexpr EFI_GUID kAllAttemptsFailedGroup = "D69240C0-DD40-4F2D-9863-4848DA6E615F"_guid;
constexpr EFI_GUID kPromptEndedGroup = "B9B038B0-E2B6-4AAB-9435-4165ECFED032"_guid;

constexpr uint32_t kPromptStartedCode = 0x03051006;
constexpr uint32_t kInvalidPasswordCode = 0x03051001;
constexpr uint32_t kErrorMajor = 0x80000000;

constexpr size_t kMinimumBoxWidth = 20;

// Which field the typed text matches, among those that are installed.
AccessLevel Match(const SecretText& typed, InstalledPasswords installed) {
  const std::optional<ZankuvSetupVariable> stored = PasswordVarRead();
  if (!stored || typed.IsEmpty()) return AccessLevel::kNone;
  const PasswordMatcher matcher(typed.View(), kPasswordFieldSize);
  if (installed.administrator && matcher.Matches(AsBytes(stored->administrator_password))) {
    return AccessLevel::kAdministrator;
  }
  if (installed.user && matcher.Matches(AsBytes(stored->user_password))) return AccessLevel::kUser;
  return AccessLevel::kNone;
}

AccessLevel Ask(size_t& attempts_left) {
  const size_t width = std::max(kMinimumBoxWidth, EngineText(Str::kInvalidPassword).size());
  const PasswordPromptPlace place = PasswordPromptDrawBox(Str::kEnterPassword, width);
  const InstalledPasswords installed = PasswordGetInstalled();

  SecretText typed(kSetupPasswordLength);
  while (attempts_left > 0) {
    if (PasswordPromptReadInput(typed, place) == EFI_ABORTED) continue;
    const AccessLevel level = Match(typed, installed);
    typed.Clear();
    if (level != AccessLevel::kNone) {
      // Without an administrator password, the user's gives full access.
      return installed.administrator ? level : AccessLevel::kAdministrator;
    }
    --attempts_left;
    PasswordPromptShowMessage(place, Str::kInvalidPassword, /*wait=*/attempts_left > 0);
  }
  return AccessLevel::kNone;
}

}  // namespace

AccessLevel PasswordCheckAtBoot(size_t& attempts_left) {
  SignalEventByGuid(kPromptStartedGroup);
  LibReportStatusCode(EFI_PROGRESS_CODE, kPromptStartedCode);
  HookCheckPostKey();
  if (LibSystemTable->ConIn) LibSystemTable->ConIn->Reset(LibSystemTable->ConIn, false);
  std::unique_ptr<ScreenSaveRecord> saved = ScreenSave();

  const AccessLevel level = Ask(attempts_left);
  if (level == AccessLevel::kNone) {
    SignalEventByGuid(kAllAttemptsFailedGroup);
    LibReportStatusCode(EFI_ERROR_CODE | kErrorMajor, kInvalidPasswordCode);
  } else {
    ScreenClear();
    ScreenFlush();
    (void)SystemAccessWrite(level);
    SignalEventByGuid(level == AccessLevel::kUser ? kUserAdmittedGroup
                                                  : kAdministratorAdmittedGroup);
  }
  SignalEventByGuid(kPromptEndedGroup);
  ScreenRestore(std::move(saved));
  return level;
}
