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
