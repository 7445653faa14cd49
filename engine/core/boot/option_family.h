// Boot options and driver options follow the same rules; this is all that tells them apart.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/boot/boot_options.h"
#include "engine/core/variables/engine_variables.h"

// Of the options' variables: Boot0001, Driver0001.
inline constexpr std::u16string_view kBootOptionPrefix = u"Boot";
inline constexpr std::u16string_view kDriverOptionPrefix = u"Driver";

struct OptionFamily {
  std::u16string_view prefix;  // Of the options' variables.
  const char16_t* order_name;
  VarIndex order_variable;
  VarIndex count_variable;
  std::vector<BootOptionRecord>& options;
  uint16_t& disabled_marker;
  bool suppress_hidden;

  bool IsBoot() const { return order_variable == EngineVarBootOrder; }
  bool IsSuppressed(const BootOptionRecord& option) const {
    return suppress_hidden && option.IsHidden();
  }

  BootOptionRecord* Find(uint16_t number) const;

  // The order as setup edits it: the enabled options, and the marker in the other positions.
  OptionOrder EditedOrder() const;

  // A default order, which was made earlier, less the options that are gone and with the new ones.
  OptionOrder FitToOptions(OptionOrder order) const;

  // Where hidden options are suppressed, they follow all others.
  void MoveHiddenLast(OptionOrder& order) const;
};
