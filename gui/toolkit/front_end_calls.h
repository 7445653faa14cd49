// What the controls share with the front end above them, and the few calls that they make into it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Tells which key is committing the text of an edit box, for as long as that commit lasts.
inline constexpr uint32_t kEditCommitByPlus = 1 << 0;
inline constexpr uint32_t kEditCommitByMinus = 1 << 1;

class CEditBox;

// Set by the front end when it starts. It may be empty.
struct EditBoxServices {
  // Runs the "Invalid Input Range" message box, then shows the screen again with this box focused.
  std::function<void(const CEditBox&)> show_invalid_input;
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
