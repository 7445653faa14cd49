// The boot-now menu, from which a device is booted once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/uefi/types.h"

struct BootNowEntry {
  std::u16string name;
  uint32_t index = 0;
};

// The entries and the choice are kept by the BootManager (boot_manager.h).

// Lists the entries afresh.
EFI_STATUS BbsPopupInit();

// Boots the chosen entry and, when that returns, all the others; nothing when setup was asked for.
void BbsPopupBootSelected();

// The member of HOOK_SHOW_BOOT_MENU: the menu in the selection box of the POST services.
void BbsPopupShowMenu();
// The hook's default: the engine's own "BBS MENU" popup.
void BbsPopupTextMenu();
