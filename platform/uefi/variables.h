// UEFI variables as values.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/services.h"

inline constexpr EFI_GUID kGlobalVariableGuid = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid;

// The usual sets of attributes. An operating system can see only those with "Runtime".
inline constexpr uint32_t kVolatileBoot = EFI_VARIABLE_BOOTSERVICE_ACCESS;
inline constexpr uint32_t kVolatileRuntime = kVolatileBoot | EFI_VARIABLE_RUNTIME_ACCESS;
inline constexpr uint32_t kNonVolatileBoot = kVolatileBoot | EFI_VARIABLE_NON_VOLATILE;
inline constexpr uint32_t kNonVolatileRuntime = kVolatileRuntime | EFI_VARIABLE_NON_VOLATILE;

// Nothing when the variable is absent or unreadable.
std::optional<Bytes> ReadVariable(const char16_t* name, const EFI_GUID& guid,
                                  uint32_t* attributes = nullptr);

// The leading bytes of a variable as a T; nothing when it is absent or shorter.
template <PlainData T>
std::optional<T> ReadVariableAs(const char16_t* name, const EFI_GUID& guid,
                                uint32_t* attributes = nullptr) {
  const std::optional<Bytes> bytes = ReadVariable(name, guid, attributes);
  return bytes ? LoadAs<T>(*bytes) : std::nullopt;
}

[[nodiscard]] EFI_STATUS WriteVariable(const char16_t* name, const EFI_GUID& guid,
                                       uint32_t attributes, ByteView data);

// Deleting a variable that is absent succeeds.
EFI_STATUS DeleteVariable(const char16_t* name, const EFI_GUID& guid);

struct VariableName {
  std::u16string name;
  EFI_GUID guid;
};

std::vector<VariableName> ListVariables();
