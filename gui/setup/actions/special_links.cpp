// The links that do more than open a page: they boot, start a program, or run an action of setup.

#include <string_view>

#include "engine/core/boot/launch.h"
#include "engine/core/boot/legacy_order.h"
#include "engine/core/boot/menu_actions.h"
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
  if (ResetRequiredFlag) {
    GuiConfirm({Str::kSaveAndResetTitle, Str::kSaveAndResetQuestion}, ConfirmAction::kSaveAndReset);
  } else if (!StayInSetupFlag && EFI_ERROR(GuiLaunchAndReturn(launch))) {
    GuiConfirm({Str::kWarning, Str::kSecureBootLaunchWarning}, ConfirmAction::kClose);
  }
}

EFI_STATUS LaunchFirstOf(std::u16string_view paths) {
  EFI_STATUS status = EFI_NOT_FOUND;
  while (!paths.empty() && EFI_ERROR(status)) {
    const std::u16string_view path = paths.substr(0, paths.find(u'|'));
    paths.remove_prefix(std::min(path.size() + 1, paths.size()));
    if (!path.empty()) status = BootLaunchFilePath(path);
  }
  return status;
}

EFI_STATUS LaunchApplication(const SpecialGuidEntry& entry) {
  const EFI_STATUS status =
      entry.Has(kSpecialLaunchFvFile) ? BootLaunchFvFile(entry.guid) : EFI_NOT_FOUND;
  return EFI_ERROR(status) && entry.Has(kSpecialLaunchPaths) ? LaunchFirstOf(entry.paths) : status;
}

void RunMenuAction(MenuAction action, GuiItem& item) {
  if (action == MenuAction::kChooseFileSystem || action == MenuAction::kChooseFile) {
    GuiShowCurrentScreen();
    GuiDialogSetItem(item);
  }
  MenuActionRun(action);
}

void SelectLegacyGroup(uint16_t group) {
  BbsSelectCurrentGroup(group);
  if (const BootOptionRecord* option = BbsCurrentGroup()) {
    VarCacheSet(EngineVarBbsGroupDevices, 0, static_cast<uint16_t>(option->devices.size()));
  }
}

void SelectDrive(uint16_t drive) {
  auto status = VarCacheGet<IdeSecDevVariable>(EngineVarDriveSecurity);
  HddSecReadDriveStatus(status, drive);
  VarCacheSet(EngineVarDriveSecurity, 0, status);
}

}  // namespace

bool GuiLinkActivate(const ControlRecord& link, GuiItem& item) {
  const SpecialGuidEntry* entry = nullptr;
  const uint16_t key = ControlGetSpecialValue(link, &entry);
  if (key == kNotSpecial) return false;
  if (!entry->Has(kSpecialByKind)) {
    if (!entry->Has(kSpecialLaunchFvFile) && !entry->Has(kSpecialLaunchPaths)) return false;
    Launch([entry] { return LaunchApplication(*entry); });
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
    case SpecialKind::kBbsGroup:
      SelectLegacyGroup(key);
      break;
    case SpecialKind::kDriveSecurity:
      SelectDrive(key);
      break;
    case SpecialKind::kDriverHealth:
      DriverHealthLoadControllers(key);
      break;
    case SpecialKind::kDriverHealthController:
      DriverHealthProcessController(link, key);
      break;
    default:
      break;
  }
  return false;
}
