// Finding one's way around Advanced Mode, and editing the board's questions.

#include "gui/setup/screens/advanced/advanced_mode.h"
#include "board/settings.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/post/language_list.h"
#include "engine/core/post/post_state.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/setup_service.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/screen_surface.h"
#include "gui/toolkit/text/tool_tip.h"
#include "gui/toolkit/views/desktop.h"
#include "platform/base/text.h"
#include "strings/advanced_mode.h"
#include "tests/support/setup_rig.h"

namespace {

using testing::Contains;

// Drives the setup screens by keys, typed text and pointer, then checks what is shown, where the
// focus is and what the cached setup variable holds. GoogleTest builds a new fixture for each
// test, and its SetUp enters setup, so a test begins on the Main page. Checks go by visible text,
// so a changed label breaks them as surely as changed behavior. An edit shows up in the cache at
// once, without a save.
class AdvancedModeTest : public SetupRig {
 protected:
  void SetUp() override { EnterSetup(); }

  // The reference is to the cached copy itself, so a test can also plant a value through it. It
  // dereferences the lookup unchecked, so setup must have been entered first.
  static SetupVariable& Cached() { return *GuiCachedVariable<SetupVariable>(); }

  void OpenProcessorPage() {
    OpenTab(u"Advanced");
    Activate(u"CPU Configuration");
  }
};

TEST_F(AdvancedModeTest, EscapeClimbsToTheTabAndThenOffersToLeave) {
  EXPECT_EQ(PageTitle(), u"Main");
  OpenTab(u"Advanced");
  Activate(u"SATA Configuration");
  EXPECT_TRUE(Shows(u"Advanced\\SATA Configuration"));

  // Two levels are climbed here: the first Escape returns to the row that opened the page, and the
  // next one, at the tab's top page, asks about leaving. A third dismisses the question and must
  // give the focus back to the same row.
  Press(keys::kEscape);
  EXPECT_THAT(FocusedTexts(), Contains(u"SATA Configuration"));
  EXPECT_TRUE(Shows(u"The SATA controller and its ports."));

  Press(keys::kEscape);
  EXPECT_TRUE(Shows(u"Quit without saving?"));
  Press(keys::kEscape);
  EXPECT_THAT(FocusedTexts(), Contains(u"SATA Configuration"));
}

TEST_F(AdvancedModeTest, TabReturnsToThePageAndRowLastShownUnderIt) {
  OpenProcessorPage();
  // Active Cores is focused so that the return proves the row was remembered as well as the page.
  GoTo(u"Active Cores");
  OpenTab(u"Boot");
  EXPECT_EQ(PageTitle(), u"Boot");
  OpenTab(u"Advanced");
  EXPECT_EQ(PageTitle(), u"CPU Configuration");
  EXPECT_THAT(FocusedTexts(), Contains(u"Active Cores"));
}

TEST_F(AdvancedModeTest, TabWhosePageShowsNothingLeavesNoOtherPageBehind) {
  // Security is a row of the Main page. If the empty tab failed to clear the page area, its text
  // would still be found.
  GoTo(u"Security");
  OpenTab(u"My Favorites");
  EXPECT_FALSE(Shows(u"Security"));
  EXPECT_FALSE(Shows(u"System Language"));
  OpenTab(u"Main");
  EXPECT_TRUE(Shows(u"Security"));
  EXPECT_THAT(FocusedTexts(), Contains(u"Security"));
}

TEST_F(AdvancedModeTest, TabKeyGoesRoundTheBarsAndBackToTheRow) {
  GoTo(u"Security");
  Press(keys::kTab);
  // The first Tab lands on the clock in one bar, the second goes to the other bar, and the third
  // returns to the page. Moving along each bar in between shows that Tab leaves from any place in
  // it.
  EXPECT_EQ(FocusedNode()->type, Widget::kClock);
  MoveFocusTo(u"Search(F9)", keys::kRight);
  Press(keys::kTab);
  MoveFocusTo(u"Hot Keys", keys::kRight);
  Press(keys::kTab);
  EXPECT_THAT(FocusedTexts(), Contains(u"Security"));
}

TEST_F(AdvancedModeTest, KeysOfABarNeverLeaveTheFocusOutOfSight) {
  OpenProcessorPage();
  OpenTab(u"Tuning");
  Press(keys::kTab);
  for (const Key& key : {keys::kRight, keys::kEnd, keys::kHome, keys::kPageDown, keys::kDown}) {
    Press(key);
    Advance(200, 100);
    ASSERT_NE(FocusedNode(), nullptr);
    EXPECT_EQ(PageTitle(), u"Tuning");
    // A focused node alone is not enough: its view could lie scrolled off the screen, so the
    // view's place is checked after each key.
    EXPECT_TRUE(FocusedNode()->View()->IntersectsScreen());
  }
}

TEST_F(AdvancedModeTest, DependentRowsHideAndGray) {
  OpenTab(u"Advanced");
  Activate(u"SATA Configuration");
  // Activating the port row flips it to Off, which grays its Hot Plug row. Down must then skip the
  // grayed row and land on port 2.
  Activate(u"SATA Port 1");
  EXPECT_EQ(ValueOf(u"SATA Port 1"), u"Off");
  EXPECT_EQ(StateOf(u"SATA Port 1 Hot Plug"), ItemState::kDisabled);
  Press(keys::kDown);
  EXPECT_THAT(FocusedTexts(), Contains(u"SATA Port 2"));

  // The page has been scrolled, and must not stay so when nearly all of it goes.
  Press(keys::kEnd);
  Choose(u"SATA Controller", u"Disabled");
  EXPECT_EQ(StateOf(u"SATA Mode"), ItemState::kHidden);
  EXPECT_TRUE(Shows(u"Advanced\\SATA Configuration"));
  // The focus is still on SATA Controller, so the plus key steps it away from Disabled and the
  // hidden rows return.
  Type(u"+");
  EXPECT_EQ(StateOf(u"SATA Mode"), ItemState::kNormal);
}

TEST_F(AdvancedModeTest, NumbersAreTypedSteppedAndChecked) {
  OpenProcessorPage();
  Enter(u"Thermal Limit Offset", u"1");
  // Each minus takes one off the entered 1: 0, then -1, then -2. The row's text and the signed
  // cached field must agree.
  Type(u"---");
  EXPECT_EQ(ValueOf(u"Thermal Limit Offset"), u"-2");
  EXPECT_EQ(Cached().cpu_thermal_offset, -2);

  // 11 is out of range, so it is refused and not clamped. The box offers no Cancel, and closing it
  // leaves the earlier -2 in both the row and the cache.
  Enter(u"Thermal Limit Offset", u"11");
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  EXPECT_FALSE(Shows(u"Cancel"));
  Press(keys::kEnter);
  EXPECT_THAT(FocusedTexts(), Contains(u"-2"));
  EXPECT_EQ(Cached().cpu_thermal_offset, -2);
}

TEST_F(AdvancedModeTest, TypingCountsWhenAHotKeyFollows) {
  OpenProcessorPage();
  GoTo(u"Thermal Limit Offset");
  Type(u"7");
  // No Enter follows the 7, so the hot key itself has to commit the pending text before the help
  // opens.
  Press({SCAN_F1});
  EXPECT_TRUE(Shows(u"General Help"));
  EXPECT_EQ(Cached().cpu_thermal_offset, 7);
}

// A dialog takes every function key but F12, and the screen behind it stays as it was.
TEST_F(AdvancedModeTest, ADialogKeepsTheHotKeysFromTheScreenBehind) {
  OpenProcessorPage();
  Enter(u"Thermal Limit Offset", u"11");
  ASSERT_TRUE(Shows(u"Invalid Input Range"));
  for (const uint16_t scan_code : {SCAN_F7, SCAN_F3, SCAN_F9}) Press({scan_code});
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  Press(keys::kEnter);
  // With the box closed, the root screen must be current, which shows that none of the three keys
  // opened a screen of its own underneath.
  EXPECT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot));
  EXPECT_FALSE(Shows(u"Invalid Input Range"));
}

