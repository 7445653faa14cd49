// What the firmware's other modules add to the engine's hooks. Each does nothing when the module
// that it serves is absent.
#pragma once

#include "platform/uefi/types.h"
#include "platform/vendor/setup_variable.h"

// What the hooks keep from one call to the next. The hook table calls them without context, and
// they serve the machine's one set of modules, so there is one of these for the driver.
struct ModuleHookState {
  // The CSM setting as setup found it, and the watch for the save that may change it.
  struct CsmAtEntry {
    CsmMode state = CsmMode::kEnabled;
    bool forced = false;
    EFI_EVENT save_event = nullptr;
  } at_entry;

  // The copy of the ACPI root pointer placed in the legacy region; null when there is none.
  void* region_copy = nullptr;

  // Waits for the console input that ConInReadySignal announces.
  EFI_EVENT console_wait = nullptr;
};

ModuleHookState& EngineModuleHooks();

// The power-on screen.
void ConInReadySignal();
void PendingResetPerform();
void PostKeyModuleNotify();

// Setup.
void OsLoaderSetupNotify();
void CsmSetupHookInit();
void SecureBootEvaluateKeyVars();
void TpmSetupRefresh();
void UpdateCountVarIncrement();
void ExtCmosFlagClear();
void AtaDisableSettingsPreservation();

// Booting.
void LegacyRegionCopyTables();
void LegacyRegionClearCopy();
void LegacyBootRetryGroup();
void BootPrepareNotify();
void BootReturnNotify();
void OsLoaderRedirect();
