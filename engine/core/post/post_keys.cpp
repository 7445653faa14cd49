#include "engine/core/post/post_keys.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/boot/hot_keys.h"
#include "engine/core/boot/launch.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/lib/events.h"
#include "engine/core/lib/key_shift.h"
#include "engine/core/lib/speed_marks.h"
#include "engine/core/post/post_screen.h"
#include "engine/core/post/post_services.h"
#include "engine/core/post/post_state.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/console.h"
#include "strings/post.h"

namespace {

EFI_STATUS ReadKey(KeyCodeProtocol& keyboard, ActionKeyData& key) {
  key = {};
  RETURN_IF_ERROR(keyboard.ReadKeyStrokeEx(&keyboard, &key));
  return key.IsStateOnly() ? EFI_NOT_READY : EFI_SUCCESS;
}

// A key that is held down repeats; only its first stroke counts.
void DropWaitingKeys(KeyCodeProtocol& keyboard) {
  ActionKeyData ignored;
  while (!EFI_ERROR(ReadKey(keyboard, ignored))) continue;
}

// The keypad's Delete gives a full stop while Num Lock is on.
bool IsSetupKey(const ActionKeyData& key) {
  return key.scan_code == SCAN_DELETE || key.scan_code == SCAN_F2 || key.unicode_char == u'.';
}

void RequestBootMenu() {
  if (!std::exchange(EnginePost().keys.boot_menu_announced, true))
    PostPrintMessage(EngineText(Str::kEnteringBootMenu).c_str());
  EnginePost().PostBootFlow = BootFlow::kBootMenu;
}

bool OfferToProviders(const ActionKeyData& key) {
  for (const PostKeyProvider& provider : EnginePost().keys.key_providers) {
    if (!provider.claims(key)) continue;
    EnginePost().keys.chosen_provider = provider.run;
    return true;
  }
  return false;
}

void LeaveQuietBoot() {
  EnginePost().QuietBootLogoShown = false;
  PostClearLogo();
  HookRun(HOOK_QUIET_BOOT_EXIT);
  PostSetupConsole();
}

void DispatchKey(const ActionKeyData& key) {
  const bool plain = KeyShiftStateMatches(key.shift_state, 0);
  if (plain && IsSetupKey(key)) {
    SpeedMarkSetupKey();
    EnginePost().EnterSetupFlag = true;
  } else if (plain && key.scan_code == SCAN_F8) {
    RequestBootMenu();
  } else if (const BootHotKeyRecord* hot_key = BootHotKeyFind(key)) {
    EnginePost().keys.chosen_option = hot_key->option_number;
    EnginePost().PostBootFlow = BootFlow::kHotKeyOption;
  } else if (OfferToProviders(key)) {
    EnginePost().PostBootFlow = BootFlow::kKeyProvider;
  } else if (key.unicode_char == CHAR_TAB && EnginePost().QuietBootLogoShown) {
    LeaveQuietBoot();
  }
}

}  // namespace

EFI_STATUS PostCheckHotKeys(EFI_EVENT, void*) {
  auto* keyboard = HandleProtocol<KeyCodeProtocol>(LibSystemTable->ConsoleInHandle);
  if (!keyboard) return EFI_UNSUPPORTED;
  if (!LibSystemTable->ConIn || EnginePost().EnterSetupFlag ||
      EnginePost().PostBootFlow != BootFlow::kNormal)
    return EFI_SUCCESS;

  while (true) {
    ActionKeyData key;
    RETURN_IF_ERROR(ReadKey(*keyboard, key));
    DropWaitingKeys(*keyboard);
    DispatchKey(key);
  }
}

void PostKeyCheckTimerStart() {
  constexpr uint64_t kPeriod = kTimerTicksPerSecond / 2;
  if (EnginePost().keys.EnginePostTimerEvent) return;
  if (EFI_ERROR(TimerEventStart(&EnginePost().keys.EnginePostTimerEvent, HookCheckPostKey, nullptr,
                                TimerPeriodic, kPeriod))) {
    return;
  }
  LibBootServices->SignalEvent(EnginePost().keys.EnginePostTimerEvent);
}

void PostKeyCheckTimerClose() { EventCloseAndClear(&EnginePost().keys.EnginePostTimerEvent); }

void PostKeyProviderRegister(PostKeyProvider provider) {
  EnginePost().keys.key_providers.push_back(std::move(provider));
}

EFI_STATUS BootFlowBootHotKeyOption() {
  if (!EnginePost().keys.chosen_option) return EFI_NOT_FOUND;
  const EFI_STATUS status = BootLaunchOption(*EnginePost().keys.chosen_option);
  // To the power-on flow this one status means "stay in setup", which no loader may decide.
  return status == EFI_UNSUPPORTED ? EFI_LOAD_ERROR : status;
}

EFI_STATUS BootFlowRunKeyProvider() {
  const std::function<EFI_STATUS()>& provider = EnginePost().keys.chosen_provider;
  return provider ? provider() : EFI_NOT_FOUND;
}
