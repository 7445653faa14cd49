// At power-on, asks for the password of every locked drive, and tells the firmware when that is
// over. The round runs in a protocol notification at TPL_CALLBACK, so its prompt polls the keys.

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/lib/events.h"
#include "engine/core/lib/status_code.h"
#include "engine/core/logo/graphics.h"
#include "engine/core/post/hook_defaults.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/core/screen/text_wrap.h"
#include "engine/forms/passwords/drive_list.h"
#include "engine/forms/passwords/drive_passwords.h"
#include "engine/forms/passwords/password_prompt.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/protocols/status_code.h"
#include "platform/uefi/variables.h"
#include "strings/passwords.h"

namespace {

constexpr size_t kUserAttempts = 3;
constexpr size_t kAllAttempts = 5;
constexpr size_t kMinimumBoxWidth = 32;
constexpr uint32_t kDriveStaysLockedCode = 0x03051004;
constexpr uint32_t kErrorMajor = 0x80000000;

uint16_t StatusOf(const HddSecDrive& drive) {
  uint16_t status = 0;
  (void)drive.security->ReadStatus(drive.security, &status);
  return status;
}

bool CountExpired(const HddSecDrive& drive) {
  return (StatusOf(drive) & kHddSecurityCountExpired) != 0;
}

void ShowPowerCycleNotice() {
  const PasswordPromptPlace place = PasswordPromptDrawBox(Str::kPowerCycleToUnlock, 0);
  PasswordPromptShowMessage(place, Str::kPowerCycleToUnlock, /*wait=*/true);
}

// One attempt: false when the user gave up with Esc.
bool Attempt(HddSecDrive& drive, const PasswordPromptPlace& place, StringId question, bool user,
             SecretText& typed, bool& unlocked) {
  PasswordPromptShowMessage({place.column, place.row - 1, place.width}, question, false);
  if (PasswordPromptReadInput(typed, place) == EFI_ABORTED) return false;
  unlocked = !EFI_ERROR(HddPasswordUnlock(typed.View(), drive, user));
  typed.Clear();
  return true;
}

// The text box for one drive, titled with `label`. Returns false when the attempt count ran out at
// the drive.
bool HddPasswordPromptDrive(StringId label, HddSecDrive& drive) {
  HookCheckPostKey();
  if (LibSystemTable->ConIn) LibSystemTable->ConIn->Reset(LibSystemTable->ConIn, false);
  HddSecuritySignalEvent(kHddPromptStartGroup);

  const size_t width =
      std::max(kMinimumBoxWidth, StrCells(EngineText(Str::kEnterDriveUserPassword)));
  SecretText typed(kHddPasswordBytes);
  size_t attempts = 0;
  bool unlocked = false;

  PasswordPromptPlace place = PasswordPromptDrawBox(label, width);
  while (!unlocked && attempts < kUserAttempts) {
    if (CountExpired(drive)) return ShowPowerCycleNotice(), false;
    PasswordPromptShowMessage({place.column, place.row + 1, place.width},
                              Str::kEscapeForMasterPassword, false);
    if (!Attempt(drive, place, Str::kEnterDriveUserPassword, true, typed, unlocked)) break;
    ++attempts;
    if (!unlocked) PasswordPromptShowMessage(place, Str::kInvalidPassword, true);
  }

  uint32_t flags = 0;
  const bool master_offered =
      !EFI_ERROR(drive.security->ReadPasswordFlags(drive.security, &flags)) &&
      (flags & kHddMasterPasswordSet);
  if (!unlocked && master_offered && attempts < kAllAttempts) {
    ScreenClear();
    place = PasswordPromptDrawBox(Str::kEnterDriveMasterPassword, width);
    while (!unlocked && attempts < kAllAttempts) {
      if (CountExpired(drive)) return ShowPowerCycleNotice(), false;
      if (!Attempt(drive, place, Str::kEnterDriveMasterPassword, false, typed, unlocked)) break;
      ++attempts;
      if (!unlocked && attempts < kAllAttempts) {
        PasswordPromptShowMessage(place, Str::kInvalidPassword, true);
      }
    }
  }

  if (!unlocked) {
    PasswordPromptShowMessage(place, Str::kDriveStaysLocked, true);
    LibReportStatusCode(EFI_ERROR_CODE | kErrorMajor, kDriveStaysLockedCode);
  }
  return true;
}

void EndPrompt() {
  HddSecuritySignalEvent(kHddPromptEndGroup);
  if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = LibSystemTable->ConOut) {
    console->Reset(console, false);
    console->SetAttribute(console, kBrightTextAttribute);
    console->ClearScreen(console);
  }
}

