#pragma once

#include "platform/uefi/variables.h"

namespace board {

// Creates every missing variable of the forms with its defaults, and publishes the images from
// which setup loads defaults. Goes on after a failure, and returns the last one.
EFI_STATUS CreateFactoryDefaults();

// Empty for a variable that the forms do not have.
ByteView FactoryValue(const char16_t* name, const EFI_GUID& guid);

// The settings that the hardware starts with. On the first power-on they are not stored yet.
template <typename Variable>
Variable PowerOnSettings() {
  if (const auto stored = ReadVariableAs<Variable>(Variable::kName, Variable::kGuid))
    return *stored;
  return LoadAs<Variable>(FactoryValue(Variable::kName, Variable::kGuid)).value_or(Variable{});
}

}  // namespace board
