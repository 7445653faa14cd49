// Formsets that come, change and go while setup runs. The HII database's notifications only queue;
// the main loop applies them between two inputs, when no control is in use.
#pragma once

#include "engine/forms/records.h"

// Whether changes are waiting.
bool PackageQueuePending();

// Brings the tables, the variable cache and the front end's pages up to date. Does nothing while
// the engine is inside a driver.
void PackageNotifyQueueApply();

// Forgets the waiting changes.
void PackageNotifyQueueClear();

// Starts and stops watching the HII database.
[[nodiscard]] EFI_STATUS PackageNotifyRegister();
void PackageNotifyUnregister();
