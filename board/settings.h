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

  bool Lacks(std::string_view part) const;
};

inline Settings settings;

// Applies "name=value name=value". Returns false at the first word that it does not know.
[[nodiscard]] bool ParseSettings(std::string_view text);

}  // namespace board
