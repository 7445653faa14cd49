// My Favorite: collecting questions, editing them from their tab, and keeping them.

#include "engine/forms/tables.h"
#include "gui/setup/pages/engine_pages.h"
#include "gui/setup/pages/question_values.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/favorites/favorite_list.h"
#include "gui/setup/screens/favorites/favorite_page.h"
#include "gui/setup/screens/my_favorite.h"
#include "gui/setup/setup_service.h"
#include "gui/setup/setup_session.h"
#include "gui/toolkit/containers/tree_node_container.h"
#include "tests/support/setup_rig.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

std::vector<MyFavEntry> StoredFavorites() {
  const std::optional<Bytes> bytes = ReadVariable(kMyFavName, kMyFavGuid);
  return bytes ? MyFavParse(*bytes).value_or(std::vector<MyFavEntry>{}) : std::vector<MyFavEntry>{};
}

class FavoritesTest : public SetupRig {
 protected:
  std::vector<std::u16string> ListTexts() {
    std::vector<std::u16string> texts;
    GuiItemNode* list = GuiItemFindById(GuiSession().MyFavRoot, kMyFavList);
    for (const auto& entry : list->children) texts.push_back(GuiItemPrompt(entry->item));
    return texts;
  }

  void SaveAndReset() {
    Press({SCAN_F10});
    PressButtonNamed(u"Ok");
    ASSERT_TRUE(HasReset());
  }
};

TEST_F(FavoritesTest, FirstStartOffersTheDefaultsInTheirTab) {
  EnterSetup();
  OpenTab(u"My Favorites");
  // In the order of the pages and of the questions on them.
  EXPECT_THAT(Prompts(),
              ElementsAre(u"Tuning Mode", u"Memory Frequency", u"CPU Core Voltage",
                          u"CPU Voltage Offset Sign", u"CPU Voltage Offset", u"CPU Load-Line Level",
                          u"CPU Current Limit", u"DRAM Voltage", u"CPU Configuration",
                          u"Onboard Devices", u"SATA Mode", u"Fast Boot", u"Compatibility Support",
                          u"Secure Boot", u"Boot Logo Display", u"Setup Mode"));
}

TEST_F(FavoritesTest, AddedQuestionIsEditableFromItsTabAndSaved) {
  EnterSetup();
  Press({SCAN_F3});
  ASSERT_TRUE(GuiIsCurrentScreen(GuiSession().MyFavRoot));
  SaveScreenshot("my_favorite");
  // The tab of the tree on show stays marked while the focus is in the tree.
  const auto marked_tabs = [] {
    std::vector<uint16_t> marked;
    for (const auto& tab : GuiItemFindById(GuiSession().MyFavRoot, kMyFavTabList)->children) {
      if (tab->GetControl()->HasActiveMark()) marked.push_back(tab->item.page->form_id);
    }
    return marked;
  };
  EXPECT_THAT(marked_tabs(), ElementsAre(kMainFormId));
  ClickText(u"Advanced");
  EXPECT_THAT(marked_tabs(), ElementsAre(kAdvancedFormId));
  MoveFocusTo(u"Network Stack", keys::kDown);
  Press(keys::kEnter);
  EXPECT_THAT(ListTexts(), Contains(u"Network Stack"));
  // The list is longer than its box: it scrolls to show what was added.
  Advance(500);
  EXPECT_NE(FindText(u"Network Stack", GuiItemFindById(GuiSession().MyFavRoot, kMyFavList)->View()),
            nullptr);
  SaveScreenshot("my_favorite_added");
  Press(keys::kEnter);  // Once is enough.
  const std::vector<std::u16string> texts = ListTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), u"Network Stack"), 1);

  Press(keys::kEscape);
  OpenTab(u"My Favorites");
  EXPECT_EQ(Prompts().back(), u"Network Stack");
  SaveScreenshot("my_favorites_tab");
  Activate(u"Network Stack");
  EXPECT_EQ(PageTitle(), u"Network Stack");

  SaveAndReset();
  EXPECT_EQ(StoredFavorites().size(), 17u);
}

TEST_F(FavoritesTest, F4OnAnEntryOpensItsQuestion) {
  EnterSetup();
  Press({SCAN_F3});
  ClickText(u"Fast Boot");
  ASSERT_THAT(FocusedTexts(), Contains(u"Fast Boot"));
  Press({SCAN_F4});
  EXPECT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot));
  EXPECT_EQ(PageTitle(), u"Boot");
  EXPECT_THAT(FocusedTexts(), Contains(u"Fast Boot"));
  EXPECT_THAT(MyFavorites().MyFavList,
              Contains(MyFavEntry{Row(u"Fast Boot")->item.control->key, 0, 10015}));
}

