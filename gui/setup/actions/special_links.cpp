// The links that do more than open a page: they boot, start a program, or run an action of setup.

#include <string_view>

#include "engine/core/boot/launch.h"
#include "engine/core/boot/legacy_order.h"
#include "engine/core/boot/menu_actions.h"
#include "engine/core/boot/special_actions.h"
#include "engine/core/engine_state.h"
#include "engine/core/health/driver_health.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/passwords/drive_passwords.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/questions/special_controls.h"
#include "gui/setup/actions/action_handler.h"
#include "gui/setup/dialogs/selection_box.h"
#include "gui/setup/launch.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/confirm_box.h"
#include "strings/common.h"
#include "strings/setup_dialogs.h"

namespace {

// Changes that only a reset puts into effect must not be booted past.
void Launch(const std::function<EFI_STATUS()>& launch) {
  if (EngineVarCache().ResetRequiredFlag) {
    GuiConfirm({Str::kSaveAndResetTitle, Str::kSaveAndResetQuestion}, ConfirmAction::kSaveAndReset);
  } else if (!EnginePost().StayInSetupFlag && EFI_ERROR(GuiLaunchAndReturn(launch))) {
    GuiConfirm({Str::kWarning, Str::kSecureBootLaunchWarning}, ConfirmAction::kClose);
  }
}

void RunMenuAction(MenuAction action, GuiItem& item) {
  if (action == MenuAction::kChooseFileSystem || action == MenuAction::kChooseFile) {
    GuiShowCurrentScreen();
    GuiDialogSetItem(item);
  }
  MenuActionRun(action);
}

}  // namespace

bool GuiLinkActivate(const ControlRecord& link, GuiItem& item) {
  const SpecialGuidEntry* entry = nullptr;
  const uint16_t key = ControlGetSpecialValue(link, &entry);
  if (key == kNotSpecial) return false;
  if (!entry->Has(kSpecialByKind)) {
    if (!entry->Has(kSpecialLaunchFvFile) && !entry->Has(kSpecialLaunchPaths)) return false;
    Launch([entry] { return SpecialLinkLaunchApplication(*entry); });
    return true;
  }

  switch (entry->kind) {
    case SpecialKind::kBoot:
      Launch([key] { return BootLaunchMenuEntry(key, true); });
      return true;
    case SpecialKind::kMenuAction:
      RunMenuAction(static_cast<MenuAction>(key), item);
      return true;
    case SpecialKind::kCallback:
      FormCallbackNotifyChanged(link.handle, link.question_id, key);
      break;
    default:
      SpecialLinkSelectEntry(link, entry->kind, key);
      break;
  }
  return false;
}
