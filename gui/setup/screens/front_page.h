// The front page, a launcher of five tiles, and the two boot screens that it opens.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gui/setup/tree/item_tree.h"
#include "platform/uefi/types.h"
#include "platform/uefi/variables.h"

// The order of the tiles, kept across starts: one 16-bit row index of the front page's table per
// tile, in the order in which they are shown.
inline constexpr char16_t kFpLayoutOrderName[] = u"FPLayoutOrder";
inline constexpr EFI_GUID kFpLayoutOrderGuid = "4DB88A62-6721-47A0-9082-280B00323594"_guid;

enum : NodeId {
  kFrontPage = 256,
  kFrontPageBackground,
  kFrontPageTiles,
  kFrontPageNotice,
  kFrontPageTitle,
  kFrontPageSetupTile,
  kFrontPageExitTile,
  kFrontPageShellTile,
  kFrontPageBootOrderTile,
  kFrontPageBbsMenuTile,
};

enum : NodeId {
  kBbsMenuPage = 16,
  kBbsMenuBackground,
  kBbsMenuHeaderButton,
  kBbsMenuTitle,
  kBbsMenuList = 22,
  kBbsMenuEntry,
};

enum : NodeId {
  kBootOrderPage = 65536,
  kBootOrderBackground,
  kBootOrderHeaderButton,
  kBootOrderTitle,
  kBootOrderSideList,
  kBootOrderSideButton,
  kBootOrderList,
  kBootEntryOther,
  kBootEntryUsb,
  kBootEntryOptical = 65546,
  kBootEntryFloppy,
};

// The front page and its two boot screens while setup runs.
class FrontPage {
 public:
  FrontPage() = default;
  FrontPage(const FrontPage&) = delete;
  FrontPage& operator=(const FrontPage&) = delete;

  void FrontPageBuild();
  // Stores the order of the tiles.
  void FrontPageSaveLayoutOrder() const;

  GuiItemNode* FrontPageRoot = nullptr;
  GuiItemNode* BootOrderRoot = nullptr;
  GuiItemNode* BbsMenuRoot = nullptr;
  // The boot-now entries are added to the BBS menu once in a run of setup.
  bool BbsMenuEntriesAdded = false;

  // Row indices of the tiles, as the user has arranged them; edited in place by the tile list.
  std::vector<uint16_t> FrontPageOrder;

 private:
  uint16_t FrontPageTileCount = 0;
};

// The front page of the setup that runs; only while it runs.
FrontPage& GuiFrontPage();

// The stored order, if it names every tile once; anything else is not an order of these tiles.
std::optional<std::vector<uint16_t>> FrontPageParseOrder(ByteView stored);

void BootOrderPageBuild();
void BbsMenuPageBuild();
// Adds the boot-now menu's entries to the BBS menu, once; it rebuilds the variable cache, so
// setup calls it before it loads its own, and out of the way of its first picture.
void BbsMenuPageAddEntries();

// Fills the boot-order list from BootOrder as it is stored. EFI_NOT_FOUND leaves it empty.
[[nodiscard]] EFI_STATUS BootOrderPageAddOptions();

// Runs the built-in shell, or else shell.efi from any file system, and comes back to setup.
void FrontPageLaunchShell();

// The buttons at the head of the two boot screens ask before they leave.
void BootOrderSaveButton();
void BbsMenuSaveButton();
