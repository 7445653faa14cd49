#include <gtest/gtest.h>

#include <memory>

#include "gui/setup/dialogs/message_box.h"
#include "gui/setup/dialogs/selection_box.h"
#include "gui/setup/pages/dynamic_lists.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_table.h"
#include "gui/setup/tree/item_values.h"
#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/screen_scale.h"
#include "strings/common.h"
#include "tests/support/setup_rig.h"

namespace {

enum : NodeId { kPanel = 1, kLine, kOther };

constexpr GuiItemTableRow kTable[] = {
    {.type = Widget::kPage},
    {.key = kPanel, .type = Widget::kFlow, .box = {100, 100}},
    {.key = kLine, .parent = kPanel, .type = Widget::kText, .text = 1},
    {.key = kPanel, .type = Widget::kFlow},
    {.key = kLine, .parent = kPanel, .type = Widget::kText, .text = 2},
    {.key = kOther, .type = Widget::kPicture},
};

TEST(ItemTable, RepeatedKeyMeansTheNearestRowAbove) {
  const auto root = GuiItemTreeBuild(kTable);
  ASSERT_EQ(root->children.size(), 3u);
  EXPECT_EQ(root->children[1]->children.at(0)->item.data.string_id, 2);
  EXPECT_EQ(GuiItemFindById(root.get(), kLine)->item.data.string_id, 1);
}

TEST(ItemTable, RemovedRowTakesItsChildrenAlong) {
  const auto root = GuiItemTreeBuild(GuiItemTableRemoveRows(kTable, {kPanel}));
  ASSERT_EQ(root->children.size(), 1u);
  EXPECT_EQ(root->children[0]->id, kOther);
}

TEST(ItemTable, LayoutIsScaledToTheScreen) {
  GuiSetScreenSize(1920, 1080);
  const auto root = GuiItemTreeBuild(kTable);
  const LayoutPropertyList& layout = root->children[0]->layout;
  ASSERT_EQ(layout.size(), 2u);
  EXPECT_EQ(layout[0].AsInt(), 187);
  EXPECT_EQ(layout[1].AsInt(), 140);
}

constexpr ItemStyle kRowStyle = {.font_size = 14, .text = {.normal = 0xFFFFFFFF}};

TEST(ItemTable, NodeTakesTheBoxThenTheStyleThenWhatTheRowAdds) {
  const auto node = GuiItemMakeNode({.type = Widget::kButton,
                                     .box = {.width = 100},
                                     .style = kRowStyle,
                                     .picture = 7,
                                     .extra = {{Prop::kFontSize, 20}}});
  std::vector<std::pair<Prop, uint32_t>> listed;
  for (const LayoutProperty& property : node->layout) {
    listed.emplace_back(property.Id(), property.AsUint());
  }
  // The last of one id is the one that an item keeps.
  EXPECT_EQ(listed, (std::vector<std::pair<Prop, uint32_t>>{{Prop::kWidth, 100},
                                                            {Prop::kFontSize, 14},
                                                            {Prop::kTextColor, 0xFFFFFFFF},
                                                            {Prop::kPicture, 7},
                                                            {Prop::kFontSize, 20}}));
}

TEST(NumberFields, EditsStayWithinTheCalendar) {
  const struct {
    ItemKind field;
    uint16_t typed;
    uint16_t year, month, day, hour;
  } kCases[] = {
      {ItemKind::kYear, 2100, 2097, 2, 28, 12}, {ItemKind::kYear, 1990, 1998, 2, 28, 12},
      {ItemKind::kYear, 2000, 2000, 2, 29, 12}, {ItemKind::kMonth, 0, 2024, 1, 29, 12},
      {ItemKind::kDay, 30, 2024, 2, 29, 12},    {ItemKind::kHour, 25, 2024, 2, 29, 0},
  };
  for (const auto& c : kCases) {
    EFI_TIME time{};
    time.Year = 2024, time.Month = 2, time.Day = 29, time.Hour = 12;
    const auto node = GuiItemMakeNode({.type = Widget::kEditBox, .kind = c.field, .bind = &time});
    GuiItemStoreValue(node->item, ItemValue::FromInteger(c.typed));
    EXPECT_EQ((std::array<int, 4>{time.Year, time.Month, time.Day, time.Hour}),
              (std::array<int, 4>{c.year, c.month, c.day, c.hour}))
        << "typed " << c.typed;
  }
}

TEST(NumberFields, FirstOctetEndsBeforeTheMulticastRange) {
  uint16_t octet = 0;
  const auto node =
      GuiItemMakeNode({.type = Widget::kEditBox, .kind = ItemKind::kFirstOctet, .bind = &octet});
  GuiItemStoreValue(node->item, ItemValue::FromInteger(240));
  EXPECT_EQ(octet, 223);
  EXPECT_EQ(std::get<ItemNumericRange>(GuiItemBuildOptionData(*node)).maximum, 223u);
}

class RunningDialogs : public SetupRig {};

// A row chosen in a dialog is that dialog's answer, also when another dialog ran in between.
TEST_F(RunningDialogs, EachDialogGetsItsOwnAnswerWhenTheyNest) {
  fake::PowerOn();
  ASSERT_NO_FATAL_FAILURE(EnterSetup());
  std::optional<std::optional<uint16_t>> outer;
  std::optional<BoxAnswer> inner;
  Do([&] { outer = GuiSelectionDialogRun({.entries = {u"A", u"B", u"C"}}); });
  ASSERT_TRUE(GuiDialogIsRunning());
  Press(keys::kDown, 2);
  // As an interruption does, the inner one lets the loop that it ended go on.
  Do([&] {
    inner = GuiMessageBox(u"Title", u"Text", MessageBoxType::kYesNo);
    CInputManager::Instance().ContinueModalLoop();
  });
  ASSERT_TRUE(GuiIsCurrentScreen(GuiSession().GuiMessageBoxRoot));
  Press(keys::kEnter);
  EXPECT_EQ(inner, BoxAnswer::kFirstButton);
  ASSERT_FALSE(outer) << "the outer dialog still runs";
  ASSERT_TRUE(GuiDialogIsRunning());
  Do([] { GuiItemTreeShow(GuiSession().GuiDialogRoot); });
  Press(keys::kEnter);
  ASSERT_TRUE(outer);
  EXPECT_EQ(*outer, 2);
  EXPECT_FALSE(GuiDialogIsRunning());

  Do([&] { outer = GuiSelectionDialogRun({.entries = {u"A", u"B"}}); });
  Press(keys::kEscape);
  EXPECT_EQ(*outer, std::nullopt) << "Esc chooses nothing";
}

// A popup whose one button frees the popup from its own handler, and perhaps asks something then.
constexpr NodeId kFreeingButton = 1;
GuiItemNode* FreeingPopup = nullptr;
std::weak_ptr<ListEntry> button_entry;  // Goes with the button's node.
bool ask_after_freeing = false;
bool button_kept_in_handler = false;

void FreeOwnPopup(GuiItem& button) {
  GuiShowCurrentScreen();
  GuiItemTreeFree(FreeingPopup);
  if (ask_after_freeing) GuiMessageBoxIds(Str::kError, Str::kError);
  // Reading a freed node here would be caught by ASan.
  button_kept_in_handler = button.node->id == kFreeingButton && !button_entry.expired();
}

constexpr GuiItemTableRow kFreeingPopupTable[] = {
    {.type = Widget::kPage, .box = theme::kFullScreen, .kind = ItemKind::kPopup},
    {.key = kFreeingButton,
     .type = Widget::kButton,
     .box = {100, 100, 200, 40},
     .style = theme::kButton,
     .text = Str::kError,
     .handler = FreeOwnPopup},
};

class FreedInItsOwnHandler : public SetupRig, public testing::WithParamInterface<bool> {};

TEST_P(FreedInItsOwnHandler, NodeOutlivesTheHandlerAndGoesAfterThePass) {
  fake::PowerOn();
  ASSERT_NO_FATAL_FAILURE(EnterSetup());
  ask_after_freeing = GetParam();
  button_kept_in_handler = false;
  Do([] {
    GuiScreenBuild(FreeingPopup, kFreeingPopupTable);
    GuiItemNode* button = GuiItemFindById(FreeingPopup, kFreeingButton);
    auto entry = std::make_shared<ListEntry>();
    button_entry = entry;
    button->item.list_entry = std::move(entry);
    GuiItemTreeShow(FreeingPopup, &button->item);
  });
  ASSERT_FALSE(button_entry.expired());

  Press(keys::kEnter);
  if (ask_after_freeing) {
    ASSERT_TRUE(GuiDialogIsRunning());
    RunPasses(3);
    EXPECT_FALSE(button_entry.expired()) << "the passes of the dialog's loop free nothing";
    Press(keys::kEnter);
    ASSERT_FALSE(GuiDialogIsRunning());
  }
  EXPECT_TRUE(button_kept_in_handler);
  EXPECT_TRUE(button_entry.expired()) << "freed at the end of the pass";
  EXPECT_EQ(FreeingPopup, nullptr);
  EXPECT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot));
}

