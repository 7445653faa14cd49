// The front page and its two boot screens, opened directly: nothing in setup leads to them yet.

#include "gui/setup/screens/front_page.h"
#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_options.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/boot_entries.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/setup/tree/item_values.h"
#include "pictures.h"
#include "platform/base/text.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/load_option.h"
#include "platform/uefi/protocols/legacy_bios.h"
#include "tests/support/boot_classes.h"
#include "tests/support/setup_rig.h"

namespace {

using testing::ElementsAre;

Bytes OrderBytes(std::initializer_list<uint16_t> indices) {
  Bytes bytes;
  for (const uint16_t index : indices) {
    bytes.push_back(static_cast<uint8_t>(index));
    bytes.push_back(static_cast<uint8_t>(index >> 8));
  }
  return bytes;
}

class FrontPageTest : public SetupRig {
 protected:
  FrontPageTest() { fake::PowerOn(); }

  void AddBootOption(uint16_t number, const std::u16string& name, const Bytes& path) {
    fake::AddImage(path, [this, number](EFI_HANDLE) {
      booted_.push_back(number);
      return EFI_SUCCESS;
    });
    const LoadOption option = {LOAD_OPTION_ACTIVE, name, path, {}};
    ASSERT_EQ(WriteVariable(LoadOptionName(u"Boot", number).c_str(), kGlobalVariableGuid,
                            kNonVolatileRuntime, SerializeLoadOption(option)),
              EFI_SUCCESS);
  }

  // One of the screens of the front page, once setup runs.
  void StartAndShow(GuiItemNode* FrontPage::* screen) {
    InstallBoard();
    ASSERT_EQ(StartDriver(), EFI_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(EnterSetup());
    ASSERT_NE(GuiFrontPage().*screen, nullptr);
    Do([screen] { GuiItemTreeShow(GuiFrontPage().*screen); });
    Settle();
    ASSERT_TRUE(GuiIsCurrentScreen(GuiFrontPage().*screen));
  }

  // The node ids of the front page's rows, with the tiles in the order of their list.
  static std::vector<NodeId> TileIds() {
    std::vector<NodeId> ids;
    for (const auto& tile :
         GuiItemFindById(GuiFrontPage().FrontPageRoot, kFrontPageTiles)->children) {
      ids.push_back(tile->id);
    }
    return ids;
  }

  static std::vector<NodeId> TopIds() {
    std::vector<NodeId> ids;
    for (const auto& node : GuiFrontPage().FrontPageRoot->children) ids.push_back(node->id);
    return ids;
  }

  std::vector<uint16_t> booted_;
};

TEST(FrontPageOrder, OnlyAnOrderOfTheFiveTilesIsTaken) {
  EXPECT_THAT(FrontPageParseOrder(OrderBytes({9, 8, 7, 6, 5})),
              testing::Optional(ElementsAre(9, 8, 7, 6, 5)));
  EXPECT_THAT(FrontPageParseOrder(OrderBytes({5, 6, 7, 8, 9})),
              testing::Optional(ElementsAre(5, 6, 7, 8, 9)));
  const struct {
    const char* what;
    Bytes stored;
  } kRefused[] = {
      {"empty", {}},
      {"a tile short", OrderBytes({5, 6, 7, 8})},
      {"a tile too many", OrderBytes({5, 6, 7, 8, 9, 5})},
      {"an odd byte", Bytes{5, 0, 6, 0, 7, 0, 8, 0, 9}},
      {"a repeated tile", OrderBytes({5, 5, 7, 8, 9})},
      {"a row that is no tile", OrderBytes({2, 6, 7, 8, 9})},
      {"a row past the table", OrderBytes({10, 6, 7, 8, 9})},
  };
  for (const auto& c : kRefused) EXPECT_EQ(FrontPageParseOrder(c.stored), std::nullopt) << c.what;
}

TEST_F(FrontPageTest, StoredOrderReversesTheTilesAndOtherRowsKeepTheirPlaces) {
  ASSERT_EQ(WriteVariable(kFpLayoutOrderName, kFpLayoutOrderGuid, kNonVolatileRuntime,
                          OrderBytes({9, 8, 7, 6, 5})),
            EFI_SUCCESS);
  StartAndShow(&FrontPage::FrontPageRoot);
  SaveScreenshot("front_page_reversed");
  EXPECT_THAT(TileIds(), ElementsAre(kFrontPageBbsMenuTile, kFrontPageBootOrderTile,
                                     kFrontPageShellTile, kFrontPageExitTile, kFrontPageSetupTile));
  EXPECT_THAT(TopIds(), ElementsAre(kFrontPageBackground, kFrontPageTiles, kFrontPageNotice,
                                    kFrontPageTitle));
}

TEST_F(FrontPageTest, MalformedStoredOrderGivesTheTableOrder) {
  ASSERT_EQ(WriteVariable(kFpLayoutOrderName, kFpLayoutOrderGuid, kNonVolatileRuntime,
                          OrderBytes({9, 9, 7, 6, 5})),
            EFI_SUCCESS);
  StartAndShow(&FrontPage::FrontPageRoot);
  EXPECT_THAT(TileIds(), ElementsAre(kFrontPageSetupTile, kFrontPageExitTile, kFrontPageShellTile,
                                     kFrontPageBootOrderTile, kFrontPageBbsMenuTile));
}

TEST_F(FrontPageTest, DraggedTileOrderIsStoredAndReadBack) {
  StartAndShow(&FrontPage::FrontPageRoot);
  SaveScreenshot("front_page");
  EXPECT_THAT(GuiFrontPage().FrontPageOrder, ElementsAre(5, 6, 7, 8, 9));
  Drag(Label(u"BBS Menu"), Label(u"Setup"), 10);
  Advance(500);
  SaveScreenshot("front_page_dragged");
  EXPECT_THAT(GuiFrontPage().FrontPageOrder, ElementsAre(9, 5, 6, 7, 8));

  GuiFrontPage().FrontPageSaveLayoutOrder();
  uint32_t attributes = 0;
  EXPECT_EQ(ReadVariable(kFpLayoutOrderName, kFpLayoutOrderGuid, &attributes),
            OrderBytes({9, 5, 6, 7, 8}));
  EXPECT_EQ(attributes, kNonVolatileRuntime);

  // The next start shows the stored order.
  Do([] { GuiFrontPage().FrontPageBuild(); });
  EXPECT_THAT(TileIds(), ElementsAre(kFrontPageBbsMenuTile, kFrontPageSetupTile, kFrontPageExitTile,
                                     kFrontPageShellTile, kFrontPageBootOrderTile));
}

TEST_F(FrontPageTest, TilesOpenTheirScreens) {
  StartAndShow(&FrontPage::FrontPageRoot);
  ClickText(u"Boot Order");
  EXPECT_TRUE(GuiIsCurrentScreen(GuiFrontPage().BootOrderRoot));
  Do([] { GuiItemTreeShow(GuiFrontPage().FrontPageRoot); });
  ClickText(u"BBS Menu");
  EXPECT_TRUE(GuiIsCurrentScreen(GuiFrontPage().BbsMenuRoot));
  Do([] { GuiItemTreeShow(GuiFrontPage().FrontPageRoot); });
  ClickText(u"Setup");
  EXPECT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot) || GuiIsCurrentScreen(ZoModeRoot()));
}

