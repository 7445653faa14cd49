#include "engine/forms/text_mode/controls/command_controls.h"

#include "engine/core/engine_state.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/questions/defaults.h"
#include "engine/forms/questions/special_controls.h"

const ControlMethods CommandItemControlMethods = {CreateControl<CommandItemControl>};
const ControlMethods ActionControlMethods = {CreateControl<ActionControl>};
const ControlMethods ResetButtonControlMethods = {CreateControl<ResetButtonControl>};

EFI_STATUS PromptControl::DrawItem(uint8_t attribute) {
  DrawText(column_, width_, Prompt(), attribute);
  return EFI_SUCCESS;
}

ControlRecord CommandRecordFor(StringId prompt, StringId help) {
  // A reset button is the plainest opcode that has a prompt and a help text.
  const EFI_IFR_RESET_BUTTON opcode = {
      .Header = {.OpCode = EFI_IFR_RESET_BUTTON_OP, .Length = sizeof(EFI_IFR_RESET_BUTTON)},
      .Statement = {.Prompt = prompt, .Help = help}};
  ControlRecord record = {.handle = kEnginePackage,
                          .type = ControlType::kCommandLine,
                          .flags = kControlUsable,
                          .prompt = prompt,
                          .help = help};
  record.ifr = std::make_shared<const Bytes>(ToBytes(AsBytes(opcode)));
  record.opcode = IfrOp::At(record.ifr->data());
  return record;
}

EFI_STATUS CommandItemControl::OnAction(ActionObject& action) {
  if (!has_focus_ || !action.IsKey() || !IsSelectedBy(action)) return EFI_UNSUPPORTED;
  Report();
  return EFI_SUCCESS;
}

EFI_STATUS ActionControl::Initialize(const ControlRecord& record) {
  ticks_left_ = record.RefreshPeriod();
  return PromptControl::Initialize(record);
}

EFI_STATUS ActionControl::OnAction(ActionObject& action) {
  if (action.IsTimer()) return OnTimer();
  if (!IsEditable() || !IsSelectedBy(action)) return EFI_UNSUPPORTED;
  if (record_.Has(kControlResetRequired)) EngineVarCache().ResetRequiredFlag = true;
  RefRouteConfigString(record_);
  NotifyDriver();
  return EFI_SUCCESS;
}

EFI_STATUS ActionControl::OnTimer() {
  if (--ticks_left_ != 0) return EFI_UNSUPPORTED;
  ticks_left_ = record_.RefreshPeriod();
  const bool periodic =
      record_.Has(kControlCallback) &&
      SuppressIfGetEqValue(record_.condition, record_.opcode) == kPeriodicActionKey;
  return periodic ? ActionControlInvokeCallback(record_, record_.question_id) : EFI_SUCCESS;
}

EFI_STATUS ResetButtonControl::OnAction(ActionObject& action) {
  if (!IsEditable() || action.Code() != ActionCode::kSelect ||
      record_.opcode->Code() != EFI_IFR_RESET_BUTTON_OP) {
    return EFI_UNSUPPORTED;
  }
  return PageApplyDefaultStore(record_, IfrGetDefaultStoreId(record_.opcode));
}
