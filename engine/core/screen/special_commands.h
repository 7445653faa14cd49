// What the lines of the text-mode navigation help do when they are clicked.
#pragma once

#include <cstdint>

#include "engine/core/post/action_code.h"

// A line's number, counted from the top of the navigation help.
enum class SpecialCommand : uint32_t {
  kHelp = 4,
  kDiscard = 5,
  kLoadDefaults = 6,
  kSave = 7,
  kExit = 8,
};

// Runs a command when `action` is Enter or a click. Returns whether it has saved, so that the user
// is done with setup.
bool SpecialControlExitHandler(SpecialCommand command, ActionCode action);

// Asks whether to leave without saving, and returns the answer.
bool SpecialControlDiscardHandler();
