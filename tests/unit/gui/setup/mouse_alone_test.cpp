// Setup by mouse alone: every button of the bars opens its screen, and every screen and popup that
// it opens can be left again without a key.

#include <algorithm>
#include <utility>

#include "gui/setup/overlay.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/top_bar_popups.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/toolkit/controls/field_picker.h"
#include "platform/base/text.h"
#include "tests/support/setup_rig.h"

namespace {

// Where nothing answers a click: the bottom bar left of its first button.
const Spot kBeside{20, 740};

struct RoundTrip {
  const char16_t* button;
  const char16_t* shows;  // A text of just this wording on the screen that opens.
  const char16_t* leave;  // The button that leaves it, or null for a click beside it.
};

constexpr RoundTrip kZoModeTrips[] = {
    {u"English", u"Deutsch", nullptr},
    {u"NIMB ON/OFF(F4)", u"ON", nullptr},
    {u"Xifan Control(F6)", u"Optimize All", u"Exit (ESC)"},
    {u"XiFan Control", u"Optimize All", u"Exit (ESC)"},
    {u"Search(F9)", u"Search", u"Exit"},
    {u"Boot Menu(F8)", u"The system cannot find any bootable devices.", u"Ok"},
    {u"Default(F5)", u"Load Optimized Defaults?", u"Cancel"},
    {u"Save & Exit(F10)", u"Save configuration and reset?", u"Cancel"},
    {u"12:00", u"System Date & Time setting", u"Cancel"},
};

constexpr RoundTrip kAdvancedTrips[] = {
    {u"English", u"Deutsch", nullptr},
    {u"NIMB ON/OFF(F4)", u"ON", nullptr},
    {u"MyFavorite(F3)", u"Setup Tree Map", u"Exit (ESC)"},
    {u"Xifan Control(F6)", u"Optimize All", u"Exit (ESC)"},
    {u"Search(F9)", u"Search", u"Exit"},
    {u"Last Modified", u"Last modified", u"Cancel"},
    {u"Hot Keys", u"General Help", u"Ok"},
    {u"12:00", u"System Date & Time setting", u"Cancel"},
};

class MouseAloneTest : public SetupRig {
 protected:
  static bool ShowsExactly(Text text) {
    const std::vector<std::u16string> texts = ShownTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  void Travel(std::span<const RoundTrip> trips, GuiItemNode* home) {
    for (const RoundTrip& trip : trips) {
      SCOPED_TRACE(Narrow(trip.button));
      ClickText(trip.button);
      EXPECT_TRUE(ShowsExactly(trip.shows));
      if (trip.leave) {
        ClickText(trip.leave);
      } else {
        Click(kBeside);
      }
      EXPECT_TRUE(GuiIsCurrentScreen(home));
      EXPECT_FALSE(ShowsExactly(trip.shows));
      if (!GuiIsCurrentScreen(home)) Press(keys::kEscape);
    }
  }
};

TEST_F(MouseAloneTest, EveryButtonOfZoModeOpensAScreenThatAClickLeaves) {
  fake::PowerOn();
  PowerOnIntoSetup();
  ASSERT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));
  Travel(kZoModeTrips, ZoModeRoot());
  ClickText(u"Advanced Mode(F7)");
  EXPECT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot));
}

TEST_F(MouseAloneTest, EveryButtonOfAdvancedModeOpensAScreenThatAClickLeaves) {
  EnterSetup();
  Travel(kAdvancedTrips, GuiAdvanced().AdvancedRoot);
  ClickText(u"ZoMode(F7)");
  EXPECT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));
}

// Through the board's pointer driver, where a tablet's one report may carry a move and the release.
TEST_F(MouseAloneTest, AReleaseWithin20PixelsOfThePressClicksInTheReportThatMovesThere) {
  fake::PowerOn();
  PowerOnIntoSetup();
  for (const auto& [offset, clicks] : {std::pair(21, false), std::pair(20, true)}) {
    const Spot press(Label(u"Advanced Mode(F7)"));
    MovePointer(press);
    PressButton();
    ReleaseButtonAt({press.x + offset, press.y + offset});
    EXPECT_EQ(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot), clicks)
        << "released " << offset << " pixels away";
  }
}

