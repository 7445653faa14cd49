// What the controls share with the front end above them, and the few calls that they make into it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "gui/toolkit/items/item_events.h"

// Tells which key is committing the text of an edit box, for as long as that commit lasts.
inline constexpr uint32_t kEditCommitByPlus = 1 << 0;
inline constexpr uint32_t kEditCommitByMinus = 1 << 1;

// Set by the front end when it starts. Either may be empty.
struct EditBoxServices {
  // Runs the "Invalid Input Range" message box, then shows the screen again with this item focused.
  std::function<void(ItemKey)> show_invalid_input;
  // Whether this password field wants its whole text on Enter, as the PPPoE login does.
  std::function<bool(ItemKey)> takes_password_text;
};

// The words on the buttons of an open date or time picker, in the front end's language. Without
// them the buttons read "Set" and "Cancel".
struct PickerTexts {
  std::function<std::u16string()> set;
  std::function<std::u16string()> cancel;
};
struct FrontEndCalls {
  // `kEditCommitBy...` while a key commits the text of an edit box, else 0.
  uint32_t EditCommitFlags = 0;
  EditBoxServices GuiEditBoxServices;
  PickerTexts GuiPickerTexts;
};

// Bound once by the front end when it starts.
inline FrontEndCalls GuiFrontEnd;