// Esc on either boot screen asks as its back button does: "Cancel" stays, "Ok" goes back to the
// front page that opened it.
TEST_F(FrontPageTest, EscOnABootScreenAsksBeforeGoingBack) {
  StartAndShow(&FrontPage::FrontPageRoot);
  const std::pair<std::u16string_view, GuiItemNode * FrontPage::*> kScreens[] = {
      {u"Boot Order", &FrontPage::BootOrderRoot}, {u"BBS Menu", &FrontPage::BbsMenuRoot}};
  for (const auto& [tile, screen] : kScreens) {
    SCOPED_TRACE(Narrow(tile));
    ClickText(tile);
    ASSERT_TRUE(GuiIsCurrentScreen(GuiFrontPage().*screen));
    Press(keys::kEscape);
    PressButtonNamed(u"Cancel");
    EXPECT_TRUE(GuiIsCurrentScreen(GuiFrontPage().*screen));
    Press(keys::kEscape);
    PressButtonNamed(u"Ok");
    EXPECT_TRUE(GuiIsCurrentScreen(GuiFrontPage().FrontPageRoot));
  }
}

// Leaving setup goes on with the boot.
TEST_F(FrontPageTest, ExitTileLeavesSetup) {
  AddBootOption(1, u"First disk", fake::PciPath(11));
  ASSERT_EQ(WriteOptionOrder(kBootOrderName, std::vector<uint16_t>{1}), EFI_SUCCESS);
  StartAndShow(&FrontPage::FrontPageRoot);
  ClickText(u"Exit");
  Settle();
  EXPECT_THAT(booted_, ElementsAre(1));
}

TEST_F(FrontPageTest, BootOrderPopupListsEachOptionOnceAndWritesTheDraggedOrder) {
  AddBootOption(1, u"First disk", fake::PciPath(11));
  AddBootOption(2, u"Optical drive", CdromPath());
  AddBootOption(3, u"Network", fake::PciPath(13));
  ASSERT_EQ(WriteOptionOrder(kBootOrderName, std::vector<uint16_t>{1, 2, 1, 3}), EFI_SUCCESS);
  StartAndShow(&FrontPage::BootOrderRoot);
  SaveScreenshot("boot_order_popup");

  EXPECT_EQ(BootOptionIconClass(1), BootIconClass::kOther);
  EXPECT_EQ(BootOptionIconClass(2), BootIconClass::kOptical);
  EXPECT_EQ(BootOptionIconClass(40), BootIconClass::kOther);
  std::vector<uint16_t> listed;
  for (const auto& entry :
       GuiItemFindById(GuiFrontPage().BootOrderRoot, kBootOrderList)->children) {
    listed.push_back(static_cast<uint16_t>(entry->item.data.index));
  }
  EXPECT_THAT(listed, ElementsAre(1, 2, 3));

  Drag(Label(u"Network"), Label(u"First disk"), 10);
  Advance(500);
  SaveScreenshot("boot_order_popup_dragged");
  ASSERT_TRUE(GuiScreens().GuiPendingBootOrder.has_value());
  Press(keys::kEscape);
  SaveScreenshot("boot_order_popup_confirm");
  PressButtonNamed(u"Ok");
  EXPECT_THAT(ReadOptionOrder(kBootOrderName), ElementsAre(3, 1, 2));
  EXPECT_TRUE(GuiIsCurrentScreen(GuiFrontPage().FrontPageRoot));
}

