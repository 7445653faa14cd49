// Calls into the drivers that own the forms.
#pragma once

#include <string_view>

#include "engine/forms/records.h"

enum class EngineAction : uint32_t {
  kChanging = 1,  // Followed by "changed" when the driver accepts the value.
  kRetrieve = 2,
  kFormOpen = 3,
  kFormClose = 4,
  kStandardDefaults = 0x1000,
  kManufacturingDefaults = 0x1001,
};

// Runs the form callback of a question with its cached value, and caches what comes back.
EFI_STATUS ControlInvokeCallback(const ControlRecord& control, uint16_t question_id,
                                 EngineAction action);

// Runs the form callback of an action question, with the id of its prompt as the value.
EFI_STATUS ActionControlInvokeCallback(const ControlRecord& control, uint16_t question_id);

// Sends `action` to every callback question of every live page.
void CallbackControlsNotifyAll(EngineAction action);

// Call before writing an edit into the cache: during the next callback the driver then finds the
// old value in storage, and a refusal leaves it there. Null only drops what was kept.
void CallbackSaveOldValue(const ControlRecord* control);

// Keeps the clear text of a new password for the next callback, which wipes it.
void CallbackSaveNewValue(const ControlRecord& control, std::u16string_view text);

// The Config Access callback itself. The driver's action request goes to the front end.
EFI_STATUS ConfigAccessCallbackInvoke(EFI_HII_HANDLE handle, uint16_t question_id, uint8_t type,
                                      void* value, size_t browser_action);

// Tells a driver that a question changed, whatever the question's flags.
EFI_STATUS FormCallbackNotifyChanged(EFI_HII_HANDLE handle, uint16_t question_id, uint64_t value);

// Routes the configuration string that an action question, or a plain link, names.
EFI_STATUS RefRouteConfigString(const ControlRecord& control);
