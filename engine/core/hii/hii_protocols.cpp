#include "engine/core/hii/hii_protocols.h"

#include "platform/uefi/handles.h"

namespace {

template <typename Protocol>
bool LocateOnce(Protocol*& protocol) {
  if (!protocol) protocol = LocateProtocol<Protocol>();
  return protocol != nullptr;
}

}  // namespace

// Config Routing is looked for too, but only the callers that route configurations need it.
EFI_STATUS HiiLocateProtocols() {
  const bool found =
      LocateOnce(EngineHiiFont) && LocateOnce(EngineHiiDatabase) && LocateOnce(EngineHiiString);
  LocateOnce(EngineHiiConfigRouting);
  return found ? EFI_SUCCESS : EFI_NOT_FOUND;
}
