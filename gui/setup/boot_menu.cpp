// The boot menu of the power-on flow.

#include "engine/core/boot/boot_menu.h"
#include "engine/core/boot/boot_manager.h"

#include "engine/core/boot/boot_now_menu.h"
#include "engine/core/engine_state.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/hooks/hook_table.h"
#include "gui/setup/dialogs/selection_box.h"
#include "gui/setup/launch.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/setup_main.h"
#include "gui/toolkit/views/window_manager.h"
#include "strings/common.h"

void GuiBootMenuRun() {
  // The choice is made before the launch, so the hook finds it already recorded in
  // boot_now_chosen_entry or EnterSetupFlag.
  BbsPopupInit();
  CWindowManager::Instance().InvalidateScreen();
  GuiBootMenuSelect();
  GuiLaunchAndReturn([] {
    HookRun(HOOK_BOOT_MENU_SELECTED, BbsPopupBootSelected);
    return EFI_SUCCESS;
  });
}

EFI_STATUS GuiBootMenuSelect() {
  SelectionTexts texts = {.title = EngineText(Str::kBootMenuTitle),
                          .help = EngineText(Str::kBootMenuHelp),
                          .entries = {}};
  // Maps rows to entry numbers, which drift apart as soon as an entry is skipped. With entries 0
  // to 3 and entry 1 disabled it holds 0, 2, 3: row 1 means entry 2, and row 3, equal to its size,
  // is "Enter Setup".
  std::vector<uint16_t> listed;
  for (uint16_t entry = 0; entry < BootGetMenuEntryCount(); ++entry) {
    std::optional<std::u16string> name = BootGetMenuEntryName(entry, true);
    if (!name || BootIsMenuEntryDisabled(entry, true)) continue;
    listed.push_back(entry);
    texts.entries.push_back(std::move(*name));
  }
  // Must stay the last row: a choice past the end of `listed` is taken to be this one.
  texts.entries.push_back(EngineText(Str::kEnterSetup));

  BootManager& boot = EngineBootManager();
  // Reset first, so that leaving the dialog or entering setup does not keep an earlier choice.
  boot.boot_now_chosen_entry = 0;
  GuiItemTreeShow(GuiScreens().GuiBootMenuBackground);
  const std::optional<uint16_t> choice = GuiSelectionDialogRun(std::move(texts));
  if (!choice) {
    HookRun(HOOK_BOOT_START);
    return EFI_ABORTED;
  }
  if (*choice < listed.size()) {
    boot.boot_now_chosen_entry = listed[*choice];
  } else {
    EnginePost().EnterSetupFlag = true;
  }
  return EFI_SUCCESS;
}
