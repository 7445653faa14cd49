/*
 * Replaces the values in the variable cache, either with what storage holds or with defaults, and
 * brings the rest of setup into line. Loading defaults walks the pages' controls and lets a
 * driver's callback answer before the default list is consulted, so values arrive question by
 * question. Discarding rebuilds the cache and then writes the earlier language back. Both paths
 * recount the group's devices, run a hook, signal an event and refresh the application. They share
 * two reset flags, through which a load of defaults keeps its reset across a later discard.
 */
#include "engine/core/variables/setup_actions.h"

#include <algorithm>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/legacy_order.h"
#include "engine/core/boot/order_save.h"
#include "engine/core/engine_state.h"
#include "engine/core/hooks/hook_handler.h"
#include "engine/core/lib/events.h"
#include "engine/core/variables/var_defaults.h"
#include "engine/forms/dialogs/message_box.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/tables.h"
#include "engine/forms/text_mode/application.h"
#include "platform/base/byte_writer.h"
#include "strings/core.h"

namespace {

// Choices and selections that have no default, although their questions may declare one.
constexpr VarIndex kKeptVariables[] = {
    EngineVarLanguage,         EngineVarSnapshot,        EngineVarDriveSecurity,
    EngineVarDeleteBootOption, EngineVarAddBootOption,   EngineVarLegacyDev,
    EngineVarBbsGroupDevices,  EngineVarAddDriverOption, EngineVarDeleteDriverOption,
};

// Only the first button counts as consent; every other result is a refusal.
bool UserAgrees(StringId title, StringId question) {
  return MessageBoxRun({.title = title, .text = question}, MessageBoxType::kYesNo) ==
         kMessageBoxFirstButton;
}

// The page of the legacy group that is being edited has a line for each of its devices, and takes
// their number from the cache.
void RestoreGroupDeviceCount() {
  if (const BootOptionRecord* group = BbsCurrentGroup()) {
    VarCacheSet(EngineVarBbsGroupDevices, 0, static_cast<uint16_t>(group->devices.size()));
  }
}

void RefreshApplication() {
  if (!EngineForms().CurrentApplication) return;
  ApplicationRequestRedraw(*EngineForms().CurrentApplication);
  ApplicationDeactivateControl(*EngineForms().CurrentApplication);
}

// The language is stored as soon as it is chosen, so storage cannot give the earlier one back.
EFI_STATUS RestoreLanguage() {
  // With no language recorded there is nothing to go back to, and a write would store an empty
  // code.
  if (EngineVarCache().EngineLanguageCopy.empty()) return EFI_SUCCESS;
  return VarWriteByIndex(EngineVarLanguage,
                         ByteWriter().Asciiz(EngineVarCache().EngineLanguageCopy).View());
}

void CopyDefault(const ControlRecord& control, const VarCacheList& defaults) {
  const VarIndex index = control.variable;
  // The default is read from one list and written to the other, so the index must lie inside both.
  if (!ControlTakesDefaults(control) || control.Has(kControlComputedDefault) ||
      index >= std::min(defaults.size(), EngineVarCache().VarCacheCurrent.size()) ||
      std::count(std::begin(kKeptVariables), std::end(kKeptVariables), index)) {
    return;
  }
  const ByteView value = defaults[index];
  const size_t offset = IfrGetVarOffset(control);
  // An ordered list fills several elements, so its width comes from its default and not from the
  // storage width of one element.
  const size_t width = control.type == ControlType::kOrderedList
                           ? control.defaults.Width()
                           : IfrGetStorageWidth(control.opcode);
  // A default that does not cover the whole field is skipped, not copied in part: with 10 bytes of
  // defaults, a field of 4 bytes at offset 8 keeps its current value.
  if (width == 0 || !RangeFits(offset, width, value.size())) return;

  // An order is replaced as a whole, whatever the control's offset, because its entries only make
  // sense together.
  if (index == EngineVarBootOrder || index == EngineVarDriverOrder) {
    const OptionFamily family = *EngineBootManager().FamilyOf(index);
    EngineVarCache().VarCacheCurrent[index] =
        ToBytes(AsBytes(family.FitToOptions(ParseOptionOrder(value))));
  } else if (index == EngineVarLegacyDevOrder) {
    BbsApplyDefaultLegacyDevOrder(EngineVarCache().VarCacheCurrent[index], value);
  } else {
    VarCacheWrite(EngineVarCache().VarCacheCurrent, index, offset, value.subspan(offset, width));
  }
}

// A driver that answers the request for the default has the last word.
void LoadDefault(const ControlRecord& control, const VarCacheList& defaults) {
  if (control.type == ControlType::kPassword) return;
  // Any status but EFI_UNSUPPORTED counts as the driver's answer, an error included, and the
  // default list is then not used.
  if (control.Has(kControlCallback) &&
      ControlInvokeCallback(control, control.question_id, EngineAction::kStandardDefaults) !=
          EFI_UNSUPPORTED) {
    return;
  }
  CopyDefault(control, defaults);
}

void LoadAllDefaults(const VarCacheList& defaults) {
  // By number: a driver's callback may change the tables.
  for (size_t page = 0; page < EngineForms().PageTable.size(); ++page) {
    ControlRecord* control = nullptr;
    for (size_t position = 0; !EFI_ERROR(PageGetControl(page, position, &control)); ++position) {
      LoadDefault(*control, defaults);
    }
  }
  SignalEventByGuid(kDefaultsLoadedEventGuid);
}

}  // namespace

EFI_STATUS SetupDiscardChanges(bool confirm) {
  if (confirm && !UserAgrees(Str::kTextDiscardTitle, Str::kTextDiscardQuestion)) return EFI_ABORTED;

  BootRestoreDeletedOptions();
  // VarCacheLoad carries an earlier read of storage over into the new cache. Dropping that read
  // first makes the rebuild ask storage again.
  VarCacheFreeList();
  RETURN_IF_ERROR(VarCacheLoad());
  // The write also reloads the language's cache entry, so it follows the rebuild. A failure is
  // reported only at the end, after the hook, the callbacks and the event have run.
  const EFI_STATUS status = RestoreLanguage();
  HookRun(HOOK_CHANGES_DISCARDED);
  RestoreGroupDeviceCount();
  if (!EngineVarCache().KeepResetFlag) EngineVarCache().ResetRequiredFlag = false;
  CallbackControlsNotifyAll(EngineAction::kRetrieve);
  RefreshApplication();
  SignalEventByGuid(kChangesDiscardedEventGuid);
  return status;
}

bool SetupDiscardChangesConfirm() {
  if (!UserAgrees(Str::kTextQuitTitle, Str::kTextQuitQuestion)) return false;
  SetupDiscardChanges();
  // Cleared after the discard, which therefore still keeps a reset that loaded defaults asked for;
  // a later discard may withdraw it.
  EngineVarCache().KeepResetFlag = false;
  return true;
}

void SetupLoadDefaults(const VarCacheList& defaults, bool confirm) {
  if (confirm && !UserAgrees(Str::kTextDefaultsTitle, Str::kTextDefaultsQuestion)) return;

  LoadAllDefaults(defaults);
  RestoreGroupDeviceCount();
  EngineVarCache().ResetRequiredFlag = true;
  HookRun(HOOK_DEFAULTS_LOADED);
  EngineVarCache().KeepResetFlag = true;
  RefreshApplication();
}

void HookLoadOptimalDefaults(const VarCacheList& defaults, bool confirm) {
  HookRunWithArgs(HOOK_LOAD_OPTIMAL_DEFAULTS, nullptr, HookArgument(&defaults), confirm);
}
