// My Favorite: collecting questions, editing them from their tab, and keeping them.

#include "gui/setup/pages/question_values.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/favorites/favorite_list.h"
#include "gui/setup/screens/favorites/favorite_page.h"
#include "gui/setup/screens/my_favorite.h"
#include "gui/setup/setup_service.h"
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
    GuiItemNode* list = GuiItemFindById(MyFavRoot, kMyFavList);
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
  ASSERT_TRUE(GuiIsCurrentScreen(MyFavRoot));
  SaveScreenshot("my_favorite");
  ClickText(u"Advanced");
  MoveFocusTo(u"Network Stack", keys::kDown);
  Press(keys::kEnter);
  EXPECT_THAT(ListTexts(), Contains(u"Network Stack"));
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
  EXPECT_THAT(MyFavList, ElementsAre(MyFavEntry{0xFFFF, 0, 10015}));
}

TEST_F(FavoritesTest, MalformedListIsIgnored) {
  const std::vector<uint8_t> malformed = {1, 0, 0, 0, 15};
  ASSERT_NO_FATAL_FAILURE(StartSystem());
  ASSERT_EQ(WriteVariable(kMyFavName, kMyFavGuid, kNonVolatileRuntime, malformed), EFI_SUCCESS);
  EnterSetup();
  Press({SCAN_F3});
  EXPECT_EQ(ListTexts().size(), 16u);
}

}  // namespace
