#include "engine/forms/questions/refresh_events.h"

#include "engine/forms/questions/callbacks.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/text_mode/application.h"
#include "platform/uefi/owners.h"

namespace {

void ControlRefreshNotify(const ControlRecord& control) {
  ControlRefreshValue(control);
  if (!control.Has(kControlCallback)) return;
  const CallbackValues values = {.CallbackOldValue = CallbackSaveOldValue(control)};
  const EFI_STATUS status =
      ControlInvokeCallback(control, control.question_id, EngineAction::kChanging, values);
  if (!EFI_ERROR(status) && EngineForms().CurrentApplication)
    ApplicationRequestRedraw(*EngineForms().CurrentApplication);
}

}  // namespace

EFI_STATUS ControlRegisterRefreshEvent(const ControlRecord& control) {
  const IfrOp* op =
      control.opcode ? control.opcode->Descendants().Find(EFI_IFR_REFRESH_ID_OP) : nullptr;
  if (!op) return EFI_UNSUPPORTED;

  const EFI_GUID group = op->As<EFI_IFR_REFRESH_ID>().RefreshEventGroupId;
  ScopedEvent event;
  RETURN_IF_ERROR(event.CreateInGroup(group, [&control] { ControlRefreshNotify(control); }));
  EngineForms().RefreshEventTable.push_back({control.handle, std::move(event)});
  return EFI_SUCCESS;
}

void RefreshEventsClose(EFI_HII_HANDLE handle) {
  std::erase_if(EngineForms().RefreshEventTable,
                [handle](const RefreshEvent& entry) { return entry.handle == handle; });
}

void RefreshEventsCloseAll() { EngineForms().RefreshEventTable.clear(); }
