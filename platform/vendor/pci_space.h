// PCI configuration space, as the board maps it into memory.
#pragma once

#include <cstdint>

inline constexpr uint64_t kEcamBase = 0xF8000000;

// A place on a bus.
struct PciSlot {
  uint8_t device;
  uint8_t function;

  bool operator==(const PciSlot&) const = default;
};

constexpr uint64_t EcamAddress(uint8_t bus, PciSlot slot, uint16_t offset = 0) {
  return kEcamBase + (bus << 20 | slot.device << 15 | slot.function << 12 | offset);
}