TEST_F(AdvancedModeTest, ButtonsOfABoxStandBelowItsLongestText) {
  for (const Key& key : {Key{SCAN_F1}, keys::kEscape}) {
    Press(key);
    const CView* text = FindText(key.scan_code == SCAN_F1 ? u"ESC: Exit" : u"Quit without saving?");
    const CView* ok = FindText(u"Ok");
    ASSERT_TRUE(text && ok);
    // Screen y grows downward, so the text's bottom edge must be above the button's top, and the
    // button must end before the screen does.
    EXPECT_LT(text->GetScreenY() + text->GetHeight(), ok->GetScreenY());
    EXPECT_LT(ok->GetScreenY() + ok->GetHeight(), CScreenSurface::Instance().GetHeight());
    Press(keys::kEscape);
  }
}

TEST_F(AdvancedModeTest, PointerOpensPagesAndEdits) {
  ClickText(u"Advanced");
  Advance(500, 100);
  ClickText(u"CPU Configuration");
  Click(ValueView(u"Active Cores"));
  ClickText(u"4");
  EXPECT_EQ(Cached().cpu_active_cores, 4);
  // The offsets are relative to the value's view, so the click lands inside the switch and turns
  // it to 0.
  Click({ValueView(u"No-Execute Protection"), 150, 12});
  EXPECT_EQ(Cached().cpu_no_execute, 0);

  ClickText(u"Core Boost");
  EXPECT_THAT(FocusedTexts(), Contains(u"Core Boost"));
  const CView* path = Label(u"Advanced\\CPU Configuration");
  // A negative x reaches left of the path's text, where the arrow is drawn.
  Click({path, -14, 8});  // The arrow.
  EXPECT_EQ(PageTitle(), u"Advanced");
}

