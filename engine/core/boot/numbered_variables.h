// The variables behind the option lists: numbered ones, and the counters for the forms.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uefi/protocols/unicode_collation.h"
#include "platform/uefi/variables.h"

struct NumberedVariable {
  std::u16string name;
  uint16_t number = 0;
};

// Those of `variables` that are `prefix` and a number, in any case; one for each number.
std::vector<NumberedVariable> FindNumberedVariables(EFI_UNICODE_COLLATION_PROTOCOL& collation,
                                                    std::span<const VariableName> variables,
                                                    std::u16string_view prefix);

// Sets one of the counters by which the forms size their lists.
template <typename Counter>
void PublishCount(size_t count) {
  const Counter counter = {static_cast<uint16_t>(count)};
  // A counter that cannot be written costs a list in setup, never the boot.
  (void)WriteVariable(Counter::kName, Counter::kGuid, Counter::kAttributes, AsBytes(counter));
}
