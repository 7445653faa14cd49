// Boot options of each icon class, for screens that show them by class.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/boot/boot_options.h"
#include "tests/support/system.h"

// Device paths whose last node picks the class of a boot option.
Bytes CdromPath();
Bytes BbsPath(BbsDeviceType type);

// Hands the boot manager an option as it keeps it once it has read the option's variable, for a
// device that this board lacks (its legacy ones); a number that it knows already stays as it is.
void KnowBootOption(uint16_t number, const Bytes& path, std::u16string description,
                    uint32_t attributes = 0);
