#pragma once

#include <cstddef>

#include "platform/uefi/types.h"

struct EFI_ACPI_TABLE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C"_guid;
  using Self = EFI_ACPI_TABLE_PROTOCOL;

  // The firmware publishes a copy of the table.
  EFI_STATUS (*InstallAcpiTable)(Self*, const void* table, size_t size, size_t* key);
  EFI_STATUS (*UninstallAcpiTable)(Self*, size_t key);
};

// Lists the published tables. The members that edit AML, which nothing here does, are left out.
struct EFI_ACPI_SDT_PROTOCOL {
  static constexpr EFI_GUID kGuid = "EB97088E-CFDF-49C6-BE4B-D906A5B20E86"_guid;

  uint32_t AcpiVersion;
  // A table starts with its four-character signature. EFI_NOT_FOUND past the last.
  EFI_STATUS (*GetAcpiTable)(size_t index, const char** table, uint32_t* version, size_t* key);
};
