// The power-on flow, from the end of the self test to setup or a boot.

#include "engine/core/boot/boot_options.h"
#include "engine/core/driver_entry.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/lib/events.h"
#include "engine/core/lib/firmware.h"
#include "engine/core/lib/speed_marks.h"
#include "engine/core/post/boot_flow.h"
#include "engine/core/post/boot_sequence.h"
#include "engine/core/post/failure_notice.h"
#include "engine/core/post/language_list.h"
#include "engine/core/post/post_keys.h"
#include "engine/core/post/post_screen.h"
#include "engine/core/post/post_services.h"
#include "engine/core/post/post_state.h"
#include "engine/core/screen/screen_style.h"
#include "engine/core/setup_data/setup_data.h"
#include "engine/core/variables/damaged_variables.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/passwords/setup_passwords.h"
#include "engine/front_end.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"
#include "platform/vendor/post_variables.h"

namespace {

constexpr EFI_GUID kWaitBeginsEventGuid = "1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D"_guid;
constexpr EFI_GUID kWaitEndedEventGuid = "CAD40D6E-C871-4398-910D-2D74EE94711A"_guid;
constexpr EFI_GUID kSetupReturnedEventGuid = "03CCB061-CDA8-4C45-9609-ECDBCFD9E239"_guid;

// The time-out, in tenths of a second.
using Tenths = uint16_t;
constexpr Tenths kWaitForEver = 0xFFFF;
constexpr Tenths kLongestWait = 0xFFFE;
constexpr uint64_t kTimerTicksPerTenth = kTimerTicksPerSecond / 10;

bool KeyHasChosen() {
  return EnginePost().EnterSetupFlag || EnginePost().PostBootFlow != BootFlow::kNormal;
}

// A fast boot does not wait, but a key that is already on its way gets a second to arrive.
void GiveFastBootKeyItsChance() {
  constexpr uint16_t kKeyboardStatusPort = 0x64;
  constexpr uint8_t kKeyboardDataWaiting = 0x01;
  constexpr uint16_t kPostCodePort = 0x80;
  constexpr size_t kOneSecond = 1'000'000;

  if (EnginePost().EnterSetupFlag || BootFlowRead() != BootFlow::kFastBoot) return;
  const uint8_t keyboard_status = hw::In8(kKeyboardStatusPort);
  if (!(keyboard_status & kKeyboardDataWaiting)) return;

  ScopedEvent poll;  // Without it there is still the check after the pause.
  (void)poll.CreateTimer(TimerPeriodic, kTimerTicksPerTenth, [] { HookCheckPostKey(); });
  hw::Out8(kPostCodePort, keyboard_status);
  LibBootServices->Stall(kOneSecond);
  HookCheckPostKey();
}

void BeginFlow() {
  using Update = EnterZoUpdateVariable;
  const std::optional<Update> update = ReadVariableAs<Update>(Update::kName, Update::kGuid);
  // After a flash update, and in recovery, the flash tool is all that runs.
  const EFI_HOB_HANDOFF_INFO_TABLE* hand_off = GetHobList();
  const bool flash_boot = hand_off && (hand_off->BootMode == BOOT_ON_FLASH_UPDATE ||
                                       hand_off->BootMode == BOOT_IN_RECOVERY_MODE);
  if ((update && update->requested == 1) || flash_boot)
    EnginePost().PostBootFlow = BootFlow::kZoUpdate;
  HookRun(HOOK_POST_FLOW_BEGIN);

  if (!EnginePost().PostScreenStarted) PostStartScreen();
  if (EngineVarCache().VarCacheCurrent.empty())
    (void)VarCacheLoad();  // Reads fall back to storage without it.
  PostKeyCheckTimerClose();
  GiveFastBootKeyItsChance();

  // Whatever the caller's level, the rest runs at the lowest.
  LibBootServices->RaiseTPL(TPL_HIGH_LEVEL);
  LibBootServices->RestoreTPL(TPL_APPLICATION);

  BootEnumerateOptions();
  LanguageBuildList();
  EnginePost().PostState = POST_STATE_WAIT_KEY;
}

Tenths ReadTimeout() {
  constexpr uint16_t kDefaultSeconds = 10;
  const Bytes stored = VarReadByIndex(EngineVarTimeout);
  std::optional<uint16_t> seconds;
  if (stored.size() == sizeof(uint16_t)) {
    seconds = LoadAs<uint16_t>(stored);
  } else if (!stored.empty()) {
    VarReportDamaged(BootTimeoutVariable::kName, "not a number of seconds, so 10 stand in");
  }
  if (!seconds) {
    seconds = kDefaultSeconds;
    (void)VarWriteByIndex(EngineVarTimeout, AsBytes(*seconds));
  }
  if (*seconds == kWaitForEver) return kWaitForEver;
  return *seconds >= kLongestWait / 10 ? kLongestWait : static_cast<Tenths>(*seconds * 10);
}

// Weighs what the early keys asked for against the stored flow. False when they cancel a fast boot.
bool MergeEarlyRequest() {
  if (!KeyHasChosen()) return true;
  const BootFlow stored = BootFlowRead();
  if (stored == BootFlow::kFastBoot &&
      (EnginePost().PostBootFlow != stored || EnginePost().EnterSetupFlag))
    return false;
  if (stored == BootFlow::kNormal) {
    BootFlowWrite(EnginePost().PostBootFlow);
  } else {
    EnginePost().PostBootFlow = BootFlow::kNormal;
  }
  return true;
}

void WaitForKeys(Tenths timeout) {
  bool over = timeout == 0;
  EFI_EVENT timer = nullptr;
  if (!over && timeout != kWaitForEver &&
      EFI_ERROR(TimerEventStart(&timer, PostTimeoutNotify, &over, TimerRelative,
                                timeout * kTimerTicksPerTenth))) {
    over = true;
  }
  SignalEventByGuid(kWaitBeginsEventGuid);
  while (!over && !KeyHasChosen()) {
    HookCheckPostKey();
    HookRun(HOOK_POST_WAIT_TICK);
  }
  SignalEventByGuid(kWaitEndedEventGuid);
  EventCloseAndClear(&timer);
}

// Runs the boot flow's entry and the time-out. False when a fast boot has to be given up.
bool SettleBootFlow() {
  Tenths timeout = ReadTimeout();
  HookCheckPostKey();
  if (!MergeEarlyRequest()) return false;
  PostCheckBoardFailure();

  const EFI_STATUS verdict = BootFlowHandlePost();
  if (verdict == EFI_UNSUPPORTED) {
    if (timeout != 0) timeout = kWaitForEver;
    EnginePost().StayInSetupFlag = true;
  } else if (verdict == EFI_NOT_STARTED) {
    timeout = 0;
  }

  if (EnginePost().PostBootFlow != BootFlow::kFastBoot) {
    EnginePost().PostBootFlow = BootFlow::kNormal;
  } else if (EnginePost().SystemAccessLevel == AccessLevel::kNone && PasswordGetInstalled().user) {
    return false;
  }

  WaitForKeys(timeout);
  if (!EnginePost().StayInSetupFlag && EnginePost().PostBootFlow != BootFlow::kNormal) {
    BootFlowWrite(EnginePost().PostBootFlow);
    BootFlowHandlePost();
  }
  return true;
}

// Keys typed before setup do not reach it. What has come in is read first, so that the keyboard's
// reset starts from an empty buffer: a reset that met the setup key's release still on its way
// took about 75 ms of the setup key's wait for the first picture.
void ResetConsoleInput(EFI_SIMPLE_TEXT_INPUT_PROTOCOL& input) {
  constexpr size_t kMostKeysRead = 64;  // A stuck key must not hold setup up.
  EFI_INPUT_KEY key;
  for (size_t read = 0; read < kMostKeysRead && !EFI_ERROR(input.ReadKeyStroke(&input, &key));)
    ++read;
  input.Reset(&input, /*extended_verification=*/false);
}

void RunSetupIfRequested(EFI_STATUS& status) {
  if (EnginePost().SystemAccessLevel == AccessLevel::kUser) EnginePost().EnterSetupFlag = false;
  if (!EnginePost().EnterSetupFlag) return;

  EnginePost().PostMessagesEnabled = false;
  EnginePost().SetupActiveFlag = true;
  if (EnginePost().PostState != POST_STATE_BOOT_MENU)
    EnginePost().PostState = POST_STATE_ENTER_SETUP;
  if (LibSystemTable->ConIn) ResetConsoleInput(*LibSystemTable->ConIn);
  status = GuiSetupEntry();
  SignalEventByGuid(kSetupReturnedEventGuid);
  EnginePost().SetupActiveFlag = false;
  EnginePost().PostMessagesEnabled = true;
}

// A new machine gets its password variable before it first boots.
void StartUpOnce() {
  if (VarReadByIndex(EngineVarPassword).size() < kPasswordVariableSize) {
    EngineReleaseData(SetupStartUp());
  }
}

}  // namespace

EFI_STATUS PostHandOff() {
  EFI_STATUS status = EFI_UNSUPPORTED;
  if (++EnginePost().PostHandOffDepth > 1) {
    EnginePost().EnterSetupFlag = true;
    RunSetupIfRequested(status);
    --EnginePost().PostHandOffDepth;
    return status;
  }

  SpeedMarkHandOff();
  BeginFlow();
  if (SettleBootFlow()) {
    do {
      RunSetupIfRequested(status);
      while (EnginePost().StayInSetupFlag) {
        EnginePost().EnterSetupFlag = true;
        RunSetupIfRequested(status);
      }
      StartUpOnce();
    } while (PostRunBootSequence(status) != BootSequenceEnd::kFastBootFailed);
  }
  PostResetBootFlow();
  return status;
}

EFI_STATUS PostResetBootFlow() {
  EnginePost().PostBootFlow = BootFlow::kNormal;
  --EnginePost().PostHandOffDepth;
  return BootFlowWrite(BootFlow::kNormal);
}
