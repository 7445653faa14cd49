// The update that an operating system left in memory across the reset.
#pragma once

#include <optional>

#include "platform/base/bytes.h"

// The first firmware capsule of the hand-off blocks, without the outer capsule that may wrap it.
std::optional<ByteView> ZoFlashFindCapsuleHob();
