// The engine's extension points. Each hook has a fixed list of handlers, which `HookTable` names
// in the order in which they run; a handler cannot stop those after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/post/colour_scheme.h"
#include "platform/uefi/types.h"

enum HookId : uint32_t {
  HOOK_POST_LOGO = 0xFFFF0001,
  HOOK_POST_PASSWORD_CHECK = 0xFFFF0002,
  HOOK_ENTER_SETUP = 0xFFFF0003,
  HOOK_BOOT_START = 0xFFFF0004,
  HOOK_ENGINE_ENTRY = 0xFFFF0005,
  HOOK_POST_FLOW_BEGIN = 0xFFFF0006,
  HOOK_CHECK_POST_KEY = 0xFFFF0008,
  HOOK_BEFORE_LEGACY_BOOT = 0xFFFF0009,
  HOOK_AFTER_LEGACY_BOOT = 0xFFFF000A,
  HOOK_BEFORE_EFI_BOOT = 0xFFFF000B,
  HOOK_AFTER_EFI_BOOT = 0xFFFF000C,
  HOOK_BOOT_OPTIONS_SAVED = 0xFFFF000D,
  HOOK_DEFAULTS_LOADED = 0xFFFF000E,
  HOOK_POST_WAIT_TICK = 0xFFFF000F,
  HOOK_PASSWORD_ENCODE = 0xFFFF0014,
  HOOK_GET_COLOUR_SCHEME = 0xFFFF0015,
  HOOK_INVALID_INPUT = 0xFFFF0016,
  HOOK_SNAPSHOT_RESTORED = 0xFFFF0017,
  HOOK_DEFAULTS_BUILT = 0xFFFF0018,
  HOOK_CHANGES_DISCARDED = 0xFFFF0019,
  HOOK_VALUE_CHANGED = 0xFFFF001A,
  HOOK_SHOW_BOOT_MENU = 0xFFFF001B,
  HOOK_BOOT_MENU_SELECTED = 0xFFFF001C,
  HOOK_LOAD_OPTIMAL_DEFAULTS = 0xFFFF001D,
  HOOK_BEFORE_SETUP_RESET = 0xFFFF001E,
  HOOK_BOOT_MENU_LAUNCH = 0xFFFF0020,
  HOOK_POST_SCREEN_DONE = 0xFFFF0021,
  HOOK_SETUP_INIT = 0xFFFF0022,
  HOOK_POST_CONSOLE_READY = 0xFFFF0023,
  HOOK_QUIET_BOOT_EXIT = 0xFFFF0025,
  HOOK_SETUP_INIT_DONE = 0xFFFF0026,
};

// Every handler has this shape; hook_handler.h fits a routine of any signature to it.
using HookHandler = uint64_t (*)(uintptr_t a, uintptr_t b);

struct Hook {
  HookId id;
  std::span<const HookHandler> handlers;
};

// Every hook, in ascending order of id.
extern const std::span<const Hook> HookTable;

// The handlers of a hook (possibly none), or nothing when the table lacks the id.
std::optional<std::span<const HookHandler>> HookFindHandlers(HookId id);

// The runners. A default routine stands in only for an id that the table lacks.
void HookRun(HookId id, void (*default_routine)() = nullptr);
void HookRunWithArgs(HookId id, HookHandler default_routine, uintptr_t a, uintptr_t b);
uint64_t HookRunReturnLast(HookId id, HookHandler default_routine, uintptr_t context);

// The hooks that take arguments or give a result are run through these. (The one that loads the
// defaults is HookLoadOptimalDefaults, in variables/setup_actions.h.)

// Looks for POST hot keys. Also fit to be a timer's notification function.
void HookCheckPostKey(EFI_EVENT event = nullptr, void* context = nullptr);

// Encodes a password in place.
void HookEncodePassword(void* buffer, size_t size_in_bytes);

// The last handler's result, with the low bytes of all results ORed into its low byte.
EFI_STATUS HookRunPostPasswordCheck();

ColourScheme HookGetColourScheme();
