#include "engine/core/post/failure_notice.h"

#include "engine/core/lib/events.h"
#include "engine/core/post/boot_flow.h"
#include "engine/core/post/post_screen.h"
#include "engine/core/post/post_state.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/post_platform.h"
#include "platform/vendor/post_variables.h"
#include "platform/vendor/setup_variable.h"

namespace {

constexpr EFI_GUID kBeforeFailureCheckEventGuid = "FEF8E123-4A35-404C-9495-DCCE763711EF"_guid;

void Prepare(FailureNoticeProtocol& notice, const std::optional<SetupVariable>& setup) {
  if (BootFlowRead() != BootFlow::kFastBoot) {
    notice.Prepare();
    return;
  }
  if (setup && setup->fast_boot && setup->fast_boot_usb != FastBootUsb::kFull) notice.Prepare();
  notice.failed = 0;
}

bool NoticeApplies(FailureNoticeProtocol& notice, const std::optional<SetupVariable>& setup) {
  auto* check = LocateProtocol<FailureCheckProtocol>();
  if (!check || check->Check(&notice) != EFI_SUCCESS) return false;
  return notice.failed == 1 || notice.settings_lost == 1 ||
         (setup && setup->wait_on_post_error == 1 && setup->post_error == PostError::kTuningFailed);
}

void AcknowledgeCmosFailure() {
  using Flag = CmosFailFlagVariable;
  std::optional<Flag> flag = ReadVariableAs<Flag>(Flag::kName, Flag::kGuid);
  if (!flag || flag->notice_pending != 1) return;
  flag->notice_pending = 0;
  // Should this fail, the notice is merely shown once more.
  (void)WriteVariable(Flag::kName, Flag::kGuid, Flag::kAttributes, AsBytes(*flag));
}

}  // namespace

void PostCheckBoardFailure() {
  SignalEventByGuid(kBeforeFailureCheckEventGuid);
  auto* notice = LocateProtocol<FailureNoticeProtocol>();
  if (!notice) return;

  const auto setup = ReadVariableAs<SetupVariable>(SetupVariable::kName, SetupVariable::kGuid);
  Prepare(*notice, setup);
  if (!NoticeApplies(*notice, setup)) return;

  PostClearLogo();
  uint8_t enter_setup = 0;
  if (notice->ShowNotice(&enter_setup) == FailureNoticeProtocol::kEnterSetup || enter_setup == 1) {
    EnginePost().EnterSetupFlag = true;
    EnginePost().PostBootFlow = BootFlow::kNormal;
    BootFlowWrite(BootFlow::kNormal);
  }
  AcknowledgeCmosFailure();
}
