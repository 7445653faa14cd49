// What the built-in command lines of the text-mode root page do.
#pragma once

#include <cstdint>

#include "engine/core/post/action_code.h"

// A command line's number, counted from its page's base.
enum class SpecialCommand : uint32_t {
  kHelp = 4,
  kDiscard = 5,
  kLoadDefaults = 6,
  kSave = 7,
  kExit = 8,
};

// Runs a command when `action` is Enter or a click. Returns the result that its control keeps:
// whether the user is done with setup.
bool SpecialControlExitHandler(SpecialCommand command, ActionCode action);

// Asks whether to leave without saving; the same result.
bool SpecialControlDiscardHandler();
