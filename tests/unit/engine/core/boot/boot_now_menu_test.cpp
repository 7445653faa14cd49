// The engine's own text-mode boot-now menu.

#include "engine/core/boot/boot_now_menu.h"
#include "engine/core/boot/boot_manager.h"
#include "engine/core/post/post_state.h"
#include "tests/support/boot_rig.h"

namespace {

class BootNowMenu : public BootRig {
 protected:
  void SetUp() override {
    Start();
    EngineBootManager().boot_now_entries.clear();
    for (uint32_t i = 0; i < 12; ++i) {
      EngineBootManager().boot_now_entries.push_back({u"Device " + std::u16string(1, u'A' + i), i});
    }
    EngineBootManager().boot_now_entries[1].name = u"A name of thirty characters!!!";
  }

  static std::u16string Row(size_t row) { return fake::Console().Row(row); }

  // The menu waits for keys, so it runs as a task that the tests advance with RunFor. The entries
  // are filled in SetUp, before the first RunFor.
  fake::Task menu_{[] { BbsPopupTextMenu(); }};
};

TEST_F(BootNowMenu, ShowsEightEntriesAndScrollsByOne) {
  menu_.RunFor(100);
  EXPECT_NE(Row(8).find(u"BBS MENU"), std::u16string::npos);
  EXPECT_NE(Row(10).find(u"Device A"), std::u16string::npos);
  // Of the thirty characters the first 25 are kept and three dots are added.
  EXPECT_NE(Row(11).find(u"A name of thirty characte..."), std::u16string::npos);
  EXPECT_NE(Row(17).find(u"Device H"), std::u16string::npos);
  // The arrow in the last row tells that more entries follow below.
  EXPECT_EQ(fake::Console().At(50, 17).character, u'\u25BC');

  // Seven presses reach the eighth row, and the last one scrolls the list by one. Entry 1 is then
  // in the top row and entry 8 in the bottom row.
  for (int press = 0; press < 8; ++press) {
    fake::Keyboard().Press(SCAN_DOWN);
    menu_.RunFor(50);
  }
  EXPECT_NE(Row(10).find(u"A name of"), std::u16string::npos);
  EXPECT_NE(Row(17).find(u"Device I"), std::u16string::npos);
  EXPECT_EQ(fake::Console().At(50, 10).character, u'\u25B2');

  fake::Keyboard().Type(u"\r");
  EXPECT_EQ(menu_.RunFor(100), fake::Outcome::kReturned);
  EXPECT_EQ(EngineBootManager().boot_now_chosen_entry, 8);
}

TEST_F(BootNowMenu, EscapeChoosesNothing) {
  menu_.RunFor(100);
  // The selection is moved off the first entry, so that the 0 below cannot be the selected entry's
  // number.
  fake::Keyboard().Press(SCAN_DOWN);
  menu_.RunFor(50);
  fake::Keyboard().Press(SCAN_ESC);
  EXPECT_EQ(menu_.RunFor(100), fake::Outcome::kReturned);
  EXPECT_EQ(EngineBootManager().boot_now_chosen_entry, 0);
}

}  // namespace