// A removed entry hands the focus on within the list; without it, a click would give no focus.
TEST_F(FavoritesTest, F4OpensAnEntryClickedAfterOthersWereRemoved) {
  EnterSetup();
  Press({SCAN_F3});
  for (const Text prompt : {u"Tuning Mode", u"Memory Frequency"}) {
    const GuiItemNode& first =
        *GuiItemFindById(GuiSession().MyFavRoot, kMyFavList)->children.front();
    ASSERT_EQ(GuiItemPrompt(first.item), prompt);
    CView* entry = first.View();
    Click({entry, entry->GetWidth() - 10, entry->GetHeight() / 2});
    EXPECT_THAT(ListTexts(), Not(Contains(prompt)));
  }
  ASSERT_THAT(FocusedTexts(), Contains(u"CPU Core Voltage"));
  ClickText(u"Fast Boot");
  ASSERT_THAT(FocusedTexts(), Contains(u"Fast Boot"));
  Press({SCAN_F4});
  EXPECT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot));
  EXPECT_EQ(PageTitle(), u"Boot");
  EXPECT_THAT(FocusedTexts(), Contains(u"Fast Boot"));
}

// Up the list from the middle, then down from its top, then to the tree once the list is empty.
TEST_F(FavoritesTest, DeleteHandsTheFocusToTheEntryBeforeElseAfterElseToTheTree) {
  EnterSetup();
  Press({SCAN_F3});
  ClickText(u"Fast Boot");
  for (std::vector<std::u16string> before = ListTexts(); before.size() > 1; before = ListTexts()) {
    const auto removed = std::find_if(before.begin(), before.end(), [&](const auto& text) {
      return !FocusedTexts().empty() && FocusedTexts().front() == text;
    });
    ASSERT_NE(removed, before.end());
    const std::u16string heir = removed == before.begin() ? removed[1] : removed[-1];
    Press({SCAN_DELETE});
    ASSERT_EQ(ListTexts().size(), before.size() - 1);
    ASSERT_THAT(FocusedTexts(), Contains(heir)) << "after " << before.size() << " entries";
  }
  Press({SCAN_DELETE});
  EXPECT_TRUE(ListTexts().empty());
  EXPECT_THAT(FocusedTexts(), Contains(u"System Date"));
}

TEST_F(FavoritesTest, DeleteAllKeepsTheDefaultsAway) {
  EnterSetup();
  Press({SCAN_F3});
  ClickText(u"Delete All");
  EXPECT_TRUE(ListTexts().empty());
  EXPECT_EQ(ReadVariableAs<uint8_t>(kCheckFavDelAllName, kMyFavGuid), 1);
  Press(keys::kEscape);
  OpenTab(u"My Favorites");
  EXPECT_THAT(Prompts(), Not(Contains(u"Tuning Mode")));
  SaveAndReset();
  EXPECT_TRUE(StoredFavorites().empty());
}

TEST_F(FavoritesTest, RecoverDefaultBringsBackTheDefaults) {
  EnterSetup();
  Press({SCAN_F3});
  ClickText(u"Delete All");
  ClickText(u"Recover Default");
  EXPECT_EQ(ListTexts().size(), 16u);
  EXPECT_EQ(ReadVariableAs<uint8_t>(kCheckFavDelAllName, kMyFavGuid), 0);
}

TEST_F(FavoritesTest, StoredListReplacesTheDefaultsAndKeepsWhatIsGone) {
  const std::vector<uint8_t> gone = {0xFF, 0xFF, 0, 0, 0x1F, 0x27};  // No such control on Boot.
  ASSERT_NO_FATAL_FAILURE(StartSystem());
  ASSERT_EQ(WriteVariable(kMyFavName, kMyFavGuid, kNonVolatileRuntime, gone), EFI_SUCCESS);
  EnterSetup();
  Press({SCAN_F3});
  EXPECT_TRUE(ListTexts().empty());
  // It stays, to be saved again: the question may come back with its driver.
  EXPECT_THAT(MyFavorites().MyFavList, ElementsAre(MyFavEntry{0xFFFF, 0, 10015}));
  // "Recover Default" offers the defaults although a list was stored.
  ClickText(u"Recover Default");
  EXPECT_EQ(ListTexts().size(), 16u);
}

