// Writing the edited orders back, and deleting options.
#pragma once

#include <cstdint>

#include "platform/uefi/types.h"

struct MsgBoxText;
struct PageRecord;

inline constexpr EFI_GUID SaveBeginEventGuid = "F7AE935C-E0CF-42C6-A634-E92D73AEB107"_guid;
inline constexpr EFI_GUID SaveEndEventGuid = "D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1"_guid;
inline constexpr EFI_GUID BootOrderChangedEventGuid = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;

// Each stores one cached order with all that belongs to it: the options' active attributes and
// the removal of deleted options, or DisabledDevs. Every save of setup goes through these.
[[nodiscard]] EFI_STATUS BootSaveBootOrder();
[[nodiscard]] EFI_STATUS DriverSaveDriverOrder();
[[nodiscard]] EFI_STATUS BbsSaveLegacyDevOrder();

// The text-mode save of all variables, after a yes/no question when `confirmation` is given.
// False when it was cancelled, a check of the forms or of the page on screen refused it, or a write
// failed.
bool SetupSaveChanges(const MsgBoxText* confirmation, const PageRecord* current_page = nullptr);
bool SetupSaveChangesAction(const PageRecord* current_page = nullptr);

// Take an option out of its list and the edited order. Its variable goes with the next save.
EFI_STATUS BootDeleteOption(uint16_t number);
EFI_STATUS DriverDeleteOption(uint16_t number);

// Brings back the options deleted since the last save. A discard calls it before it reloads the
// cache.
void BootRestoreDeletedOptions();
