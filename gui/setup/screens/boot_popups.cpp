// The two boot screens of the front page: BootOrder as a list to sort, and the boot-now menu.
#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_menu.h"
#include "engine/core/boot/boot_now_menu.h"
#include "engine/core/boot/boot_options.h"
#include "engine/core/boot/launch.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/front_end.h"
#include "gui/setup/launch.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/boot_entries.h"
#include "gui/setup/screens/confirm_box.h"
#include "gui/setup/screens/front_page.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/setup/tree/item_table.h"
#include "gui/toolkit/containers/drag_sort_list_container.h"
#include "gui/toolkit/containers/page_container.h"
#include "gui/toolkit/controls/button.h"
#include "platform/uefi/load_option.h"
#include "strings/front_page.h"
#include "strings/setup_dialogs.h"

namespace {

constexpr MsgBoxText kSaveAndExit = {Str::kSaveAndExitTitle, Str::kSaveAndExitQuestion};
constexpr Box kEntry = {0, 0, 530, 50};
constexpr int32_t kEntryText = 20;
// The entries of the boot-order list are known by the class of their option.
constexpr BootEntryIds kBootOrderEntryIds = {.floppy = kBootEntryFloppy,
                                             .other = kBootEntryOther,
                                             .optical = kBootEntryOptical,
                                             .usb = kBootEntryUsb};
constexpr Box kHeaderButton = {24, 19, 40, 40};
constexpr Box kHeaderTitle = {80, 14, 600};
constexpr Icon kBackIcon = {Pic::kHeaderBack, Pic::kHeaderBackActive};

constexpr ItemStyle kHeaderButtonStyle = {
    .icon_size = kHeaderButton.width,
    .button_width = kHeaderButton.width,
    .icon_placement = IconPlacement::kAbove,
    .focusable = true,
};

constexpr ItemStyle kHeaderStyle = theme::Text(30, theme::kAmber);

}  // namespace

// The boot-order list as it was filled from BootOrder, built with the page and kept while setup
// runs.
class BootOrderPage {
 public:
  BootOrderPage() = default;
  BootOrderPage(const BootOrderPage&) = delete;
  BootOrderPage& operator=(const BootOrderPage&) = delete;

  [[nodiscard]] EFI_STATUS BootOrderPageAddOptions();
  void BootOrderDragged(std::span<const uint16_t> listed);
  // The list shows, and rearranges, these numbers.
  std::vector<uint16_t>* Listed() { return &BootOrderListed; }

 private:
  // The options as the list shows them, in BootOrder's order and each once.
  std::vector<uint16_t> BootOrderListed;
  // BootOrder as it was read, with each number once: the list's new order goes into its places.
  std::vector<uint16_t> BootOrderBase;
};

// The list reports the options that it shows in their new order.
void BootOrderPage::BootOrderDragged(std::span<const uint16_t> listed) {
  BootOrderListed.assign(listed.begin(), listed.end());
  const std::vector<uint16_t> order = BootOrderRearranged(BootOrderBase, BootOrderListed);
  if (order != BootOrderBase) {
    GuiScreens().GuiPendingBootOrder = order;
  } else {
    GuiScreens().GuiPendingBootOrder.reset();
  }
}

namespace {

constexpr GuiItemTableRow kBootOrderPageRows[] = {
    {
        .key = kBootOrderPage,
        .type = Widget::kPage,
        .box = theme::kFullScreen,
        .style = theme::kScreen,
    },
    {.key = kBootOrderBackground,
     .type = Widget::kPicture,
     .box = theme::kFullScreen,
     .picture = Pic::kBackground},
    {.type = Widget::kPicture, .box = {0, 110, 320, 580}, .style = theme::kPanelSurface},
    {.key = kBootOrderHeaderButton,
     .type = Widget::kButton,
     .box = kHeaderButton,
     .style = kHeaderButtonStyle,
     .icon = kBackIcon},
    {.key = kBootOrderTitle,
     .type = Widget::kText,
     .box = kHeaderTitle,
     .style = kHeaderStyle,
     .text = Str::kBootOrderTitle},
    {.key = kBootOrderSideList, .type = Widget::kVerticalList, .box = {0, 130, 320, 548}},
    {.key = kBootOrderSideButton,
     .parent = kBootOrderSideList,
     .type = Widget::kButton,
     .box = {0, 0, 320, 40},
     .style = theme::kBarButton,
     .text = Str::kBootOrderSide},
    {.key = kBootOrderList,
     .type = Widget::kDragSortList,
     .box = {340, 110, 580, 580},
     .extra = {{Prop::kDirection, ContainerDirection::kColumn}, {Prop::kSpacing, 6}}},
};

constexpr GuiItemTableRow kBbsMenuPageRows[] = {
    {
        .key = kBbsMenuPage,
        .type = Widget::kPage,
        .box = theme::kFullScreen,
        .style = theme::kScreen,
    },
    {.key = kBbsMenuBackground,
     .type = Widget::kPicture,
     .box = theme::kFullScreen,
     .picture = Pic::kBackground},
    {.key = kBbsMenuHeaderButton,
     .type = Widget::kButton,
     .box = kHeaderButton,
     .style = kHeaderButtonStyle,
     .icon = kBackIcon},
    {.key = kBbsMenuTitle,
     .type = Widget::kText,
     .box = kHeaderTitle,
     .style = kHeaderStyle,
     .text = Str::kBbsMenuTitle},
    {.key = kBbsMenuList,
     .type = Widget::kVerticalList,
     .box = {340, 110, 580, 580},
     .extra = {{Prop::kSpacing, 6}}},
};

constexpr ItemStyle kMenuEntryStyle = theme::WithEntryLooks({
    .font_size = kEntryText,
    .horizontal_align = ViewAlign::kNear,
    .vertical_align = ViewAlign::kCentre,
    .margin_x = 16,
});

// Boots the entry now, and comes back if that returns.
void BbsMenuEntryChosen(uint16_t entry) {
  EngineBootManager().boot_now_chosen_entry = entry;
  GuiLaunchAndReturn([entry] { return BootLaunchMenuEntry(entry, true); });
}

// Esc on either page asks what its back button asks; the keys that no control used end at it.
void BindPage(GuiItemNode& root, NodeId back_button, void (*leave)()) {
  GuiItemConnect<CPageContainer>(root, [leave](CPageContainer& page, GuiItem&) {
    page.on_cancelled = leave;
    page.on_unused_key = [](ActionCode) { return true; };
  });
  if (GuiItemNode* button = GuiItemFindById(&root, back_button)) {
    GuiItemConnect<CButton>(*button,
                            [leave](CButton& control, GuiItem&) { control.on_activated = leave; });
  }
}

}  // namespace

