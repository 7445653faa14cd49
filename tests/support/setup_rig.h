// The whole product on the fake machine, worked by keyboard and pointer as its user would.
//
//   TEST_F(SetupRig, FastBootIsSaved) {
//     board::settings.legacy_bios = true;  // Vary the board before anything else.
//     EnterSetup();
//     OpenTab(u"Boot");
//     Choose(u"Fast Boot", u"Enabled");
//     Press({SCAN_F10});
//     SaveScreenshot("summary");           // build/host/screenshots/summary.png
//     ClickText(u"Ok");
//     EXPECT_TRUE(HasReset());
//     EXPECT_EQ(Stored<SetupVariable>().fast_boot, 1);
//   }
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "board/settings.h"
#include "gui/setup/tree/item_tree.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/setup_variable.h"
#include "tests/support/gui_driver.h"
#include "tests/support/system.h"

// Keys, the pointer, time and screenshots come from `GuiDriver`.
class SetupRig : public testing::Test, protected GuiDriver {
 protected:
  using Text = std::u16string_view;

  // Starts the board and the driver, unless the test has done that itself, and presses Del.
  void PowerOnIntoSetup();
  // The same, and goes on to Advanced Mode if setup opens in ZO Mode.
  void EnterSetup();
  bool HasReset() const { return !fake::Resets().empty(); }

  // The screen or popup in front.

  static bool Shows(Text text) { return FindText(text) != nullptr; }
  // The label with just this text or, failing that, one that contains it; the topmost of several.
  static CView* Label(Text text);
  void ClickText(Text text);
  // The node whose control has the focus, and all that it and the rest of its row show.
  static GuiItemNode* FocusedNode();
  static std::vector<std::u16string> FocusedTexts();
  // Presses `key` until the focus is on a control, or in a row, that shows just this text.
  void MoveFocusTo(Text text, const Key& key);
  // The same in a dialog, and presses Enter.
  void PressButtonNamed(Text text);

  // The pages of Advanced Mode, by keyboard. Rows are named by their whole prompt.

  static std::u16string PageTitle();
  void OpenTab(Text title);
  void GoTo(Text prompt);
  // Enter on a link, an action or a switch.
  void Activate(Text prompt);
  void Choose(Text prompt, Text option);
  // Replaces the text or number of an edit box, and commits it.
  void Enter(Text prompt, Text value);

  // Question rows, on the main screen's page on show, whether or not they are scrolled into view.

  static GuiItemNode* Row(Text prompt);
  static std::vector<std::u16string> Prompts();  // Of the rows that are not hidden.
  static ItemState StateOf(Text prompt);
  // What a row's value control shows; "On" or "Off" for a switch.
  static std::u16string ValueOf(Text prompt);
  static CView* ValueView(Text prompt);

  // One of the board's variables, as it is in storage.
  template <typename Variable>
  static Variable Stored() {
    return ReadVariableAs<Variable>(Variable::kName, Variable::kGuid).value_or(Variable{});
  }
};
