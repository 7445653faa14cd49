#include <gmock/gmock.h>

#include "board/forms/board.forms.h"
#include "engine/forms/storage/save.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/setup_variable.h"
#include "tests/unit/engine/forms/text_mode/text_browser.h"

namespace {

using board_forms::DevicesStore;

template <typename Variable>
Variable Stored() {
  return ReadVariableAs<Variable>(Variable::kName, Variable::kGuid).value_or(Variable{});
}

EFI_TIME Clock() {
  EFI_TIME now = {};
  EXPECT_EQ(LibRuntimeServices->GetTime(&now, nullptr), EFI_SUCCESS);
  return now;
}

// A user goes through the board's pages by keyboard, edits one control of every kind, runs into
// a check and a reset button, and saves.
TEST_F(TextBrowser, AWalkThroughThePagesEditsEveryKindOfControlAndSaves) {
  // The tab line lists the menu's pages, and the arrows go along it.
  EXPECT_TRUE(Holds(SaveScreen("setup"), u"My Favorites  Main  Tuning  Advanced  Monitor  Boot"));
  const EFI_TIME before = Clock();

  // Main: a date, a time and a string.
  OpenTab(u"Main");
  Press(SCAN_RIGHT);
  EXPECT_EQ(PageTitle(), u"Tuning");
  Press(SCAN_LEFT);
  ASSERT_EQ(PageTitle(), u"Main");

  FocusOn(u"System Date");
  Press(u'+');  // The month.
  Press(u'\t');
  Type(u"28");
  Press(kEnter);
  FocusOn(u"System Time");
  Press(u'-');  // The hour.
  Press(u'\t');
  Type(u"5");
  Press(kEnter);
  FocusOn(u"Asset Tag");
  Press(kEnter);
  SaveScreen("main_string_popup");
  for (int i = 0; i < 7; ++i) Press(SCAN_NULL, u'\b');
  Type(u"Bench 7");
  Press(kEnter);
  const std::u16string main = SaveScreen("main");
  EXPECT_TRUE(Holds(main, u"Asset Tag               Bench 7"));
  EXPECT_TRUE(Holds(main, u"   ────────────────")) << "a separator is drawn as a rule";
  EXPECT_EQ(main.find(u":--:"), std::u16string::npos);
  EXPECT_TRUE(Holds(main, u"System Date             [Wednesday 07/28/2021]"));
  const EFI_TIME after = Clock();
  EXPECT_EQ(after.Month, before.Month % 12 + 1);
  EXPECT_EQ(after.Day, 28);
  EXPECT_EQ(after.Hour, (before.Hour + 23) % 24);
  EXPECT_EQ(after.Minute, 5);

  // Advanced, CPU Configuration: a check box, a one-of through its list box, a signed number, on
  // a sub-page that the tab line cannot leave.
  OpenTab(u"Advanced");
  FocusOn(u"CPU Configuration");
  Press(kEnter);
  Press(SCAN_RIGHT);
  EXPECT_EQ(PageTitle(), u"CPU Configuration");
  FocusOn(u"No-Execute Protection");
  Press(u'-');
  FocusOn(u"Active Cores");
  Press(kEnter);
  SaveScreen("cpu_list_box");
  Press(SCAN_DOWN);
  Press(kEnter);
  FocusOn(u"Thermal Limit Offset");
  Type(u"30");
  Press(kEnter);
  EXPECT_TRUE(Shows(u"ERROR")) << ToUtf8(SaveScreen("cpu_out_of_range"));
  Press(kEnter);
  for (int i = 0; i < 5; ++i) Press(u'-');  // Stepped, since a '-' outside an edit steps.
  const std::u16string cpu = SaveScreen("cpu");
  EXPECT_TRUE(Holds(cpu, u"No-Execute Protection   [Disabled]"));
  EXPECT_TRUE(Holds(cpu, u"Active Cores            [2]"));
  EXPECT_TRUE(Holds(cpu, u"Thermal Limit Offset    -5"));
  Press(SCAN_ESC);
  ASSERT_EQ(PageTitle(), u"Advanced");

  // Serial Port: a hexadecimal number undone by the reset button, an ordered list, and a check
  // that holds the user on the page until the settings agree.
  FocusOn(u"Serial Port");
  Press(kEnter);
  FocusOn(u"Console Redirection");
  Press(u'+');
  FocusOn(u"Terminal Types");
  Press(kEnter);
  Press(SCAN_DOWN);
  Press(SCAN_DOWN);
  Press(u'+');
  Press(u'+');
  SaveScreen("serial_port_order");
  Press(kEnter);
  FocusOn(u"Data Bits");
  Press(u'+');  // 8 wraps round to 7, and no parity is set.
  Press(SCAN_DOWN);
  EXPECT_TRUE(Shows(u"Seven data bits need a parity bit."))
      << ToUtf8(SaveScreen("serial_port_inconsistent"));
  Press(kEnter);
  EXPECT_EQ(Focused(), u"Parity") << "the arrows go on working";
  Press(SCAN_ESC);
  EXPECT_TRUE(Shows(u"Seven data bits need a parity bit."));
  Press(kEnter);
  EXPECT_EQ(PageTitle(), u"Serial Port");
  Press(u'+');
  const std::u16string serial = SaveScreen("serial_port");
  EXPECT_TRUE(Holds(serial, u"Parity                  [Even]"));
  EXPECT_TRUE(Holds(serial, u"Terminal Types          [ANSI]"));

  // The reset button takes the whole page back to its defaults, which hide the terminal's lines.
  FocusOn(u"I/O Address");
  Press(u'-');
  EXPECT_TRUE(Holds(Screen(), u"I/O Address             3f0"));
  FocusOn(u"Reset This Page");
  Press(kEnter);
  const std::u16string reset = SaveScreen("serial_port_reset");
  EXPECT_TRUE(Holds(reset, u"I/O Address             3f8"));
  EXPECT_TRUE(Holds(reset, u"Console Redirection     [Disabled]"));
  EXPECT_FALSE(Holds(reset, u"Parity"));
  FocusOn(u"Console Redirection");
  Press(u'+');
  FocusOn(u"Parity");
  Press(u'-');  // None wraps round to Odd.
  Press(SCAN_ESC);
  EXPECT_EQ(PageTitle(), u"Advanced");

  // Tuning scrolls to a control below its first view.
  OpenTab(u"Tuning");
  FocusOn(u"Chipset I/O Voltage");
  Press(u'+');
  const std::u16string tuning = SaveScreen("tuning");
  EXPECT_TRUE(Holds(tuning, u"Chipset I/O Voltage     [2.400 V]"));
  EXPECT_FALSE(Holds(tuning, u"Tuning Mode")) << "the frame has scrolled";
  const FrameLayout& frame = MainFrame().layout;
  const size_t bar = frame.left + frame.width;
  EXPECT_EQ(Row(frame.top).at(bar), u'▲');
  EXPECT_EQ(Row(frame.top + frame.height - 2).at(bar), u'▼');
  EXPECT_EQ(Row(frame.top + frame.height - 3).at(bar), u'█') << "the view ends at the last control";

  ASSERT_EQ(SaveAllSetupVariables(), EFI_SUCCESS);
  const SetupVariable setup = Stored<SetupVariable>();
  EXPECT_EQ(setup.cpu_no_execute, 0);
  EXPECT_EQ(setup.cpu_active_cores, 2);
  EXPECT_EQ(setup.cpu_thermal_offset, -5);
  EXPECT_EQ(setup.chipset_io_voltage, 2400);
  const DevicesStore devices = Stored<DevicesStore>();
  EXPECT_EQ(std::u16string_view(devices.asset_tag), u"Bench 7");
  EXPECT_EQ(devices.serial_address, 0x3F8);
  EXPECT_EQ(devices.redirection, 1);
  EXPECT_EQ(devices.data_bits, 8);
  EXPECT_EQ(devices.parity, 2);
  EXPECT_THAT(devices.terminal_order, testing::ElementsAre(1, 2, 3));
}

}  // namespace
