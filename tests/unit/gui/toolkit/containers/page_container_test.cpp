#include "gui/toolkit/containers/page_container.h"

#include <array>
#include <map>

#include "gui/toolkit/containers/horizontal_list_container.h"
#include "gui/toolkit/containers/setup_page_container.h"

#include "gui/toolkit/front_end_calls.h"
#include "tests/support/controls_rig.h"

namespace {

using PageContainerTest = ControlsRig;

// The screen holds the button 'a', a page with the buttons '1' to '3', and the button 'z'.
TEST_F(PageContainerTest, NavigationModesDecideWhereTheFocusGoes) {
  const struct {
    char from;
    Key key;
  } kMoves[] = {{'1', keys::kLeft}, {'3', keys::kRight}, {'2', keys::kLeft}, {'2', keys::kUp},
                {'2', keys::kDown}, {'3', keys::kDown},  {'3', keys::kTab}};
  // One letter for each move. Tab that is passed up leads nowhere on this screen.
  const char* const kResults[] = {"3111313", "az113z3", "az12231", "3112zz3", "311a233",
                                  "311azz3", "1312233", nullptr,   "az12231"};

  for (int mode = 0; mode < std::ssize(kResults); ++mode) {
    if (!kResults[mode]) continue;
    std::map<char, CButton*> buttons;
    buttons['a'] = AddButton(screen_, u"a");
    auto* page =
        Place<CPageContainer>(screen_, Box(0, 40, 400, 40), {{Prop::kNavigationMode, mode}});
    for (const char name : {'1', '2', '3'}) buttons[name] = AddButton(page, u"n");
    buttons['z'] = AddButton(screen_, u"z");

    std::string reached;
    for (const auto& [from, key] : kMoves) {
      Focus(buttons[from]);
      Press(key);
      for (const auto& [name, button] : buttons) {
        if (IsFocused(button)) reached += name;
      }
    }
    EXPECT_EQ(reached, kResults[mode]) << "mode " << mode;
  }
}

TEST_F(PageContainerTest, ScreenWrapsAndSkipsWhatCannotTakeTheFocus) {
  CButton* first = AddButton(screen_, u"First");
  AddButton(screen_, u"Disabled")->SetState(ItemState::kDisabled);
  CButton* last = AddButton(screen_, u"Last");
  AddButton(screen_, u"Hidden")->SetState(ItemState::kHidden);
  Focus(first);
  Press(keys::kDown);
  EXPECT_TRUE(IsFocused(last));
  Press(keys::kDown);
  EXPECT_TRUE(IsFocused(first));
}

TEST_F(PageContainerTest, KeysThatNoItemUsesFollowTheChainOrReachTheCallback) {
  auto* page = Place<CPageContainer>(screen_, Box(0, 0, 400, 400));
  CButton* first = AddButton(page, u"First");
  CButton* last = AddButton(page, u"Last");
  Focus(first);
  Do([&] { page->OnKey(ActionCode::kEnd); });
  EXPECT_TRUE(IsFocused(last));
  Do([&] { page->OnKey(ActionCode::kRight); });
  EXPECT_TRUE(IsFocused(first));

  int screen_cancels = 0;
  int page_cancels = 0;
  screen_->on_cancelled = [&screen_cancels] { ++screen_cancels; };
  Press(keys::kEscape);
  EXPECT_EQ(screen_cancels, 1) << "a page that nobody listens to passes Esc on";
  page->on_cancelled = [&page_cancels] { ++page_cancels; };
  Press(keys::kEscape);
  EXPECT_EQ(page_cancels, 1);
  EXPECT_EQ(screen_cancels, 1) << "the page's owner has used it";
}

TEST_F(PageContainerTest, OwnerHearsUnusedKeysAndEscAsACancel) {
  auto* page = Place<CPageContainer>(screen_, Box(0, 0, 400, 400));
  CButton* only = AddButton(page, u"Only");
  std::vector<ActionCode> offered;
  int cancels = 0;
  page->on_unused_key = [&offered](ActionCode code) {
    offered.push_back(code);
    return code == ActionCode::kLetter;
  };
  page->on_cancelled = [&cancels] { ++cancels; };
  std::vector<ActionCode> reached_screen;
  int screen_cancels = 0;
  screen_->on_unused_key = [&reached_screen](ActionCode code) {
    reached_screen.push_back(code);
    return true;
  };
  screen_->on_cancelled = [&screen_cancels] { ++screen_cancels; };
  Focus(only);
  Type(u"q5");
  Press(keys::kEscape);
  EXPECT_EQ(offered, (std::vector{ActionCode::kLetter, ActionCode::kDigit}));
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(reached_screen, std::vector{ActionCode::kDigit})
      << "the digit, which the page left, reached the screen";
  EXPECT_EQ(screen_cancels, 0);
}

TEST_F(PageContainerTest, SlidesHomeAndFadesOutWhileTheRefreshWaits) {
  auto* page =
      Place<CPageContainer>(screen_, Box(30, 40, 400, 300), {{Prop::kBackground, kTestPanel}});
  const CView* view = page->GetView();
  page->StartSlide();
  Advance(300);
  EXPECT_GT(view->GetX(), 30);
  EXPECT_FALSE(Input().IsPageRefreshAllowed());

  page->SetFadeOut(true);
  page->StartSlide();
  Advance(300);
  EXPECT_LT(view->GetAlpha(), 200);
  Advance(120);
  EXPECT_FALSE(view->GetVisible());
  EXPECT_EQ(view->GetAlpha(), 255);
  EXPECT_EQ(view->GetX(), 30);
  EXPECT_TRUE(Input().IsPageRefreshAllowed());
  EXPECT_TRUE(ScreenIsUpToDate());
}

TEST_F(PageContainerTest, TimerReportsUntilThePageIsGone) {
  auto* page = Place<CPageContainer>(screen_, Box(0, 0, 10, 10), {{Prop::kTimerPeriod, 2}});
  int ticks = 0;
  page->on_tick = [&ticks] { ++ticks; };
  Advance(1000);
  EXPECT_EQ(ticks, 5);
  page->GetView()->RemoveFromParent();
  Advance(1000);
  EXPECT_EQ(ticks, 5);
}

class SetupPageContainerTest : public ControlsRig {
 protected:
  void MakeFrame(Properties strip_properties) {
    frame_ = Place<CVornSetupPageContainer>(screen_, Box(0, 0, 800, 600));
    frame_->on_focused_item = [this](CSetupItem& item) { focused_items_.push_back(&item); };
    strip_ = Place<CHorizontalListContainer>(frame_, Box(0, 0, 250, 30), strip_properties);
    for (int i = 0; i < 5; ++i) {
      tabs_.push_back(AddButton(strip_, u"Tab"));
      tabs_.back()->on_activated = [this, i] { ++tab_activations_[i]; };
    }
    auto* page = Place<CPageContainer>(frame_, Box(0, 40, 800, 500));
    question_ = AddButton(Place<CFlowContainer>(page, Box(0, 0, 800, 40)), u"Question");
    Focus(tabs_[0]);
    Focus(question_);
  }

