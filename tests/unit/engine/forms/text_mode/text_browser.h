// The engine's text-mode browser over the board's real pages, driven by a loop of the test's own:
// keys go in through the keyboard, and the text screen and the variables come out.
//
//   TEST_F(TextBrowser, ...) {
//     OpenTab(u"Advanced");
//     FocusOn(u"Serial Port");
//     Press(kEnter);
//     SaveScreen("serial_port");  // build/host/text_screens/serial_port.txt and .png
//   }
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/forms/text_mode/application.h"
#include "tests/support/system.h"

// For the screens that a test writes out and prints; the text screen holds no surrogates.
std::string ToUtf8(std::u16string_view text);

// Whether a screen holds a text; the failure shows the screen.
testing::AssertionResult Holds(std::u16string_view screen, std::u16string_view text);

class TextBrowser : public SystemInSetup {
 protected:
  static constexpr uint16_t kNoScan = 0;
  static constexpr char16_t kEnter = u'\r';

  void SetUp() override;
  void TearDown() override;

  // One key, and as much time as the browser takes to answer it.
  void Press(uint16_t scan_code, char16_t character = 0);
  void Press(char16_t character) { Press(kNoScan, character); }
  void Type(std::u16string_view text);
  // Lets the periodic work run: refreshes, the clock.
  void Wait(uint64_t milliseconds);

  // The engine's text screen, one row, or all rows separated by "\n", without trailing blanks.
  static std::u16string Row(size_t row);
  static std::u16string Screen();
  static bool Shows(std::u16string_view text) {
    return Screen().find(text) != std::u16string::npos;
  }
  // The row of the first cell that shows this text; ScreenRows when none does.
  static size_t RowOf(std::u16string_view text);
  // Writes text_screens/`name`.txt and .png in the build folder, and returns the screen.
  static std::u16string SaveScreen(const std::string& name);

  ApplicationObject& Browser() { return *application_; }
  PageObject& Page() { return *application_->CurrentPage(); }
  FrameObject& MainFrame() { return Page().Frame(FrameType::kMain); }
  // The title of the page on show, and the prompt of its focused control ("" for none).
  std::u16string PageTitle();
  std::u16string Focused();

  // Moves along the tab line with the arrows until this tab is on show.
  void OpenTab(std::u16string_view title);
  // Presses Down until the focus is on the control with this prompt.
  void FocusOn(std::u16string_view prompt);

 private:
  void RunBrowser();

  std::unique_ptr<ApplicationObject> application_;
  std::unique_ptr<fake::Task> loop_;
};