TEST_F(MouseAloneTest, TabsSubPagesAndTheWayBack) {
  EnterSetup();
  for (const Text tab :
       {u"My Favorites", u"Tuning", u"Advanced", u"Monitor", u"Boot", u"Tool", u"Exit", u"Main"}) {
    ClickText(tab);
    Advance(500);
    EXPECT_EQ(PageTitle(), tab);
  }
  ClickText(u"Advanced");
  Advance(500);
  ClickText(u"CPU Configuration");
  EXPECT_EQ(PageTitle(), u"CPU Configuration");
  ClickText(u"Advanced\\CPU Configuration");
  EXPECT_EQ(PageTitle(), u"Advanced");
}

// The clock's popup: a click on a field brings the on-screen keyboard, and no digit touches the
// field's frame.
TEST_F(MouseAloneTest, ClockFieldsTakeClicksAndKeepTheirDigitsInside) {
  fake::PowerOn();
  PowerOnIntoSetup();
  ClickText(u"12:00");
  ASSERT_TRUE(ShowsExactly(u"System Date & Time setting"));
  std::vector<CView*> fields;
  GuiItemTreeWalk(*ClockPopupRoot(), [&](GuiItemNode& node) {
    if (node.type == Widget::kEditBox) fields.push_back(node.View());
  });
  ASSERT_EQ(fields.size(), 6u);
  constexpr int32_t kFrameInset = 4;  // The frame's line is drawn three pixels in.
  constexpr int32_t kClearance = 5;
  for (CView* field : fields) {
    const kit::Color fill = ColorAt({field, kFrameInset, kFrameInset});
    int touched = 0;
    for (int32_t x = kFrameInset; x < kFrameInset + kClearance; ++x) {
      for (int32_t y = kFrameInset; y < field->GetHeight() - kFrameInset; ++y) {
        touched += ColorAt({field, x, y}) != fill;
      }
    }
    EXPECT_EQ(touched, 0) << "pixels of a digit next to the frame of field " << &field - &fields[0];
  }
  Click(fields[3]);
  EXPECT_TRUE(GuiOverlay.OverlayInterface && GuiOverlay.OverlayInterface->Visible);
}

// A screen over Advanced Mode leaves its top bar whole, or covers all of it.
TEST_F(MouseAloneTest, ScreensOverAdvancedModeLeaveTheTopBarWhole) {
  constexpr int32_t kBelowTopBar = 78;  // Where the top bar's accent line ends.
  EnterSetup();
  for (const Text button : {u"MyFavorite(F3)", u"Search(F9)"}) {
    ClickText(button);
    for (const CView* label : ShownLabels()) {
      EXPECT_GE(label->GetScreenY(), kBelowTopBar) << Narrow(button);
    }
    Press(keys::kEscape);
  }
}

// The kinds of question that a page holds, each changed with clicks only.
TEST_F(MouseAloneTest, EveryKindOfQuestionTakesClicks) {
  EnterSetup();
  ClickText(u"Advanced");
  Advance(500);
  ClickText(u"CPU Configuration");

  Click(ValueView(u"Core Boost"));
  ClickText(u"Disabled");
  EXPECT_EQ(ValueOf(u"Core Boost"), u"Disabled");

  ClickText(u"Off");
  EXPECT_EQ(ValueOf(u"No-Execute Protection"), u"Off");

  Click(ValueView(u"Thermal Limit Offset"));
  Wheel(1);
  Click(kBeside);
  EXPECT_EQ(ValueOf(u"Thermal Limit Offset"), u"1");

  ClickText(u"Main");
  Advance(500);
  Click(ValueView(u"System Date"));
  auto* picker = static_cast<CFieldPicker*>(ValueView(u"System Date")->GetComponent());
  ASSERT_TRUE(picker->IsOpen()) << "a click opens the date picker";
  // Their white words must stand on a darker fill.
  EXPECT_NE(ColorAt({picker->GetSetButton()->GetView(), 3, 3}), kit::kWhite);
  EXPECT_NE(ColorAt({picker->GetCancelButton()->GetView(), 3, 3}), kit::kWhite);
  Click(picker->GetUpButton(2)->GetView());
  Click(picker->GetSetButton()->GetView());
  EXPECT_EQ(ValueOf(u"System Date"), u"06/15/2022");
}

}  // namespace
