// The passwords of drives.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/uefi/types.h"
#include "platform/vendor/password_variables.h"

struct ControlRecord;
struct HddSecDrive;

// Null past the last drive.
HddSecDrive* HddSecGetDrive(uint16_t index);

[[nodiscard]] EFI_STATUS HddPasswordUnlock(std::u16string_view password, HddSecDrive& drive,
                                           bool user);
[[nodiscard]] bool HddPasswordSet(uint16_t index, std::u16string_view password, bool user);

// Fills in the status of a drive, and makes it the current one.
void HddSecReadDriveStatus(IdeSecDevVariable& status, uint16_t index);
// The same for the stored variable. Returns the drive's label, a string of the engine's package.
StringId HddSecUpdateVariable(uint16_t index);
// The same for the cached variable and the current drive.
void HddSecRefreshPage();

// Freezes the security state of every drive, once, so that no booted program can change it.
void HddSecPollInterfaces();

// A member of HOOK_POST_PASSWORD_CHECK: asks for the password of every locked drive.
void HddSecPasswordCheckHook();
