// Editing the boot, driver and legacy orders one position at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/base/bytes.h"

// The whole new value of the cached variable once `value` is set at the byte offset `offset`.
// Nothing when the offset names no position. The cache itself is left alone.
std::optional<Bytes> BootOrderSetEntry(uint16_t value, size_t offset);
std::optional<Bytes> DriverOrderSetEntry(uint16_t value, size_t offset);
std::optional<Bytes> BbsOrderSetEntry(uint16_t value, size_t offset);

// The value that swaps the device at this byte offset of LegacyDevOrder with its neighbour.
uint16_t BbsOrderAdjacentValue(size_t offset, bool up);

// The rule behind them all. The last `pinned` entries keep their places when one is disabled.
void OrderSetEntry(std::span<uint16_t> order, size_t position, uint16_t value,
                   uint16_t disabled_marker, size_t pinned = 0);