TEST_F(FavoritesTest, MalformedListIsIgnored) {
  const std::vector<uint8_t> malformed = {1, 0, 0, 0, 15};
  ASSERT_NO_FATAL_FAILURE(StartSystem());
  ASSERT_EQ(WriteVariable(kMyFavName, kMyFavGuid, kNonVolatileRuntime, malformed), EFI_SUCCESS);
  EnterSetup();
  Press({SCAN_F3});
  EXPECT_EQ(ListTexts().size(), 16u);
}

// The tools under the tree: the first two fold and unfold the node that was chosen in it, the third
// expands or collapses the whole tree and says what it would do next.
TEST_F(FavoritesTest, TreeToolsFoldTheChosenNodeAndExpandTheWholeTree) {
  EnterSetup();
  Press({SCAN_F3});
  ClickText(u"Advanced");
  GuiItemNode* tree = nullptr;
  for (const auto& shown : GuiItemFindById(GuiSession().MyFavRoot, kMyFavTreeArea)->children) {
    if (shown->View()->GetVisible()) tree = shown.get();
  }
  ASSERT_NE(tree, nullptr);
  std::vector<CTreeNodeContainer*> links;
  for (const auto& node : tree->children) {
    if (node->id == kMyFavTreeLink && !node->children.empty())
      links.push_back(node->GetControl<CTreeNodeContainer>());
  }
  ASSERT_GE(links.size(), 2u);
  const auto expanded = [&] {
    std::vector<bool> states;
    for (const CTreeNodeContainer* link : links) states.push_back(link->IsExpanded());
    return states;
  };
  const std::vector<bool> all_folded(links.size(), false);
  const std::vector<bool> all_open(links.size(), true);
  ASSERT_EQ(expanded(), all_folded);

  const auto& tools = GuiItemFindById(GuiSession().MyFavRoot, kMyFavTreeTools)->children;
  Click(links[1]->GetView());
  Click(tools[1]->View());  // Unfold.
  std::vector<bool> second_open = all_folded;
  second_open[1] = true;
  EXPECT_EQ(expanded(), second_open);
  Click(tools[0]->View());  // Fold.
  EXPECT_EQ(expanded(), all_folded);

  ASSERT_TRUE(Shows(u"expand all"));
  Click(tools[2]->View());
  EXPECT_EQ(expanded(), all_open);
  EXPECT_TRUE(Shows(u"collapse all"));
  Click(tools[2]->View());
  EXPECT_EQ(expanded(), all_folded);
  EXPECT_TRUE(Shows(u"expand all"));
}

// A link on a tab's page, to a page that has a link of its own.
struct LinkPair {
  PageRecord* tab = nullptr;
  ControlRecord* inner = nullptr;  // The link of the page below the tab's.
};

std::vector<LinkPair> TwoLevelsOfLinks() {
  std::vector<LinkPair> pairs;
  for (PageRecord* tab : GuiTabPages()) {
    for (ControlRecord* link : tab->controls) {
      PageRecord* below = link->IsLink() ? PageFind(link->target_page_id) : nullptr;
      if (!below || below == tab) continue;
      for (ControlRecord* inner : below->controls) {
        if (inner->IsLink() && PageFind(inner->target_page_id)) pairs.push_back({tab, inner});
      }
    }
  }
  return pairs;
}

GuiItemNode* NodeOf(const ControlRecord& control) {
  GuiItemNode* found = nullptr;
  GuiItemTreeWalk(*GuiItemFindById(GuiSession().MyFavRoot, kMyFavTreeArea), [&](GuiItemNode& node) {
    if (node.item.control == &control) found = &node;
  });
  return found;
}

TEST_F(FavoritesTest, PagesThatLinkToEachOtherAreExpandedOnce) {
  EnterSetup();
  Press({SCAN_F3});
  int looped = 0;
  for (const LinkPair& pair : TwoLevelsOfLinks()) {
    if (pair.tab->form_id == kMainFormId) continue;  // Its tree is built with the page.
    // The page below the tab's now links back to the tab: without a guard, the tree never ends.
    const PageId was = std::exchange(pair.inner->target_page_id, pair.tab->page_id);
    MyFavShowTreePage(pair.tab->form_id);
    pair.inner->target_page_id = was;
    const GuiItemNode* back = NodeOf(*pair.inner);
    if (!back) continue;  // Its page is not one that the tree opens.
    ++looped;
    EXPECT_TRUE(back->children.empty());
  }
  EXPECT_GT(looped, 0);
}

}  // namespace
