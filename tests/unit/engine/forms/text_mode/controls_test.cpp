/*
 * Edits ordered lists, hexadecimal fields, dates and times by keyboard, and checks when an edit is
 * kept, undone or adjusted. The serial port tests start on that page and read the variable cache,
 * while the date and time tests set the clock first and read it back through the runtime services.
 * Most also check the text on the screen, since control and value have to agree.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "board/forms/board.forms.h"
#include "engine/core/variables/var_cache.h"
#include "tests/unit/engine/forms/text_mode/text_browser.h"

namespace {

namespace Variable = board_forms::VariableNumber;
using board_forms::DevicesStore;

class SerialPortPage : public TextBrowser {
 protected:
  void SetUp() override {
    // A fatal failure in the base SetUp returns from that function only; this check stops the
    // derived one too.
    ASSERT_NO_FATAL_FAILURE(TextBrowser::SetUp());
    // Redirection has to be on before the page opens, because the terminal's lines are hidden
    // without it.
    const uint8_t on = 1;
    ASSERT_EQ(VarCacheSetValueQuiet(Variable::kDevices, offsetof(DevicesStore, redirection),
                                    sizeof on, &on),
              EFI_SUCCESS);
    OpenTab(u"Advanced");
    FocusOn(u"Serial Port");
    Press(kEnter);
    ASSERT_EQ(PageTitle(), u"Serial Port");
  }

  // Each call copies the store afresh, so a result shows the cache as it is after the latest key.
  static DevicesStore Cached() {
    DevicesStore devices{};
    EXPECT_EQ(VarCacheGetValue(Variable::kDevices, 0, sizeof devices, &devices), EFI_SUCCESS);
    return devices;
  }
};

TEST_F(SerialPortPage, AnOrderedListLeftWithEscapeKeepsItsMoves) {
  FocusOn(u"Terminal Types");
  Press(kEnter);
  Press(SCAN_DOWN);
  Press(u'-');  // UTF-8, VT100, ANSI: VT100 goes down one.
  Press(u'-');  // Refused at the bottom.
  Press(SCAN_ESC);
  EXPECT_EQ(Cached().terminal_order[0], 1);
  // The list starts as 1, 2, 3; moving VT100 (2) down once gives 1, 3, 2, and the refused second
  // move leaves that alone.
  EXPECT_EQ(Cached().terminal_order[1], 3);
  EXPECT_EQ(Cached().terminal_order[2], 2);
  const size_t row = RowOf(u"Terminal Types");
  EXPECT_TRUE(Holds(Row(row + 1), u"[ANSI]"));
  EXPECT_TRUE(Holds(Row(row + 2), u"[VT100]"));
}

TEST_F(SerialPortPage, AHexadecimalFieldTakesOnlyItsDigitsAndUndoesAnAbortedEdit) {
  FocusOn(u"I/O Address");
  Type(u"2g");  // The 'g' is refused; "2" replaces the value while it is being typed.
  EXPECT_TRUE(Holds(Screen(), u"I/O Address             2  "));
  Press(SCAN_ESC);
  EXPECT_TRUE(Holds(Screen(), u"I/O Address             3f8"));
  EXPECT_EQ(PageTitle(), u"Serial Port") << "the escape ended the edit, not the page";

  Type(u"2fB");
  Press(SCAN_DOWN);  // Commits, and moves on.
  // Capital digits are accepted, though the field shows them in lower case.
  EXPECT_EQ(Cached().serial_address, 0x2FB);
  EXPECT_EQ(Focused(), u"Console Redirection");
  EXPECT_TRUE(Holds(Screen(), u"I/O Address             2fb"));
}

TEST_F(TextBrowser, ADateStepThatTheClockRefusesFallsBackToTheLastDayOfTheMonth) {
  EFI_TIME first = {.Year = 2026, .Month = 2, .Day = 1, .Hour = 9};
  ASSERT_EQ(LibRuntimeServices->SetTime(&first), EFI_SUCCESS);
  OpenTab(u"Main");
  FocusOn(u"System Date");
  EXPECT_TRUE(Holds(Screen(), u"[Sunday 02/01/2026]"));
  Press(u'\t');
  // The Tab went from the month to the day. Stepping below 1 wraps to 31, then the day drops until
  // the clock accepts 28.
  Press(u'-');  // 31, 30 and 29 February are refused.
  EFI_TIME now = {};
  ASSERT_EQ(LibRuntimeServices->GetTime(&now, nullptr), EFI_SUCCESS);
  EXPECT_EQ(now.Month, 2);
  EXPECT_EQ(now.Day, 28);
  EXPECT_TRUE(Holds(SaveScreen("main_date_step"), u"[Saturday 02/28/2026]"));
}

TEST_F(TextBrowser, ATimeStepWrapsAroundAndIsWrittenAtOnce) {
  const auto clock = [] {
    EFI_TIME now = {};
    EXPECT_EQ(LibRuntimeServices->GetTime(&now, nullptr), EFI_SUCCESS);
    return now;
  };
  EFI_TIME first = {.Year = 2026, .Month = 1, .Day = 1, .Hour = 0, .Minute = 59};
  ASSERT_EQ(LibRuntimeServices->SetTime(&first), EFI_SUCCESS);
  OpenTab(u"Main");
  FocusOn(u"System Time");
  Press(u'-');  // The hour.
  EXPECT_EQ(clock().Hour, 23);
  Press(u'\t');
  Press(u'+');  // The minute.
  EXPECT_EQ(clock().Minute, 0);
  // The minute wraps from 59 to 0 without a carry, so the hour stays at 23.
  EXPECT_EQ(clock().Hour, 23);
  // The text stops before the seconds, which may have moved on while the keys were handled.
  EXPECT_TRUE(Holds(Screen(), u"[23:00:"));
}

}  // namespace
