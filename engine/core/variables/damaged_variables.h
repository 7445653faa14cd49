// Variables whose stored bytes cannot be what their reader expects: somebody wrote them while the
// machine was off, or a store lost part of a record. The reader passes such a value over or puts
// its default in its place, and the debug log says so once for each variable, however often the
// value is read again.
#pragma once

#include <optional>
#include <string_view>

#include "platform/uefi/variables.h"

// Logs "variable NAME: WHAT" unless that variable has been reported before.
void VarReportDamaged(std::u16string_view name, std::string_view what);

// A value of exactly the size of T. Nothing when the variable is absent, and nothing, reported,
// when it holds another number of bytes.
template <PlainData T>
std::optional<T> ReadVariableExact(const char16_t* name, const EFI_GUID& guid,
                                   uint32_t* attributes = nullptr) {
  const std::optional<Bytes> bytes = ReadVariable(name, guid, attributes);
  if (!bytes) return std::nullopt;
  if (bytes->size() != sizeof(T)) {
    VarReportDamaged(name, "its size is not that of its kind, so it is passed over");
    return std::nullopt;
  }
  return LoadAs<T>(*bytes);
}
