#include "gui/setup/screens/boot_menu_popup.h"

#include <optional>
#include <vector>

#include "engine/core/boot/boot_menu.h"
#include "engine/core/boot/launch.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/front_end.h"
#include "gui/setup/dialogs/message_box.h"
#include "gui/setup/hot_keys.h"
#include "gui/setup/launch.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/containers/dialog_container.h"
#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/controls/option_list.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"
#include "strings/common.h"
#include "strings/setup_dialogs.h"

namespace {

constexpr bool kByOrder = true;

enum : NodeId { kColumn = 1, kEntryList, kCancelButton };

}  // namespace

// The popup since it was last opened: the entries of that time, of which the disabled ones are not
// listed.
class BootMenuPopup {
 public:
  explicit BootMenuPopup(uint16_t count) : BootMenuCount(count) {}
  BootMenuPopup(const BootMenuPopup&) = delete;
  BootMenuPopup& operator=(const BootMenuPopup&) = delete;

  GuiItemNode* Root() const { return BootMenuRoot; }
  void BootMenuBuild();
  void Free() { GuiItemTreeFree(BootMenuRoot); }
  ListRecord BootMenuListFill();

 private:
  uint16_t EntryOfRow(uint32_t row) const;
  // The list's rows come from BootMenuListFill; this hears the row chosen.
  void BootMenuListCallback(size_t row) const;

  GuiItemNode* BootMenuRoot = nullptr;
  uint16_t BootMenuCount;
  std::vector<bool> BootMenuDisabled;
};

namespace {

// The list asks for its rows whenever it is bound.
ListRecord ListRows() {
  return GuiSession().boot_menu_popup ? GuiSession().boot_menu_popup->BootMenuListFill()
                                      : ListRecord{};
}

}  // namespace

ListRecord BootMenuPopup::BootMenuListFill() {
  ListRecord list;
  BootMenuDisabled.assign(BootMenuCount, false);
  for (uint16_t entry = 0; entry < BootMenuCount; ++entry) {
    BootMenuDisabled[entry] = BootIsMenuEntryDisabled(entry, kByOrder);
    if (BootMenuDisabled[entry]) continue;
    list.texts.push_back(BootGetMenuEntryName(entry, kByOrder).value_or(u""));
  }
  return list;
}

// The listed position of an entry, counted among all entries.
uint16_t BootMenuPopup::EntryOfRow(uint32_t row) const {
  uint32_t entry = row;
  for (uint32_t disabled = 0; disabled < BootMenuDisabled.size(); ++disabled) {
    if (BootMenuDisabled[disabled] && disabled <= entry) ++entry;
  }
  return static_cast<uint16_t>(entry);
}

void BootMenuPopup::BootMenuListCallback(size_t row) const {
  const uint16_t entry = EntryOfRow(static_cast<uint32_t>(row));
  GuiLaunchAndReturn([entry] { return BootLaunchMenuEntry(entry, kByOrder); });
}

namespace {

constexpr GuiItemTableRow kBootMenu[] = {
    theme::PopupRoot(),
    theme::Shade(),
    theme::Band(229, 410),
    {.key = kColumn, .type = Widget::kFlow, .box = {256, 239, 512, 340}},
    {.parent = kColumn,
     .type = Widget::kText,
     .box = {.width = 512},
     .style = theme::kTitle,
     .text = Str::kBootMenuPopupTitle},
    {.parent = kColumn,
     .type = Widget::kSeparator,
     .box = {.width = 512, .height = 10},
     .style = theme::kSeparator},
    {.key = kEntryList,
     .parent = kColumn,
     .type = Widget::kOptionList,
     .box = {0, 0, 512, 300},
     .style = theme::kOptionList,
     .kind = ItemKind::kPopupList,
     .bind = ListRows},
    theme::DialogButton(638, 594, Str::kCancel, {}, kCancelButton),
};

}  // namespace

// Esc and a release outside the list close the popup, as its "Cancel" does.
void BootMenuPopup::BootMenuBuild() {
  GuiScreenBuild(BootMenuRoot, kBootMenu);
  // Esc closes it too, and the keys that no control used end at it.
  GuiItemConnect<CDialogContainer>(*BootMenuRoot, [](CDialogContainer& root, GuiItem&) {
    root.on_cancelled = GuiClosePopup;
    root.on_unused_key = [](ActionCode) { return true; };
  });
  if (GuiItemNode* list = GuiItemFindById(BootMenuRoot, kEntryList)) {
    GuiItemConnect<COptionList>(*list, [this](COptionList& control, GuiItem&) {
      control.on_activated = [this](size_t row) { BootMenuListCallback(row); };
      control.on_cancelled = GuiClosePopup;
    });
  }
  if (GuiItemNode* cancel = GuiItemFindById(BootMenuRoot, kCancelButton)) {
    GuiItemConnect<CButton>(
        *cancel, [](CButton& button, GuiItem&) { button.on_activated = GuiShowCurrentScreen; });
  }
}

void BootMenuOpen() {
  const uint16_t count = BootGetMenuEntryCount();
  if (count == 0) {
    GuiMessageBoxIds(Str::kBootMenuPopupTitle, Str::kNoBootableDevice);
    return;
  }
  // The popup that it replaces has its own entries.
  if (GuiSession().boot_menu_popup) GuiSession().boot_menu_popup->Free();
  GuiSession().boot_menu_popup.emplace(count);
  GuiSession().boot_menu_popup->BootMenuBuild();
  GuiItemTreeShow(GuiSession().boot_menu_popup->Root());
}

GuiItemNode* BootMenuPopupRoot() {
  const SetupSession* session = GuiRunningSession();
  return session && session->boot_menu_popup ? session->boot_menu_popup->Root() : nullptr;
}

void HotKeyBootMenu() {
  using Control = SiBoardItemControlVariable;
  const auto control = ReadVariableAs<Control>(Control::kName, Control::kGuid);
  if (!control || control->boot_menu_hot_key == 0) return;
  if (ZoModeRoot() && GuiIsCurrentScreen(ZoModeRoot())) BootMenuOpen();
}
