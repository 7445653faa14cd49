// The save of the text-mode setup.

#include "engine/core/boot/order_save.h"
#include "engine/core/engine_state.h"
#include "engine/forms/dialogs/message_box.h"
#include "engine/forms/questions/conditions.h"
#include "engine/forms/storage/save.h"
#include "engine/forms/tables.h"
#include "strings/boot_manager.h"

bool SetupSaveChanges(const MsgBoxText* confirmation, const PageRecord* current_page) {
  if (confirmation &&
      MessageBoxRun(*confirmation, MessageBoxType::kYesNo) != kMessageBoxFirstButton) {
    return false;
  }
  if (current_page && PageCheckInconsistentIf(*current_page)) return false;
  return !EFI_ERROR(SaveAllSetupVariables());
}

bool SetupSaveChangesAction(const PageRecord* current_page) {
  constexpr MsgBoxText kQuestion = {.title = Str::kSaveChangesTitle,
                                    .text = Str::kSaveChangesQuestion};
  if (!SetupSaveChanges(&kQuestion, current_page)) return false;
  EngineVarCache().KeepResetFlag = true;
  EngineVarCache().ResetRequiredFlag = true;
  return true;
}
