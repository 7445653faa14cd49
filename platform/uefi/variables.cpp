#include "platform/uefi/variables.h"

std::optional<Bytes> ReadVariable(const char16_t* name, const EFI_GUID& guid,
                                  uint32_t* attributes) {
  size_t size = 0;
  if (LibRuntimeServices->GetVariable(name, &guid, nullptr, &size, nullptr) != EFI_BUFFER_TOO_SMALL)
    return std::nullopt;
  Bytes data;
  if (!TryResize(data, size)) return std::nullopt;
  if (EFI_ERROR(LibRuntimeServices->GetVariable(name, &guid, attributes, &size, data.data())))
    return std::nullopt;
  data.resize(size);
  return data;
}

EFI_STATUS WriteVariable(const char16_t* name, const EFI_GUID& guid, uint32_t attributes,
                         ByteView data) {
  return LibRuntimeServices->SetVariable(name, &guid, attributes, data.size(), data.data());
}

EFI_STATUS DeleteVariable(const char16_t* name, const EFI_GUID& guid) {
  const EFI_STATUS status = LibRuntimeServices->SetVariable(name, &guid, 0, 0, nullptr);
  return status == EFI_NOT_FOUND ? EFI_SUCCESS : status;
}

std::vector<VariableName> ListVariables() {
  constexpr size_t kUsualNameLength = 64;
  std::vector<VariableName> names;
  std::vector<char16_t> name(kUsualNameLength);
  EFI_GUID guid{};
  for (;;) {
    size_t size = name.size() * sizeof(char16_t);
    const EFI_STATUS status = LibRuntimeServices->GetNextVariableName(&size, name.data(), &guid);
    if (status == EFI_BUFFER_TOO_SMALL && TryResize(name, size / sizeof(char16_t) + 1)) continue;
    if (EFI_ERROR(status)) return names;
    names.push_back({name.data(), guid});
  }
}
