// The front page: five tiles that the user can put into any order, which setup keeps.
#include "gui/setup/screens/front_page.h"

#include <algorithm>

#include "engine/core/boot/launch.h"
#include "engine/core/engine_state.h"
#include "gui/setup/launch.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/setup_main.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_table.h"
#include "gui/toolkit/input/input_manager.h"
#include "strings/front_page.h"

namespace {

constexpr std::u16string_view kShellFile = u"shell.efi";
constexpr int32_t kTileWidth = 160;
constexpr Box kTile = {0, 0, kTileWidth};

constexpr ItemStyle kTileStyle = theme::WithEntryLooks({
    .font_size = theme::kHeadingText,
    .horizontal_align = ViewAlign::kCentre,
    .vertical_align = ViewAlign::kCentre,
    .icon_size = 80,
    .button_width = kTileWidth,
    .icon_placement = IconPlacement::kAbove,
});

constexpr ItemStyle kFrontPageTitleStyle = theme::kTitle.With({.font_size = 36});

void SetupTile() { GuiSetupStart(); }
void ExitTile() { GuiQuitSetup({.ResetRequiredFlag = EngineVarCache().ResetRequiredFlag}); }
void BootOrderTile() { GuiItemTreeShow(GuiFrontPage().BootOrderRoot); }
void BbsMenuTile() {
  BbsMenuPageAddEntries();
  GuiItemTreeShow(GuiFrontPage().BbsMenuRoot);
}

// The stored order names these rows by their index, so the rows keep their places in the table.
constexpr GuiItemTableRow kFrontPageRows[] = {
    {.key = kFrontPage, .type = Widget::kPage, .box = theme::kFullScreen, .style = theme::kScreen},
    {.key = kFrontPageBackground,
     .parent = kFrontPage,
     .type = Widget::kPicture,
     .box = theme::kFullScreen,
     .picture = Pic::kFrontPageBackground},
    {.key = kFrontPageTiles,
     .parent = kFrontPage,
     .type = Widget::kDragSortList,
     .box = {90, 250, 844, 120},
     .extra = {{Prop::kDirection, ContainerDirection::kRow}, {Prop::kSpacing, 11}}},
    {.key = kFrontPageNotice,
     .parent = kFrontPage,
     .type = Widget::kText,
     .box = {90, 705, 844},
     .style = theme::kNote,
     .text = Str::kFrontPageNotice},
    {.key = kFrontPageTitle,
     .parent = kFrontPage,
     .type = Widget::kText,
     .box = {90, 26, 600},
     .style = kFrontPageTitleStyle,
     .text = Str::kFrontPageStart},
    {.key = kFrontPageSetupTile,
     .parent = kFrontPageTiles,
     .type = Widget::kButton,
     .box = kTile,
     .style = kTileStyle,
     .icon = {Pic::kTileSetup, Pic::kTileSetupActive},
     .text = Str::kFrontPageSetupTile,
     .handler = SetupTile},
    {.key = kFrontPageExitTile,
     .parent = kFrontPageTiles,
     .type = Widget::kButton,
     .box = kTile,
     .style = kTileStyle,
     .icon = {Pic::kTileExit, Pic::kTileExitActive},
     .text = Str::kFrontPageExitTile,
     .handler = ExitTile},
    {.key = kFrontPageShellTile,
     .parent = kFrontPageTiles,
     .type = Widget::kButton,
     .box = kTile,
     .style = kTileStyle,
     .icon = {Pic::kTileShell, Pic::kTileShellActive},
     .text = Str::kFrontPageShellTile,
     .handler = FrontPageLaunchShell},
    {.key = kFrontPageBootOrderTile,
     .parent = kFrontPageTiles,
     .type = Widget::kButton,
     .box = kTile,
     .style = kTileStyle,
     .icon = {Pic::kTileBootOrder, Pic::kTileBootOrderActive},
     .text = Str::kBootOrderSide,
     .handler = BootOrderTile},
    {.key = kFrontPageBbsMenuTile,
     .parent = kFrontPageTiles,
     .type = Widget::kButton,
     .box = kTile,
     .style = kTileStyle,
     .icon = {Pic::kTileBbsMenu, Pic::kTileBbsMenuActive},
     .text = Str::kBbsMenuTitle,
     .handler = BbsMenuTile},
};

bool IsTileRow(size_t index) {
  return index < std::size(kFrontPageRows) && kFrontPageRows[index].parent == kFrontPageTiles;
}

std::vector<uint16_t> TableOrder() {
  std::vector<uint16_t> order;
  for (size_t index = 0; index < std::size(kFrontPageRows); ++index) {
    if (IsTileRow(index)) order.push_back(static_cast<uint16_t>(index));
  }
  return order;
}

}  // namespace

std::optional<std::vector<uint16_t>> FrontPageParseOrder(ByteView stored) {
  const std::vector<uint16_t> tiles = TableOrder();
  if (stored.size() != tiles.size() * sizeof(uint16_t)) return std::nullopt;
  std::vector<uint16_t> order(tiles.size());
  for (size_t k = 0; k < order.size(); ++k) {
    order[k] = static_cast<uint16_t>(stored[2 * k] | stored[2 * k + 1] << 8);
  }
  if (!std::is_permutation(order.begin(), order.end(), tiles.begin())) return std::nullopt;
  return order;
}

void FrontPage::FrontPageBuild() {
  const std::vector<uint16_t> tiles = TableOrder();
  FrontPageTileCount = static_cast<uint16_t>(tiles.size());
  const std::optional<Bytes> stored = ReadVariable(kFpLayoutOrderName, kFpLayoutOrderGuid);
  FrontPageOrder = (stored ? FrontPageParseOrder(*stored) : std::nullopt).value_or(tiles);

  // Tile k of the list is the row that entry k of the order names; the other rows stay put.
  std::vector<GuiItemTableRow> rows(std::begin(kFrontPageRows), std::end(kFrontPageRows));
  for (size_t k = 0; k < tiles.size(); ++k) rows[tiles[k]] = kFrontPageRows[FrontPageOrder[k]];
  for (GuiItemTableRow& row : rows) {
    if (row.key == kFrontPageTiles) row.bind = &FrontPageOrder;
  }
  GuiScreenBuild(FrontPageRoot, rows);
}

void FrontPage::FrontPageSaveLayoutOrder() const {
  if (FrontPageOrder.size() != FrontPageTileCount) return;
  Bytes bytes;
  for (const uint16_t index : FrontPageOrder) {
    bytes.push_back(static_cast<uint8_t>(index));
    bytes.push_back(static_cast<uint8_t>(index >> 8));
  }
  // The order stays in hand: the tiles still show it, and a later save writes it again.
  (void)WriteVariable(kFpLayoutOrderName, kFpLayoutOrderGuid, kNonVolatileRuntime, bytes);
}

void FrontPageLaunchShell() {
  GuiLaunchAndReturn([] {
    const EFI_STATUS status = BootLaunchFvFile(kBuiltInShellFileGuid);
    return EFI_ERROR(status) ? BootLaunchFilePath(kShellFile) : status;
  });
}
