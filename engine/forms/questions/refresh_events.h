// Lets a driver have a question read again by signalling the event group that the question names.
#pragma once

#include "engine/forms/records.h"

// `control` is a record of the tables, with an EFI_IFR_REFRESH_ID_OP in its scope.
[[nodiscard]] EFI_STATUS ControlRegisterRefreshEvent(const ControlRecord& control);

void RefreshEventsClose(EFI_HII_HANDLE handle);
void RefreshEventsCloseAll();
