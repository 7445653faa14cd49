// The setup engine's cached copy of a settings variable, as the modules reach it while setup runs.
#pragma once

#include "platform/uefi/handles.h"
#include "platform/vendor/setup_service.h"

// The cache's own buffer, which changes the cached value when written; null without the setup
// service, or when the variable is missing or shorter than its record.
template <typename Variable>
Variable* CachedVariable() {
  auto* service = LocateProtocol<SetupServiceProtocol>();
  void* buffer = nullptr;
  size_t size = 0;
  if (!service ||
      EFI_ERROR(service->GetCachedVariable(Variable::kName, &Variable::kGuid, &buffer, &size)) ||
      size < sizeof(Variable)) {
    return nullptr;
  }
  return static_cast<Variable*>(buffer);
}
