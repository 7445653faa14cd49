// What the boot manager knows between its calls: the options that the last enumeration found, the
// hot keys, the deletions that a save has yet to carry out, the current BBS group and the boot-now
// menu. It lives as long as the driver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/boot/boot_now_menu.h"
#include "engine/core/boot/boot_options.h"
#include "engine/core/boot/hot_keys.h"
#include "engine/core/boot/option_family.h"
#include "engine/core/health/driver_health.h"
#include "engine/core/variables/engine_variables.h"
#include "platform/uefi/protocols/hii.h"
#include "platform/uefi/protocols/legacy_bios.h"
#include "platform/uefi/types.h"

// An option that the user has deleted, until a save removes it or a discard brings it back.
struct DeletedOption {
  VarIndex order_variable;  // Of its family.
  ptrdiff_t position;
  BootOptionRecord record;
};

// A protocol whose arrival means that a shell has started.
struct ShellWatch {
  EFI_GUID protocol;
  EFI_EVENT event = nullptr;
};

struct BootManager {
  // In the order in which the variables were met.
  std::vector<BootOptionRecord> BootOptionList;
  std::vector<BootOptionRecord> DriverOptionList;

  // What a disabled position holds in the edited copy of an order: a number that no option has.
  uint16_t BootDisabledMarker = 0xFFFF;
  uint16_t DriverDisabledMarker = 0xFFFF;

  // Keeps hidden options out of the menus and at the end of the orders. Off in this product.
  bool SuppressHiddenOptions = false;

  std::vector<BootHotKeyRecord> BootHotKeyList;

  std::vector<DeletedOption> deleted_options;

  // The legacy option whose devices the BBS priority page edits.
  std::optional<uint16_t> current_group_option;

  // The image that was started last.
  EFI_HANDLE last_image = nullptr;

  std::vector<BootNowEntry> boot_now_entries;
  // The entry to boot; 0 when the menu was left without a choice.
  uint16_t boot_now_chosen_entry = 0;

  // Located on first use.
  EFI_LEGACY_BIOS_PROTOCOL* legacy_bios = nullptr;

  // The strings added for the options' names, by package and text. A package cannot give a string
  // back, and the lists are rebuilt at every edit, so each text is added once.
  std::map<std::pair<EFI_HII_HANDLE, std::u16string>, StringId> option_name_strings;

  // Chosen through the Driver Health page's links; the page's lists and repairs act on it.
  SelectedDriver selected_driver;

  ShellWatch shell_watches[2] = {
      {"47C7B223-C42A-11D2-8E57-00A0C969723B"_guid},  // The shell interface of EFI 1.1.
      {"6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid},  // The UEFI Shell protocol.
  };

  OptionFamily Boots();
  OptionFamily Drivers();
  // The family whose order is this engine variable; nothing for any other variable.
  std::optional<OptionFamily> FamilyOf(VarIndex order_variable);

  // Left out of the menus and the order edits.
  bool IsSuppressed(const BootOptionRecord& option) const {
    return SuppressHiddenOptions && option.IsHidden();
  }
};

// The driver's one boot manager. The hook table, the POST services and the forms call the boot
// manager's functions without a context of their own, so this is the one road to it.
BootManager& EngineBootManager();