// Each entry of the list is known by the class of its option, and wears that class's icon.
TEST_F(FrontPageTest, BootOrderEntriesAreKnownByTheirOptionsClass) {
  struct Case {
    uint16_t number;
    Bytes path;
    NodeId id;
    uint16_t icon;
  };
  const Case cases[] = {
      {1, fake::PciPath(11), kBootEntryOther, Pic::kBootOther},
      {2, CdromPath(), kBootEntryOptical, Pic::kBootOptical},
      {3, BbsPath(BbsDeviceType::kFloppy), kBootEntryFloppy, Pic::kBootFloppy},
      {4, BbsPath(BbsDeviceType::kUsb), kBootEntryUsb, Pic::kBootUsb},
      {5, BbsPath(BbsDeviceType::kHardDisk), kBootEntryOther, Pic::kBootOther},
      {6, BbsPath(BbsDeviceType::kCdRom), kBootEntryOptical, Pic::kBootOptical},
  };
  AddBootOption(1, u"Disk", cases[0].path);
  AddBootOption(2, u"Optical drive", cases[1].path);
  StartAndShow(&FrontPage::BootOrderRoot);
  // This board has no legacy devices of its own, so those options are given as the boot manager
  // keeps them once it has read their variables.
  for (const Case& option : cases) KnowBootOption(option.number, option.path, u"Legacy");
  ASSERT_EQ(WriteOptionOrder(kBootOrderName, std::vector<uint16_t>{4, 3, 2, 1, 5, 6}), EFI_SUCCESS);
  Do([] {
    ASSERT_EQ(BootOrderPageAddOptions(), EFI_SUCCESS);
    GuiItemTreeApplyPending(GuiFrontPage().BootOrderRoot);
  });
  Settle();
  SaveScreenshot("boot_order_popup_classes");

  const auto& entries = GuiItemFindById(GuiFrontPage().BootOrderRoot, kBootOrderList)->children;
  ASSERT_EQ(entries.size(), std::size(cases));
  for (const auto& entry : entries) {
    const auto option = std::ranges::find(cases, entry->item.data.index, &Case::number);
    ASSERT_NE(option, std::end(cases));
    SCOPED_TRACE(option->number);
    EXPECT_EQ(entry->id, option->id);
    EXPECT_THAT(entry->layout, testing::Contains(testing::AllOf(
                                   testing::Property(&LayoutProperty::Id, Prop::kIcon),
                                   testing::Property(&LayoutProperty::AsImageId, option->icon))));
  }
  // The first of a class in the list is the first of it in BootOrder.
  EXPECT_EQ(GuiItemFindById(GuiFrontPage().BootOrderRoot, kBootEntryUsb)->item.data.index, 4u);
  EXPECT_EQ(GuiItemFindById(GuiFrontPage().BootOrderRoot, kBootEntryOptical)->item.data.index, 2u);
}

TEST_F(FrontPageTest, BootOrderPopupWithoutBootOrderIsEmpty) {
  AddBootOption(1, u"First disk", fake::PciPath(11));
  StartAndShow(&FrontPage::BootOrderRoot);
  ASSERT_EQ(DeleteVariable(kBootOrderName, kGlobalVariableGuid), EFI_SUCCESS);
  Do([] { EXPECT_EQ(BootOrderPageAddOptions(), EFI_NOT_FOUND); });
  EXPECT_TRUE(GuiItemFindById(GuiFrontPage().BootOrderRoot, kBootOrderList)->children.empty());
}

TEST_F(FrontPageTest, BbsMenuBootsTheEntryItNames) {
  AddBootOption(1, u"First disk", fake::PciPath(11));
  AddBootOption(2, u"Second disk", fake::PciPath(12));
  ASSERT_EQ(WriteOptionOrder(kBootOrderName, std::vector<uint16_t>{1, 2}), EFI_SUCCESS);
  StartAndShow(&FrontPage::BbsMenuRoot);
  SaveScreenshot("bbs_menu");
  ASSERT_TRUE(Shows(u"Second disk"));
  ClickText(u"Second disk");
  EXPECT_THAT(booted_, testing::Contains(2));
  EXPECT_THAT(booted_, testing::Not(testing::Contains(1)));
}

}  // namespace
