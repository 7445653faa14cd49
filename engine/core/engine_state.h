// The few values that every layer of the program reads: the power-on phase, the requests that
// steer it, and the flags that say what leaving setup has to do.
#pragma once

#include <cstddef>
#include <cstdint>

struct EFI_GRAPHICS_OUTPUT_PROTOCOL;

// The phases of the power-on flow, in the order in which they are passed.
enum PostPhase : uint64_t {
  POST_STATE_START = 0,
  POST_STATE_TEXT = 1,
  POST_STATE_LOGO = 2,
  POST_STATE_WAIT_KEY = 3,
  POST_STATE_ENTER_SETUP = 4,
  POST_STATE_SETUP = 5,
  POST_STATE_BOOT_MENU = 6,
  POST_STATE_BOOT = 7,
};

// What the password prompts have established about the person at the keyboard.
enum class AccessLevel : uint32_t { kNone = 0, kUser = 1, kAdministrator = 2 };

// Power-on flow.
inline PostPhase PostState = POST_STATE_START;
inline size_t PostHandOffDepth = 0;      // Hand-off calls now running; 1 during a normal POST.
inline uint32_t PostBootFlow = 0;        // The BootFlow request being served; 0 is a normal boot.
inline bool EnterSetupFlag = false;      // Enter setup at the next chance.
inline bool StayInSetupFlag = false;     // Never boot: every exit from setup enters it again.
inline bool SetupActiveFlag = false;     // Setup is running.
inline bool PostMessagesEnabled = true;  // Other drivers may write POST messages.
inline bool QuietBootLogoShown = false;  // The logo is on the graphics screen.
inline AccessLevel SystemAccessLevel = AccessLevel::kNone;

// The display that the engine draws on; null until one arrives.
inline EFI_GRAPHICS_OUTPUT_PROTOCOL* EngineGop = nullptr;

// Editing.
inline bool SettingsModifiedFlag = false;  // A setting has been changed in the cache.
inline bool ResetRequiredFlag = false;     // Leaving setup must reset the machine.
inline bool KeepResetFlag = false;         // A discard must not withdraw that reset.

// Calls into other drivers. They may call the browser back only while one of the first two is set.
inline bool InConfigCall = false;
inline bool InFormCallback = false;
inline bool CallbackValueDiscarded = false;  // The value that the callback returns is not stored.