void BootOrderPageBuild() {
  GuiSession().boot_order_page.emplace();
  std::vector<GuiItemTableRow> rows(std::begin(kBootOrderPageRows), std::end(kBootOrderPageRows));
  for (GuiItemTableRow& row : rows) {
    if (row.key == kBootOrderList) row.bind = GuiSession().boot_order_page->Listed();
  }
  GuiItemNode& root = GuiScreenBuild(GuiFrontPage().BootOrderRoot, rows);
  BindPage(root, kBootOrderHeaderButton, BootOrderSaveButton);
  if (GuiItemNode* list = GuiItemFindById(&root, kBootOrderList)) {
    GuiItemConnect<CDragSortListContainer>(*list, [](CDragSortListContainer& sortable, GuiItem&) {
      sortable.on_reordered = [](std::span<const uint16_t> listed) {
        if (GuiSession().boot_order_page) GuiSession().boot_order_page->BootOrderDragged(listed);
      };
    });
  }
  // Without BootOrder the list stays empty.
  (void)GuiSession().boot_order_page->BootOrderPageAddOptions();
}

EFI_STATUS BootOrderPageAddOptions() {
  SetupSession* session = GuiRunningSession();
  return session && session->boot_order_page ? session->boot_order_page->BootOrderPageAddOptions()
                                             : EFI_NOT_FOUND;
}

EFI_STATUS BootOrderPage::BootOrderPageAddOptions() {
  GuiItemNode* list = GuiItemFindById(GuiFrontPage().BootOrderRoot, kBootOrderList);
  if (!list) return EFI_NOT_FOUND;
  GuiItemRemoveChildren(*list);
  BootOrderListed.clear();
  BootOrderBase.clear();

  const std::optional<Bytes> stored = ReadVariable(kBootOrderName, kGlobalVariableGuid);
  if (!stored) return EFI_NOT_FOUND;
  for (const uint16_t number : BootOrderFromBytes(*stored)) {
    if (std::find(BootOrderBase.begin(), BootOrderBase.end(), number) != BootOrderBase.end()) {
      continue;
    }
    BootOrderBase.push_back(number);
    if (!BootFindOption(number)) continue;
    BootOrderListed.push_back(number);
    BootEntryAppend(*list, number, kEntry, kEntryText, kBootOrderEntryIds);
  }
  list->Request(Pending::kRecreate);
  return EFI_SUCCESS;
}

void BbsMenuPageBuild() {
  GuiItemNode& root = GuiScreenBuild(GuiFrontPage().BbsMenuRoot, kBbsMenuPageRows);
  BindPage(root, kBbsMenuHeaderButton, BbsMenuSaveButton);
  // Setup's entry is announced here, before the graphical dialogs take over the POST services,
  // whenever the entries themselves come.
  GuiSetupEnterNotify();
}

void BbsMenuPageAddEntries() {
  FrontPage& page = GuiFrontPage();
  if (std::exchange(page.BbsMenuEntriesAdded, true)) return;
  GuiItemNode* list = GuiItemFindById(page.BbsMenuRoot, kBbsMenuList);
  if (!list) return;
  // The entries come from the boot manager's own menu, which stands even without legacy devices.
  (void)BbsPopupInit();
  for (uint16_t entry = 0; entry < BootGetMenuEntryCount(); ++entry) {
    const std::optional<std::u16string> name = BootGetMenuEntryName(entry, true);
    if (!name || BootIsMenuEntryDisabled(entry, true)) continue;
    GuiItemNode& node = GuiItemAppendRow(
        *list, {.key = kBbsMenuEntry,
                .type = Widget::kButton,
                .box = kEntry,
                .style = kMenuEntryStyle,
                .text = HiiNewStringAllLanguages(EngineHii().EngineHiiHandle, *name)});
    node.item.data.index = entry;
    GuiItemConnect<CButton>(node, [entry](CButton& button, GuiItem&) {
      button.on_activated = [entry] { BbsMenuEntryChosen(entry); };
    });
  }
  list->Request(Pending::kRecreate);
}

void BootOrderSaveButton() { GuiConfirm(kSaveAndExit, ConfirmAction::kWriteBootOrder); }
void BbsMenuSaveButton() { GuiConfirm(kSaveAndExit, ConfirmAction::kShowFrontPage); }
