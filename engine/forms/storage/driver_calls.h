// Finding the driver behind a formset, and remembering on whose behalf it is being called.
#pragma once

#include "engine/forms/forms_engine.h"
#include "platform/base/bytes.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/protocols/hii.h"

[[nodiscard]] EFI_STATUS HiiHandleGetDriver(EFI_HII_HANDLE handle, EFI_HANDLE* driver);
[[nodiscard]] EFI_STATUS HiiHandleGetConfigAccess(EFI_HII_HANDLE handle,
                                                  EFI_HII_CONFIG_ACCESS_PROTOCOL** access);
// Empty when there is no driver, or it has no path.
ByteView HiiHandleGetDevicePath(EFI_HII_HANDLE handle);

// Makes a formset and variable the callback context while it lives; the one it covered comes back
// when it goes, so that a driver called from within another driver's call finds its own.
class [[nodiscard]] CallbackContextPushPop {
 public:
  CallbackContextPushPop(EFI_HII_HANDLE handle, uint32_t variable = 0)
      : context_(EngineForms().CurrentCallbackContext, {handle, variable}) {}

 private:
  ScopedValue<CallbackContext> context_;
};
