#include "engine/core/boot/numbered_variables.h"

#include <algorithm>

#include "engine/core/lib/wide_string.h"
#include "platform/uefi/load_option.h"

std::vector<NumberedVariable> FindNumberedVariables(EFI_UNICODE_COLLATION_PROTOCOL& collation,
                                                    std::span<const VariableName> variables,
                                                    std::u16string_view prefix) {
  constexpr size_t kDigits = 4;
  const std::u16string pattern = std::u16string(prefix) + u"[0-9a-f][0-9a-f][0-9a-f][0-9a-f]";

  std::vector<NumberedVariable> found;
  for (const auto& [name, guid] : variables) {
    if (guid != kGlobalVariableGuid || name.size() != prefix.size() + kDigits ||
        !collation.MetaiMatch(&collation, name.c_str(), pattern.c_str())) {
      continue;
    }
    const auto number = static_cast<uint16_t>(
        StrToNumberBase(name.substr(prefix.size()), NumberBase::kHexadecimal));
    const auto earlier = std::ranges::find(found, number, &NumberedVariable::number);
    if (earlier == found.end()) {
      found.push_back({name, number});
    } else if (name == LoadOptionName(prefix, number)) {
      earlier->name = name;  // Of two spellings, an operating system means the standard one.
    }
  }
  return found;
}
