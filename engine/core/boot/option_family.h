// Boot options and driver options follow the same rules; this is all that tells them apart.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/boot/boot_options.h"
#include "engine/core/variables/engine_variables.h"

struct OptionFamily {
  std::u16string_view prefix;  // Of the options' variables.
  const char16_t* order_name;
  VarIndex order_variable;
  VarIndex count_variable;
  std::vector<BootOptionRecord>& options;
  uint16_t& disabled_marker;

  BootOptionRecord* Find(uint16_t number) const;

  // The order as setup edits it: the enabled options, and the marker in the other positions.
  OptionOrder EditedOrder() const;

  // A default order, which was made earlier, less the options that are gone and with the new ones.
  OptionOrder FitToOptions(OptionOrder order) const;

  // Where hidden options are suppressed, they follow all others.
  void MoveHiddenLast(OptionOrder& order) const;
};

inline constexpr OptionFamily kBootOptions = {
    .prefix = u"Boot",
    .order_name = kBootOrderName,
    .order_variable = EngineVarBootOrder,
    .count_variable = EngineVarBootManager,
    .options = BootOptionList,
    .disabled_marker = BootDisabledMarker,
};

inline constexpr OptionFamily kDriverOptions = {
    .prefix = u"Driver",
    .order_name = kDriverOrderName,
    .order_variable = EngineVarDriverOrder,
    .count_variable = EngineVarDriverManager,
    .options = DriverOptionList,
    .disabled_marker = DriverDisabledMarker,
};