TEST_F(AdvancedModeTest, ToolTipStaysOnTheScreen) {
  const CView* tip = CDesktop::Instance().GetToolTip()->GetView();
  MovePointer(Label(u"Hot Keys"));
  EXPECT_TRUE(tip->GetVisible());
  // Hot Keys sits low on the screen, so a tip placed below the pointer without correction could
  // pass the bottom edge at 768.
  EXPECT_LE(tip->GetScreenBottom(), 768);
  MovePointer(Label(u"Search on FAQ"));
  EXPECT_FALSE(tip->GetVisible());
  EXPECT_TRUE(Shows(u"FAQ page"));
  // Moving off the FAQ label puts the monitor panel back in place of the FAQ text.
  MovePointer({400, 300});
  EXPECT_TRUE(Shows(u"Hardware Monitor"));
}

TEST_F(AdvancedModeTest, BarButtonsShowTheirTipsWhileThePointerIsOnThem) {
  const CToolTip& tip = *CDesktop::Instance().GetToolTip();
  const struct {
    Text button;
    Text text;
  } kTips[] = {
      {u"English", u"Select your preferred language"},
      {u"MyFavorite(F3)", u"Collect your favorite questions."},
      {u"Xifan Control(F6)", u"Adjust your CPU & chassis fan"},
      {u"Search(F9)", u"Search"},
      {u"Hot Keys", u"Display the hot keys list."},
  };
  for (const auto& [button, text] : kTips) {
    MovePointer(Label(button));
    EXPECT_TRUE(tip.GetView()->GetVisible()) << Narrow(button);
    EXPECT_EQ(tip.GetLabel().GetText(), text);
    // The pointer leaves each button before the next, so a tip left over from the last one cannot
    // satisfy the visibility check.
    MovePointer({400, 300});
    EXPECT_FALSE(tip.GetView()->GetVisible()) << Narrow(button);
  }
}

// One sensor a tick, and the panel shows a whole round at a time.
TEST_F(AdvancedModeTest, HardwareMonitorFollowsTheSensors) {
  board::settings.cpu_temperature = 71;
  EXPECT_FALSE(Shows(u"71\u00B0C"));
  // The new reading must be absent before time runs and present after it, so the wait has to cover
  // a full round of sensors.
  Advance(5000);
  EXPECT_TRUE(Shows(u"71\u00B0C"));
}

TEST_F(AdvancedModeTest, ValueThatIsNoOptionGivesWayToTheDefault) {
  // The bad value is planted before the page opens, since opening it is what replaces 9 by the
  // default 1, in the cache as well as on the row.
  Cached().cpu_boost = 9;
  OpenProcessorPage();
  EXPECT_EQ(ValueOf(u"Core Boost"), u"Enabled");
  EXPECT_EQ(Cached().cpu_boost, 1);
}

TEST_F(AdvancedModeTest, ClockRowsRunAndCanBeSet) {
  const std::u16string before = ValueOf(u"System Time");
  Advance(2000, 500);
  EXPECT_NE(ValueOf(u"System Time"), before);

  Activate(u"System Time");
  EXPECT_TRUE(Shows(u"Set")) << "the panel opened out of sight";
  // The rows of the page wait while the panel is open over them.
  EXPECT_FALSE(CInputManager::Instance().GetRowRefresh().GuiPeriodicRefreshOn);
  SaveScreenshot("time_picker_open");
  const CView* set = FindText(u"Set");
  // Samples a pixel six to the left of the text at half its height, which is the button's
  // background and not a letter.
  EXPECT_NE(ColorAt({set, -6, set->GetHeight() / 2}), 0xFFFFFFFFu) << "a white box hides the text";
  Press(keys::kUp);
  Advance(2000, 500);
  Press(keys::kEnter);
  EXPECT_TRUE(CInputManager::Instance().GetRowRefresh().GuiPeriodicRefreshOn);
  EFI_TIME now{};
  // The hour is read from the runtime service, so the check covers the clock itself and not only
  // the row's text.
  LibRuntimeServices->GetTime(&now, nullptr);
  EXPECT_EQ(now.Hour, 13);
}

TEST_F(AdvancedModeTest, LanguageChangesAtOnceAndLeavingWithoutSavingUndoesIt) {
  LanguageRecord& other = EnginePost().LanguageList.at(1);
  Choose(u"System Language", LanguageName(other));
  EXPECT_EQ(EnginePlatformLang(), other.code);
  EXPECT_THAT(FocusedTexts(), Contains(LanguageName(other)));

  // Escape asks about leaving and Enter accepts, which must put the language back although it had
  // already taken effect.
  Press(keys::kEscape);
  Press(keys::kEnter);
  EXPECT_EQ(EnginePlatformLang(), kDefaultLanguage);
}

TEST_F(AdvancedModeTest, StringThatCannotBeSetIsReported) {
  EXPECT_EQ(HiiSetStringPrintf(EngineHii().EngineHiiHandle, Str::kRatioReading, u"%dx", 36),
            EFI_SUCCESS);
  EXPECT_EQ(EngineText(Str::kRatioReading), u"36x");
  // An id with no string behind it must give an error, so the lost text does not pass unnoticed.
  EXPECT_TRUE(EFI_ERROR(HiiSetStringPrintf(EngineHii().EngineHiiHandle, 0xFFF0, u"lost")));
}

}  // namespace
