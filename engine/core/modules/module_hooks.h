// What the firmware's other modules add to the engine's hooks. Each does nothing when the module
// that it serves is absent.
#pragma once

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
