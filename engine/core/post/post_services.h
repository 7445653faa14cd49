// The engine's own operations of PostServicesProtocol.
#pragma once

#include "platform/vendor/post_services.h"

// The table that the driver entry installs (DriverState::PostServicesMethods).
PostServicesProtocol PostServicesTable();

// Decides how the machine leaves the firmware: waits for the hot keys, enters setup, boots.
EFI_STATUS PostHandOff();

// Ends the flow early: forgets the boot flow, here and in the BootFlow variable.
EFI_STATUS PostResetBootFlow();

EFI_STATUS PostPrintMessage(const char16_t* text);
EFI_STATUS PostPrintMessageAtCursor(const char16_t* text, PostPrintMode mode);
EFI_STATUS PostDrawTextImage(const char16_t* text, int64_t x, int64_t y, Placement placement,
                             EFI_GRAPHICS_OUTPUT_BLT_PIXEL foreground,
                             EFI_GRAPHICS_OUTPUT_BLT_PIXEL background);
EFI_STATUS PostLeaveLogoScreen();
EFI_STATUS PostSetCursor(size_t column, size_t row);
EFI_STATUS PostGetCursor(size_t* column, size_t* row);
EFI_STATUS PostSetTextAttribute(uint8_t attribute);
EFI_STATUS PostGetTextAttribute(uint8_t* attribute);
uint32_t PostGetState();

// These go to the UI plug-in when there is one.
EFI_STATUS PostProgressBarInit(size_t x, size_t y, size_t width, size_t height, size_t steps);
EFI_STATUS PostProgressBarAdvance();
EFI_STATUS PostShowMessageBox(const char16_t* title, const char16_t* message, MessageBoxType type,
                              uint8_t* button);
EFI_STATUS PostShowMessageBoxEx(const char16_t* title, const char16_t* message,
                                const char16_t* legend, MessageBoxScheme scheme,
                                MessageBoxType type, const uint16_t* button_ids,
                                uint16_t button_count, const DialogKeyEntry* hot_keys,
                                uint16_t hot_key_count, uint8_t* button, DialogKeyEntry* key);
EFI_STATUS PostShowTimedNotice(const char16_t* title, const char16_t* message, size_t seconds,
                               EFI_EVENT* event);
EFI_STATUS PostShowSelectionBox(void* hii_handle, uint16_t title_id, uint16_t help_id,
                                SelectionBoxEntry* entries, uint16_t count, uint16_t* selection);
EFI_STATUS PostProgressBox(ProgressBoxOperation operation, const char16_t* title,
                           const char16_t* message, const char16_t* legend, size_t percentage,
                           void** box, DialogKeyEntry* key);
EFI_STATUS PostShowTextEntryBox(void* hii_handle, uint16_t title_id, TextBoxField* fields,
                                size_t count, TextBoxCheckFunction check);