INSTANTIATE_TEST_SUITE_P(ItemTree, FreedInItsOwnHandler, testing::Bool(),
                         [](const auto& info) { return info.param ? "ThenAsks" : "AndReturns"; });

// The frame around pages tells the front end which item of a page has the focus.
enum : NodeId { kFramedPage = 1, kFirstRow, kSecondRow };
GuiItemNode* FramedScreen = nullptr;
constexpr GuiItemTableRow kFramedScreenTable[] = {
    {.type = Widget::kSetupPage, .box = theme::kFullScreen, .kind = ItemKind::kPopup},
    {.key = kFramedPage, .type = Widget::kPage, .box = {0, 0, 600, 400}},
    {.key = kFirstRow,
     .parent = kFramedPage,
     .type = Widget::kButton,
     .box = {100, 100, 200, 40},
     .style = theme::kButton,
     .text = Str::kError},
    {.key = kSecondRow,
     .parent = kFramedPage,
     .type = Widget::kButton,
     .box = {100, 200, 200, 40},
     .style = theme::kButton,
     .text = Str::kError},
};

using FramedPages = SetupRig;

TEST_F(FramedPages, FocusedItemOfAPageBecomesTheMainScreenItem) {
  fake::PowerOn();
  ASSERT_NO_FATAL_FAILURE(EnterSetup());
  GuiItemNode* first = nullptr;
  GuiItemNode* second = nullptr;
  Do([&] {
    GuiScreenBuild(FramedScreen, kFramedScreenTable);
    first = GuiItemFindById(FramedScreen, kFirstRow);
    second = GuiItemFindById(FramedScreen, kSecondRow);
    GuiItemTreeShow(FramedScreen, &first->item);
  });
  EXPECT_EQ(GuiScreens().GuiMainScreenItem, &first->item);
  Press(keys::kDown);
  EXPECT_EQ(GuiScreens().GuiMainScreenItem, &second->item);
  Do([] { GuiItemTreeFree(FramedScreen); });
}

}  // namespace
