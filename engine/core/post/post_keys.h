// The hot keys of the power-on screen.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/uefi/types.h"
#include "platform/vendor/key_code.h"

// The handler of HOOK_CHECK_POST_KEY: reads the waiting keys and acts on those that it knows.
EFI_STATUS PostCheckHotKeys(EFI_EVENT event, void* context);

// Starts the timer that checks the keys twice a second until the power-on flow polls them itself.
void PostKeyCheckTimerStart();
void PostKeyCheckTimerClose();

// A module with a POST hot key of its own. `run` becomes the callback of BootFlow::kKeyProvider.
struct PostKeyProvider {
  std::function<bool(const ActionKeyData&)> claims;
  std::function<EFI_STATUS()> run;
};
void PostKeyProviderRegister(PostKeyProvider provider);

struct PostKeyState {
  // Checks the keys twice a second until setup takes the screen over.
  EFI_EVENT EnginePostTimerEvent = nullptr;
  std::vector<PostKeyProvider> key_providers;

  // What the last hot key chose.
  std::optional<uint16_t> chosen_option;
  std::function<EFI_STATUS()> chosen_provider;

  // "Entering boot menu" is shown once.
  bool boot_menu_announced = false;
};

// The boot-flow callbacks that act on the key that was pressed; EFI_NOT_FOUND when none was.
EFI_STATUS BootFlowBootHotKeyOption();
EFI_STATUS BootFlowRunKeyProvider();
