/*
 * Drives the text browser over the board's pages and checks page indexes, command lines, unclaimed
 * keys, click areas, grayed-out controls and the repair of invalid values. Tests that need a
 * certain setting put it into the variable cache before they open the tab, then read the outcome
 * from the screen buffer, the focus or the cache. Keys pass through the fixture's loop, while the
 * tests of single calls talk to Browser() directly.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "board/forms/board.forms.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/tables.h"
#include "engine/forms/text_mode/click_areas.h"
#include "platform/vendor/password_variables.h"
#include "platform/vendor/setup_variable.h"
#include "tests/unit/engine/forms/text_mode/text_browser.h"

namespace {

namespace Variable = board_forms::VariableNumber;
using board_forms::DevicesStore;

// The argument's type sets the width that is written, so callers spell it out: uint8_t{1} covers
// one byte, where a plain 1 would ask for four.
template <typename Field>
void Cache(uint32_t variable, size_t offset, Field value) {
  ASSERT_EQ(VarCacheSetValueQuiet(variable, offset, sizeof value, &value), EFI_SUCCESS);
}

template <typename Field>
Field Cached(uint32_t variable, size_t offset) {
  Field value{};
  EXPECT_EQ(VarCacheGetValue(variable, offset, sizeof value, &value), EFI_SUCCESS);
  return value;
}

// The attributes lie row by row, so a cell's index is its row times the screen's width, plus its
// column.
uint8_t AttributeAt(size_t column, size_t row) {
  return ScreenActiveBuffer().attributes[row * EngineTextScreen().ScreenColumns + column];
}

TEST_F(TextBrowser, EveryPageStaysAtTheIndexOfItsId) {
  for (const PageRecord& record : EngineForms().PageTable) {
    const PageObject* page = Browser().Page(record.page_id);
    ASSERT_NE(page, nullptr) << record.page_id;
    EXPECT_EQ(page->page_id, record.page_id);
  }
  // A page without a live formset takes its place all the same, so that those after it keep theirs.
  const size_t count = EngineForms().PageTable.size();
  EXPECT_EQ(Browser().AddPage(PageRecord{.page_id = static_cast<PageId>(count)}), EFI_SUCCESS);
  // The record without a formset leaves a null page at index count, and the next page added lands
  // at count + 1.
  EXPECT_EQ(Browser().Page(count), nullptr);
  ASSERT_EQ(Browser().AddPage(EngineForms().PageTable.back()), EFI_SUCCESS);
  ASSERT_NE(Browser().Page(count + 1), nullptr);
}

TEST_F(TextBrowser, TheRootPageOffersTheSixCommandLines) {
  ASSERT_TRUE(Browser().ShowPage(kRootPageId, PageChange::kGoto));
  // ShowPage is called from outside the loop, so the loop needs time to draw before the screen is
  // read.
  Wait(300);
  const std::u16string screen = SaveScreen("root");
  size_t row = RowOf(u"Load Fail-Safe Defaults");
  for (const char16_t* line :
       {u"Load Fail-Safe Defaults", u"Load Optimized Defaults", u"Save & Exit Setup",
        u"Exit Without Saving", u"Save & reset", u"Reset Without Saving"}) {
    EXPECT_EQ(RowOf(line), row++) << ToUtf8(screen);
  }
  EXPECT_EQ(Focused(), u"Load Fail-Safe Defaults");
  EXPECT_TRUE(Holds(screen, u"Load Fail-Safe Defaults")) << "the help of the line";
}

TEST_F(TextBrowser, KeysThatNoOneTakesAreSwallowedOnlyWhenSilent) {
  const std::u16string page = PageTitle();
  ActionObject f11 = ActionObject::ForKey(SCAN_F11);
  EXPECT_EQ(Browser().HandleAction(f11), EFI_SUCCESS) << "bound to a routine that does nothing";
  ActionObject num_lock;
  num_lock.kind = ActionKind::kKey;
  num_lock.key.key_number = 85;
  EXPECT_EQ(Browser().HandleAction(num_lock), EFI_SUCCESS);
  // Unlike the two keys before it, a letter that nobody handles comes back as an error, so the
  // caller can tell that it was not used.
  ActionObject letter = ActionObject::ForKey(SCAN_NULL, u'x');
  EXPECT_EQ(Browser().HandleAction(letter), EFI_UNSUPPORTED);
  EXPECT_EQ(PageTitle(), page);
}

TEST_F(TextBrowser, OnlyTheClickAreasOfTheScreensSizeAreOffered) {
  ASSERT_EQ(HotClickTable.size(), 7u);
  const bool wide = EngineTextScreen().ScreenColumns == kMaxScreenColumns;
  for (size_t row = 0; row < HotClickTable.size(); ++row) {
    // On a wide screen rows 0 to 2 are offered, on any other rows 3 to 5, and row 6 on neither.
    EXPECT_EQ(HotClickIsOnScreen(row), row < 6 && (row < 3) == wide) << row;
  }
}

TEST_F(TextBrowser, AGrayedOutControlIsDimmedAndPassedOverByTheFocus) {
  Cache(Variable::kAccess, offsetof(SystemAccessVariable, user_only), uint8_t{1});
  OpenTab(u"Main");
  FocusOn(u"System Language");
  Press(SCAN_DOWN);
  EXPECT_EQ(Focused(), u"Security") << "past the date, the time and a text";
  const std::u16string screen = SaveScreen("main_user_only");
  const size_t row = RowOf(u"System Date");
  // RowOf gives ScreenRows for a text that is not found, which would index past the last row of
  // attributes.
  ASSERT_LT(row, EngineTextScreen().ScreenRows) << ToUtf8(screen);
  // The low four bits are the foreground colour, and 0x08 is dark gray.
  EXPECT_EQ(AttributeAt(MainFrame().layout.ControlColumn(), row) & 0x0F, 0x08);
}

TEST_F(TextBrowser, AStoredValueThatIsNoOptionIsRepairedOverItsWholeWidth) {
  Cache(Variable::kDevices, offsetof(DevicesStore, redirection), uint8_t{1});
  Cache(Variable::kDevices, offsetof(DevicesStore, baud_rate), uint8_t{9});
  // Its low byte is that of "Auto", the default.
  Cache(Variable::kSetup, offsetof(SetupVariable, dram_voltage), uint16_t{0x0100});

  OpenTab(u"Tuning");
  EXPECT_TRUE(Holds(Screen(), u"DRAM Voltage            [Auto]"));
  // The cache must change as well as the screen: a comparison of the low byte alone would show
  // [Auto] and leave 256 behind.
  EXPECT_EQ(Cached<uint16_t>(Variable::kSetup, offsetof(SetupVariable, dram_voltage)), 0);

  OpenTab(u"Advanced");
  FocusOn(u"Serial Port");
  Press(kEnter);
  EXPECT_TRUE(Holds(Screen(), u"Bits per Second         [115200]"));
  // Opening the page is enough for the repair: 9 is no option, so the cache gets 3, shown as
  // 115200.
  EXPECT_EQ(Cached<uint8_t>(Variable::kDevices, offsetof(DevicesStore, baud_rate)), 3)
      << "the default";
}

}  // namespace
