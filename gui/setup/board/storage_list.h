// What is attached to each storage connector of the board.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/bytes.h"
#include "platform/vendor/storage_ports.h"

// Looks at the disks that are there now.
void InfoBuildStorageList();

// The name of a connector below `kStorageSlotCount` and its drive, with colour escapes.
std::u16string InfoGetStorageText(uint8_t slot);

// Whether a disk's controller is a storage card, rather than the chipset's own controller.
bool SataControllerClassify(ByteView disk_path);
