// Timers and notifications.
#pragma once

#include "platform/uefi/services.h"

// Wakes every driver that waits for the protocol `guid`, by installing and removing it.
EFI_STATUS SignalEventByGuid(const EFI_GUID& guid);

// Creates and arms a timer. Without a notification function it can be checked or waited for.
[[nodiscard]] EFI_STATUS TimerEventStart(EFI_EVENT* event, EFI_EVENT_NOTIFY notify, void* context,
                                         EFI_TIMER_DELAY type, uint64_t ticks,
                                         EFI_TPL tpl = TPL_CALLBACK);

// Closes the event, if there is one, and forgets it.
void EventCloseAndClear(EFI_EVENT* event);

// A notification function that sets the bool to which its context points.
void PostTimeoutNotify(EFI_EVENT event, void* expired);
