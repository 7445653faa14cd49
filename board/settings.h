#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vendor/memory_profile.h"

namespace board {

// How this board differs from the usual one. `tools/vm --board NAME=VALUE` sets a field by its
// name; host tests assign to it before they start the board.
struct Settings {
  // Names, joined by commas, of the parts in board.cpp that this board lacks.
  std::string absent;

  // Offer a compatibility support module, and with it legacy boot options.
  bool legacy_bios = false;

  // The overclocking profiles of the memory modules.
  MemoryProfileMode memory_profiles = MemoryProfileMode::kBoth;
  // The generation of the processor in the socket, 1 to 5. Any other is one that setup does not
  // know.
  uint8_t processor_generation = 2;

  // One bit for each filled memory slot, from DIMM_A1 up.
  uint8_t memory_slots = 0b1010;

  // Keep the readings from drifting.
  bool steady_sensors = false;

  // Holds the processor at this many degrees; 0 leaves that to its load and its fan.
  int32_t cpu_temperature = 0;
  // What the SATA driver reports of its controller, as a Driver Health state: 1 a repair is due.
  uint8_t storage_health = 0;

  // The boot mode that the drivers find in the hand-off blocks: 18 after a flash update, 32 in
  // recovery. 0 is the usual full configuration.
  uint32_t boot_mode = 0;
  // In a flash-update boot, the capsule that the early firmware left in memory: a file of that
  // name at the root of a volume.
  std::string flash_capsule;

  bool Lacks(std::string_view part) const;
};

inline Settings settings;

// Applies "name=value name=value". Returns false at the first word that it does not know.
[[nodiscard]] bool ParseSettings(std::string_view text);

}  // namespace board
