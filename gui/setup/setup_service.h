// The operations of `SetupServiceProtocol`, which the screens also call directly.
#pragma once

#include <cstddef>

#include "platform/vendor/setup_service.h"

EFI_STATUS SvcGetVariableTables(SetupVariableTables* tables);
uint8_t SvcMessageBox(const MessageBoxRequest* request, MessageBoxType type);
EFI_STATUS SvcGetCachedVariable(const char16_t* name, const EFI_GUID* guid, void** buffer,
                                size_t* size);
uint32_t SvcGetEditCommitFlags();
EFI_STATUS SvcTextInputPopup(void* hii_handle, uint16_t title_id, uint16_t prompt_id,
                             char16_t* text, uint16_t max_length);
EFI_STATUS SvcLaunchUserProfile(UserProfileCallback callback);
EFI_STATUS SvcLoadDefaults();

// The cached value of one of the board's variables, to be read or changed in place; null when the
// cache lacks it. The pointer is good until the cache is saved, discarded or given new defaults.
template <typename Variable>
Variable* GuiCachedVariable() {
  void* buffer = nullptr;
  size_t size = 0;
  if (EFI_ERROR(SvcGetCachedVariable(Variable::kName, &Variable::kGuid, &buffer, &size))) {
    return nullptr;
  }
  return size >= sizeof(Variable) ? static_cast<Variable*>(buffer) : nullptr;
}