  CVornSetupPageContainer* frame_ = nullptr;
  CHorizontalListContainer* strip_ = nullptr;
  std::vector<CButton*> tabs_;
  CButton* question_ = nullptr;
  std::vector<const CSetupItem*> focused_items_;  // As the frame reported them.
  std::array<int, 5> tab_activations_ = {};
};

TEST_F(SetupPageContainerTest, LeftAndRightOnAPageActivateTheTabsAndScrollToThem) {
  MakeFrame({{Prop::kActivateOnMove, true}, {Prop::kSpacing, 4}});
  EXPECT_EQ(focused_items_, std::vector<const CSetupItem*>{question_});

  for (const auto& [key, tab] :
       {std::pair{keys::kLeft, 4}, {keys::kRight, 0}, {keys::kRight, 1}, {keys::kRight, 2}}) {
    Focus(question_);
    Press(key);
    Advance(120);
    EXPECT_EQ(tab_activations_[tab], 1) << tab;
    EXPECT_TRUE(LiesWithin(tabs_[tab]->GetView(), strip_->GetView())) << tab;
  }
}

TEST_F(SetupPageContainerTest, OwnerHearsWhichItemOfAPageHasTheFocus) {
  MakeFrame({});
  std::vector<const CSetupItem*> focused;
  frame_->on_focused_item = [&focused](CSetupItem& item) { focused.push_back(&item); };
  Focus(tabs_[0]);
  Focus(question_);
  EXPECT_EQ(focused, std::vector<const CSetupItem*>{question_});
}

TEST_F(SetupPageContainerTest, StripThatDoesNotWrapStopsAtBothEnds) {
  MakeFrame({{Prop::kNoWrap, true}});
  Press(keys::kLeft);
  EXPECT_TRUE(IsFocused(question_));
  Press(keys::kRight, 7);
  EXPECT_TRUE(IsFocused(tabs_[4]));
}

}  // namespace
