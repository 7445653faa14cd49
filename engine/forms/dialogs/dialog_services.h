// The text-mode dialogs behind the POST services.
#pragma once

#include "platform/vendor/post_services.h"

EFI_STATUS MessageBoxShow(const char16_t* title, const char16_t* message, const char16_t* legend,
                          MessageBoxScheme scheme, MessageBoxType type, const uint16_t* button_ids,
                          uint16_t button_count, const DialogKeyEntry* hot_keys,
                          uint16_t hot_key_count, uint8_t* button, DialogKeyEntry* key);
EFI_STATUS PostMessageBoxShow(const char16_t* title, const char16_t* message, MessageBoxType type,
                              uint8_t* button);

// Returns at once. With `seconds`, a timer closes the box; `event` receives that timer.
EFI_STATUS TimedMessageBoxShow(const char16_t* title, const char16_t* message, size_t seconds,
                               EFI_EVENT* event);
EFI_STATUS ProgressBoxShow(ProgressBoxOperation operation, const char16_t* title,
                           const char16_t* message, const char16_t* legend, size_t percentage,
                           void** box, DialogKeyEntry* key);
EFI_STATUS TextBoxShow(void* hii_handle, StringId title_id, TextBoxField* fields, size_t count,
                       TextBoxCheckFunction check);
EFI_STATUS SelectionBoxShow(void* hii_handle, StringId title_id, StringId help_id,
                            SelectionBoxEntry* entries, uint16_t count, uint16_t* selection);
// The selection boxes that are open now: an entry's callback may open one inside another.
size_t SelectionBoxNesting();
