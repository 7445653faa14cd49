// Devices as short texts, for the lists of setup.
#pragma once

#include <optional>
#include <string>

#include "platform/base/bytes.h"

// The engine's own short form: "PCI(1F|2)\ATA(Pri,Ma)\" and the like. Nothing for a malformed path.
std::optional<std::u16string> DevicePathToDisplayText(ByteView path);
