// The few values that every layer of the program reads: the power-on phase, the requests that
// steer it, and the flags that say what leaving setup has to do.
#pragma once

#include "engine/core/post/post_state.h"

struct EFI_GRAPHICS_OUTPUT_PROTOCOL;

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
