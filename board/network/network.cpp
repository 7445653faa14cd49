#include "board/network/network.h"

#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/network.h"
#include "platform/vendor/board_variables.h"

namespace board {

EFI_STATUS InstallNetwork() {
  for (EFI_HANDLE card : LocateHandles(EFI_IP4_PROTOCOL::kServiceBinding)) {
    RETURN_IF_ERROR(InstallProtocol<void>(card, nullptr, kIp4ConfigProtocolGuid));
  }
  using Flag = FactoryTestVariable;
  if (ReadVariable(Flag::kName, Flag::kGuid)) return EFI_SUCCESS;
  return WriteVariable(Flag::kName, Flag::kGuid, Flag::kAttributes, AsBytes(Flag{.active = 0}));
}

}  // namespace board
