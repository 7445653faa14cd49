// The engine's own handlers of the hooks that have no larger topic.
#pragma once

#include <span>

#include "platform/uefi/types.h"

// HOOK_ENGINE_ENTRY: the 80-column screen, and the operating system's request for setup.
EFI_STATUS EngineEntryDefaults();

// HOOK_BOOT_MENU_SELECTED: records that the boot menu was used, then boots its choice.
void BbsPopupMarkCalled();

// HOOK_SETUP_INIT: makes the tabs of the main formset top-level pages.
void SetupFilterControlsAtEntry();

// The formsets that the current boot flow singles out, as collected at the first setup entry.
std::span<const EFI_GUID> SetupFlowFormSets();

// Wakes whoever waits for a protocol of this GUID.
void HddSecuritySignalEvent(const EFI_GUID& guid);
