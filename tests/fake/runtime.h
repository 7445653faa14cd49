// The runtime services: variables, the real-time clock and resets. Tests reach the first two
// through LibRuntimeServices or platform/uefi/variables.h, like the program. The clock starts at
// noon on 15 June 2021.
#pragma once

#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/services.h"

namespace fake {

struct StoredVariable {
  std::u16string name;
  EFI_GUID guid;
  uint32_t attributes = 0;
  Bytes value;
};

// The store itself, for a test that puts every variable back as it was.
std::vector<StoredVariable>& Variables();

// From now on SetVariable refuses this variable with EFI_WRITE_PROTECTED.
void ProtectVariable(const std::u16string& name, const EFI_GUID& guid);

// The names of the variables whose values have been read, in order.
std::vector<std::u16string>& VariableReads();

// The names of the variables that have been written or deleted, in order.
std::vector<std::u16string>& VariableWrites();

// The resets that were asked for. One ends the running Task; outside a task the call returns.
std::vector<EFI_RESET_TYPE>& Resets();

}  // namespace fake
