#include "engine/core/hii/hii_protocols.h"

#include "platform/uefi/handles.h"

namespace {

HiiServices hii;

template <typename Protocol>
bool LocateOnce(Protocol*& protocol) {
  if (!protocol) protocol = LocateProtocol<Protocol>();
  return protocol != nullptr;
}

}  // namespace

HiiServices& EngineHii() { return hii; }

// Config Routing is looked for too, but only the callers that route configurations need it.
EFI_STATUS HiiLocateProtocols() {
  const bool found = LocateOnce(hii.EngineHiiFont) && LocateOnce(hii.EngineHiiDatabase) &&
                     LocateOnce(hii.EngineHiiString);
  LocateOnce(hii.EngineHiiConfigRouting);
  return found ? EFI_SUCCESS : EFI_NOT_FOUND;
}
