#include "engine/core/screen/special_commands.h"

#include "engine/core/boot/order_save.h"
#include "engine/core/engine_state.h"
#include "engine/core/variables/setup_actions.h"
#include "engine/forms/dialogs/message_box.h"
#include "engine/forms/text_mode/application.h"
#include "engine/forms/text_mode/navigation.h"
#include "strings/core.h"

namespace {

bool Save() {
  const MsgBoxText question = {.title = Str::kTextSaveTitle, .text = Str::kTextSaveQuestion};
  const PageObject* page =
      EngineForms().CurrentApplication ? EngineForms().CurrentApplication->CurrentPage() : nullptr;
  if (!SetupSaveChanges(&question, page ? &page->Record() : nullptr)) return false;
  EngineVarCache().KeepResetFlag = true;
  return true;
}

}  // namespace

bool SpecialControlExitHandler(SpecialCommand command, ActionCode action) {
  if (action != ActionCode::kSelect && action != ActionCode::kClick) return false;
  switch (command) {
    case SpecialCommand::kHelp:
      MessageBoxRun({.title = Str::kTextHelpTitle, .text = Str::kTextHelp}, MessageBoxType::kOk);
      return false;
    case SpecialCommand::kDiscard:
      SetupDiscardChanges(/*confirm=*/true);
      return false;
    case SpecialCommand::kLoadDefaults:
      HookLoadOptimalDefaults(EngineVarCache().VarCacheStdDefaults, /*confirm=*/true);
      return false;
    case SpecialCommand::kSave:
      return Save();
    case SpecialCommand::kExit:
      PageGoBack();
      return false;
  }
  return false;
}

bool SpecialControlDiscardHandler() { return SetupDiscardChangesConfirm(); }
