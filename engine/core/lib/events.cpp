#include "engine/core/lib/events.h"

EFI_STATUS SignalEventByGuid(const EFI_GUID& guid) {
  EFI_HANDLE handle = nullptr;
  if (!EFI_ERROR(LibBootServices->InstallProtocolInterface(&handle, &guid, EFI_NATIVE_INTERFACE,
                                                           nullptr))) {
    LibBootServices->UninstallProtocolInterface(handle, &guid, nullptr);
  }
  return EFI_SUCCESS;
}

EFI_STATUS TimerEventStart(EFI_EVENT* event, EFI_EVENT_NOTIFY notify, void* context,
                           EFI_TIMER_DELAY type, uint64_t ticks, EFI_TPL tpl) {
  const uint32_t event_type = notify ? EVT_TIMER | EVT_NOTIFY_SIGNAL : EVT_TIMER;
  RETURN_IF_ERROR(LibBootServices->CreateEvent(event_type, tpl, notify, context, event));
  const EFI_STATUS status = LibBootServices->SetTimer(*event, type, ticks);
  if (EFI_ERROR(status)) EventCloseAndClear(event);
  return status;
}

void EventCloseAndClear(EFI_EVENT* event) {
  if (!event || !*event) return;
  LibBootServices->CloseEvent(*event);
  *event = nullptr;
}

void PostTimeoutNotify(EFI_EVENT, void* expired) {
  if (expired) *static_cast<bool*>(expired) = true;
}
