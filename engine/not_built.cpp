// Engine features that are declared and called but are not in this tree yet. Until each comes with
// a file of its own, it does nothing, finds nothing or answers EFI_UNSUPPORTED, so that the
// power-on flow and setup run without it.
#include "engine/core/boot/board_port_names.h"
#include "engine/core/boot/boot_now_menu.h"
#include "engine/core/boot/special_actions.h"
#include "engine/core/modules/module_hooks.h"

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
void BootNamesByBoardPort() {}
bool ControlRunSpecialAction(ControlRecord&) { return false; }
