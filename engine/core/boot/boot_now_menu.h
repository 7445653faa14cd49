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

inline std::vector<BootNowEntry> BootNowEntries;

// The entry to boot; 0 when the menu was left without a choice.
inline uint16_t BootNowChosenEntry = 0;

// Lists the entries afresh.
EFI_STATUS BbsPopupInit();

// Boots the chosen entry and, when that returns, all the others; nothing when setup was asked for.
void BbsPopupBootSelected();

// The member of HOOK_SHOW_BOOT_MENU: the menu in the selection box of the POST services.
void BbsPopupShowMenu();
// The hook's default: the engine's own "BBS MENU" popup.
void BbsPopupTextMenu();
