#include "gui/setup/screens/boot_menu_popup.h"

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
#include "gui/setup/theme.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"
#include "strings/common.h"
#include "strings/setup_dialogs.h"

namespace {

constexpr bool kByOrder = true;

enum : NodeId { kColumn = 1 };

// The entries when the popup was opened; the disabled ones are not listed.
uint16_t BootMenuCount = 0;
std::vector<bool> BootMenuDisabled;

ListRecord BootMenuListFill() {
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
uint16_t EntryOfRow(uint32_t row) {
  uint32_t entry = row;
  for (uint32_t disabled = 0; disabled < BootMenuDisabled.size(); ++disabled) {
    if (BootMenuDisabled[disabled] && disabled <= entry) ++entry;
  }
  return static_cast<uint16_t>(entry);
}

void BootMenuChosen(GuiItem&, const ItemAction& action) {
  if (!action.Is(ItemEvent::kActivated)) return;
  const uint16_t entry = EntryOfRow(action.Number());
  GuiLaunchAndReturn([entry] { return BootLaunchMenuEntry(entry, kByOrder); });
}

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
    {.parent = kColumn,
     .type = Widget::kOptionList,
     .box = {0, 0, 512, 300},
     .style = theme::kOptionList,
     .kind = ItemKind::kPopupList,
     .bind = BootMenuListFill,
     .handler = BootMenuChosen},
    theme::DialogButton(638, 594, Str::kCancel, GuiShowCurrentScreen),
};

}  // namespace

void BootMenuBuild() { GuiScreenBuild(BootMenuRoot, kBootMenu); }

void BootMenuOpen() {
  BootMenuCount = BootGetMenuEntryCount();
  if (BootMenuCount == 0) {
    GuiMessageBoxIds(Str::kBootMenuPopupTitle, Str::kNoBootableDevice);
    return;
  }
  BootMenuBuild();
  GuiItemTreeShow(BootMenuRoot);
}

void HotKeyBootMenu() {
  using Control = SiBoardItemControlVariable;
  const auto control = ReadVariableAs<Control>(Control::kName, Control::kGuid);
  if (!control || control->boot_menu_hot_key == 0) return;
  if (ZoRoot && GuiIsCurrentScreen(ZoRoot)) BootMenuOpen();
}
