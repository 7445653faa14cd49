#include "platform/uefi/variables.h"

#include <algorithm>
#include <array>

std::optional<Bytes> ReadVariable(const char16_t* name, const EFI_GUID& guid,
                                  uint32_t* attributes) {
  // Most variables fit this, and so take one call rather than a first one that asks for the size.
  constexpr size_t kUsualSize = 512;
  std::array<uint8_t, kUsualSize> usual;
  size_t size = usual.size();
  const EFI_STATUS status =
      LibRuntimeServices->GetVariable(name, &guid, attributes, &size, usual.data());
  if (!EFI_ERROR(status)) return Bytes(usual.begin(), usual.begin() + std::min(size, usual.size()));
  if (status != EFI_BUFFER_TOO_SMALL) return std::nullopt;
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
