// The links of the text-mode setup that boot, run an action of setup, start a program, or choose
// the subject of the page that they open.

#include "engine/core/boot/special_actions.h"

#include <string_view>

#include "engine/core/boot/launch.h"
#include "engine/core/boot/legacy_order.h"
#include "engine/core/boot/menu_actions.h"
#include "engine/core/boot/order_save.h"
#include "engine/core/engine_state.h"
#include "engine/core/health/driver_health.h"
#include "engine/core/post/post_state.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/core/screen/screen_style.h"
#include "engine/core/variables/engine_variables.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/dialogs/message_box.h"
#include "engine/forms/passwords/drive_passwords.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/questions/special_controls.h"
#include "engine/forms/text_mode/application.h"
#include "platform/uefi/protocols/console.h"
#include "strings/common.h"
#include "strings/setup_dialogs.h"

namespace {

// Changes that only a reset puts into effect must not be booted past: they are saved instead.
bool SaveInstead() {
  if (!EngineVarCache().ResetRequiredFlag) return false;
  const bool saved = SetupSaveChangesAction();
  if (EngineForms().CurrentApplication)
    ApplicationSetExitRequest(*EngineForms().CurrentApplication, saved);
  return true;
}

void HandConsoleOver() {
  if (EngineForms().CurrentApplication) ApplicationRequestRedraw(*EngineForms().CurrentApplication);
  if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = LibSystemTable->ConOut) {
    console->EnableCursor(console, false);
    console->SetAttribute(console, kBrightTextAttribute);
    console->ClearScreen(console);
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

bool BootEntry(uint16_t entry) {
  if (SaveInstead() || EnginePost().StayInSetupFlag) return true;
  HandConsoleOver();
  (void)BootLaunchMenuEntry(entry, /*by_order=*/true);
  (void)ScreenStyleSelect();
  return true;
}

bool LaunchApplication(const SpecialGuidEntry& entry, std::unique_ptr<ScreenSaveRecord> screen) {
  if (SaveInstead() || EnginePost().StayInSetupFlag) return true;
  HandConsoleOver();
  const EFI_STATUS status = SpecialLinkLaunchApplication(entry);
  (void)ScreenStyleSelect();
  if (!EFI_ERROR(status)) return true;
  ScreenRestore(std::move(screen));
  MessageBoxRun({Str::kWarning, Str::kSecureBootLaunchWarning}, MessageBoxType::kOk);
  return false;
}

}  // namespace

void SpecialLinkSelectEntry(const ControlRecord& link, SpecialKind kind, uint16_t key) {
  switch (kind) {
    case SpecialKind::kBbsGroup:
      BbsSelectCurrentGroup(key);
      if (const BootOptionRecord* option = BbsCurrentGroup()) {
        (void)VarCacheSet(EngineVarBbsGroupDevices, 0,
                          static_cast<uint16_t>(option->devices.size()));
      }
      return;
    case SpecialKind::kDriveSecurity: {
      auto status = VarCacheGet<IdeSecDevVariable>(EngineVarDriveSecurity);
      HddSecReadDriveStatus(status, key);
      (void)VarCacheSet(EngineVarDriveSecurity, 0, status);
      return;
    }
    case SpecialKind::kDriverHealth:
      return DriverHealthLoadControllers(key);
    case SpecialKind::kDriverHealthController:
      return DriverHealthProcessController(link, key);
    default:
      return;
  }
}

EFI_STATUS SpecialLinkLaunchApplication(const SpecialGuidEntry& entry) {
  const EFI_STATUS status =
      entry.Has(kSpecialLaunchFvFile) ? BootLaunchFvFile(entry.guid) : EFI_NOT_FOUND;
  return EFI_ERROR(status) && entry.Has(kSpecialLaunchPaths) ? LaunchFirstOf(entry.paths) : status;
}

bool ControlRunSpecialAction(ControlRecord& link) {
  std::unique_ptr<ScreenSaveRecord> screen = ScreenSave();
  const SpecialGuidEntry* entry = nullptr;
  const uint16_t key = ControlGetSpecialValue(link, &entry);
  if (key == kNotSpecial || !entry) return false;

  if (!entry->Has(kSpecialByKind)) {
    if (!entry->Has(kSpecialLaunchFvFile) && !entry->Has(kSpecialLaunchPaths)) return false;
    return LaunchApplication(*entry, std::move(screen));
  }
  switch (entry->kind) {
    case SpecialKind::kBoot:
      return BootEntry(key);
    case SpecialKind::kMenuAction:
      MenuActionRun(static_cast<MenuAction>(key));
      return true;
    case SpecialKind::kCallback:
      (void)FormCallbackNotifyChanged(link.handle, key, key);
      return false;
    default:
      SpecialLinkSelectEntry(link, entry->kind, key);
      return false;
  }
}
