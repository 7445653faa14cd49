// Search: the hits are live rows, and what is changed in them is saved like any other edit.

#include "gui/setup/screens/search/search.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/setup_session.h"
#include "tests/support/setup_rig.h"

namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

class SearchTest : public SetupRig {
 protected:
  void Search(Text query) {
    Press({SCAN_F9});
    ASSERT_TRUE(GuiIsCurrentScreen(GuiSession().SearchRoot));
    Type(query);
    Press(keys::kEnter);
  }
};

TEST_F(SearchTest, HitIsEditedInPlaceAndShowsInTheSummary) {
  EnterSetup();
  Search(u"cpu");
  const std::vector<std::u16string> hits = Prompts();
  EXPECT_THAT(hits, Contains(u"CPU Power Phases"));
  EXPECT_THAT(hits, Contains(u"CPU Fan Profile"));
  EXPECT_THAT(hits, Not(Contains(u"Memory Frequency")));
  SaveScreenshot("search_results");

  Choose(u"CPU Power Phases", u"All Phases");
  EXPECT_EQ(ValueOf(u"CPU Power Phases"), u"All Phases");
  ClickText(u"Exit");
  EXPECT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot));

  Press({SCAN_F10});
  EXPECT_TRUE(Shows(u"CPU Power Phases [Auto]->[All Phases]"));
  Press(keys::kEnter);
  EXPECT_TRUE(HasReset());
  EXPECT_EQ(Stored<SetupVariable>().cpu_phase_control, 2);
}

TEST_F(SearchTest, CollectsInPageOrderAndIgnoresCase) {
  EnterSetup();
  EXPECT_EQ(SearchCollect(u"cpu power"), SearchCollect(u"CPU POWER"));
  EXPECT_EQ(SearchCollect(u"CPU Power Phases").size(), 1u);
  EXPECT_THAT(SearchCollect(u"no such question"), IsEmpty());
}

TEST_F(SearchTest, QueryThatFindsNothingSaysSoAndKeepsTheWindow) {
  EnterSetup();
  Search(u"zzzz");
  EXPECT_TRUE(Shows(u"Your Search 'ZZZZ' did not match any results."));
  Press(keys::kEnter);
  EXPECT_TRUE(GuiIsCurrentScreen(GuiSession().SearchRoot));
  EXPECT_THAT(Prompts(), IsEmpty());
}

// Esc in the field closes the window without searching what was typed.
TEST_F(SearchTest, EscapeInTheFieldClosesWithoutSearching) {
  EnterSetup();
  Press({SCAN_F9});
  Type(u"zzzz");
  Press(keys::kEscape);
  EXPECT_FALSE(Shows(u"did not match any results."));
  EXPECT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot));
}

// One character is too little, unless it is a digit. A click on "OK" after typing answers once.
TEST_F(SearchTest, OneCharacterIsRefusedUnlessItIsADigit) {
  EnterSetup();
  const struct {
    Text query;
    bool refused;
  } cases[] = {{u"f", true}, {u"5", false}, {u"", true}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i);
    const auto& [query, refused] = cases[i];
    Press({SCAN_F9});
    ASSERT_TRUE(GuiIsCurrentScreen(GuiSession().SearchRoot));
    Type(query);
    ClickText(u"OK");
    EXPECT_EQ(Shows(u"A query requires a minimum of two characters."), refused);
    if (refused || Shows(u"Not Found")) Press(keys::kEnter);
    ASSERT_TRUE(GuiIsCurrentScreen(GuiSession().SearchRoot));
    ClickText(u"Exit");
  }
}

}  // namespace