void WriteDriveCount() {
  using Variable = IdeSecDevVariable;
  const Variable variable = {.drive_count = EngineDrives().HddSecDriveCount};
  (void)WriteVariable(Variable::kName, Variable::kGuid, Variable::kAttributes, AsBytes(variable));
}

void HddPasswordUnlockAllAtPost() {
  const std::optional<BltImage> screen = GopCaptureScreen();
  HddSecBuildDriveList();
  HddSecDrives& drives = EngineDrives();
  for (HddSecDrive& drive : drives.HddSecDriveList) {
    if (drives.HddSecFrozen || !drive.locked || drive.asked) continue;
    drive.asked = true;
    HddPasswordPromptDrive(HddSecDriveLabel(drive), drive);
    EndPrompt();
  }
  WriteDriveCount();
  GopRestoreScreen(screen);
}

std::vector<EFI_HANDLE> HandlesOfRound(HddSecRound& round) {
  if (std::exchange(round.first, false)) return LocateHandles(kHddSecurityArrivalGuid);
  std::vector<EFI_HANDLE> handles;
  EFI_HANDLE handle = nullptr;
  size_t size = sizeof handle;
  while (LibBootServices->LocateHandle(ByRegisterNotify, nullptr, round.registration, &size,
                                       &handle) == EFI_SUCCESS) {
    handles.push_back(handle);
    size = sizeof handle;
  }
  return handles;
}

void AnnounceRoundDone() {
  const std::vector<EFI_HANDLE> done = LocateHandles(kHddPromptRoundDoneGuid);
  if (done.empty()) {
    EFI_HANDLE handle = nullptr;
    (void)LibBootServices->InstallProtocolInterface(&handle, &kHddPromptRoundDoneGuid,
                                                    EFI_NATIVE_INTERFACE, nullptr);
  } else {
    (void)LibBootServices->ReinstallProtocolInterface(done.front(), &kHddPromptRoundDoneGuid,
                                                      nullptr, nullptr);
  }
}

void HddSecProtocolNotify(EFI_EVENT, void* context) {
  if (!context) return;
  std::vector<EFI_HANDLE> handles = HandlesOfRound(*static_cast<HddSecRound*>(context));
  HddSecBuildDriveList();
  const std::vector<HddSecDrive>& list = EngineDrives().HddSecDriveList;
  const bool someone_locked = std::ranges::any_of(
      list, [](const HddSecDrive& drive) { return drive.locked && !drive.asked; });
  // Each way writes the count, which makes the variable where it is missing. Only the prompts,
  // which wait for the user, need it to be there first; a second write costs the boot about 1 ms.
  if (someone_locked) {
    using Variable = IdeSecDevVariable;
    if (!ReadVariableAs<Variable>(Variable::kName, Variable::kGuid)) WriteDriveCount();
    HddPasswordUnlockAllAtPost();
  } else {
    WriteDriveCount();
  }
  for (const HddSecDrive& drive : list) {
    (void)LibBootServices->ConnectController(drive.handle, nullptr, nullptr, true);
  }
  for (EFI_HANDLE handle : handles) {
    if (HandleHasProtocol(handle, kHddSecurityHandledGuid)) continue;
    (void)LibBootServices->InstallProtocolInterface(&handle, &kHddSecurityHandledGuid,
                                                    EFI_NATIVE_INTERFACE, nullptr);
  }
  AnnounceRoundDone();
}

}  // namespace

// Runs once per power-on.
void HddSecPasswordCheckHook() {
  HddSecRound& round = EngineDrives().round;
  round = {};
  if (EFI_ERROR(LibBootServices->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, HddSecProtocolNotify,
                                             &round, &round.event))) {
    return;
  }
  (void)LibBootServices->RegisterProtocolNotify(&kHddSecurityArrivalGuid, round.event,
                                                &round.registration);
  LibBootServices->SignalEvent(round.event);
}
