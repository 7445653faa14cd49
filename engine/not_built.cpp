// Engine features that are declared and called but are not in this tree yet. Until each comes with
// a file of its own, it does nothing, finds nothing or answers EFI_UNSUPPORTED, so that the
// power-on flow and setup run without it.
#include "engine/core/boot/board_port_names.h"
#include "engine/core/boot/boot_now_menu.h"
#include "engine/core/boot/special_actions.h"
#include "engine/core/health/driver_health.h"
#include "engine/core/modules/module_hooks.h"
#include "engine/forms/passwords/drive_passwords.h"
#include "engine/forms/passwords/setup_passwords.h"

// The other firmware modules' hook members.
void ConInReadySignal() {}
void PendingResetPerform() {}
void PostKeyModuleNotify() {}
void OsLoaderSetupNotify() {}
void CsmSetupHookInit() {}
void SecureBootEvaluateKeyVars() {}
void TpmSetupRefresh() {}
void UpdateCountVarIncrement() {}
void ExtCmosFlagClear() {}
void AtaDisableSettingsPreservation() {}
void LegacyRegionCopyTables() {}
void LegacyRegionClearCopy() {}
void LegacyBootRetryGroup() {}
void BootPrepareNotify() {}
void BootReturnNotify() {}
void OsLoaderRedirect() {}

// The boot-now menu and the names of drives by their connectors.
EFI_STATUS BbsPopupInit() {
  BootNowEntries.clear();
  BootNowChosenEntry = 0;
  return EFI_UNSUPPORTED;
}
void BbsPopupBootSelected() {}
void BbsPopupShowMenu() {}
void BootNamesByBoardPort() {}
bool ControlRunSpecialAction(ControlRecord&) { return false; }

// Driver health: no driver is listed, and nothing is repaired.
EFI_STATUS BootRepairViaDriverHealth(ByteView) { return EFI_UNSUPPORTED; }
std::optional<std::u16string> DriverHealthGetDriverText(uint16_t) { return std::nullopt; }
void DriverHealthLoadControllers(uint16_t) {}
std::optional<std::u16string> DriverHealthGetControllerText(uint16_t) { return std::nullopt; }
void DriverHealthProcessController(const ControlRecord&, uint16_t) {}

// Drive passwords: no drive is listed.
HddSecDrive* HddSecGetDrive(uint16_t) { return nullptr; }
EFI_STATUS HddPasswordUnlock(std::u16string_view, HddSecDrive&, bool) { return EFI_UNSUPPORTED; }
bool HddPasswordSet(uint16_t, std::u16string_view, bool) { return false; }
void HddSecReadDriveStatus(IdeSecDevVariable& status, uint16_t) { status = {}; }
StringId HddSecUpdateVariable(uint16_t) { return 0; }
void HddSecRefreshPage() {}
void HddSecPollInterfaces() {}
void HddSecPasswordCheckHook() {}

// Without the prompt no password can be proved, so an installed one keeps the machine locked.
AccessLevel PasswordCheckAtBoot(size_t& attempts_left) {
  attempts_left = 0;
  return AccessLevel::kNone;
}
