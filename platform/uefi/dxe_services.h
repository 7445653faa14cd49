// The services of the driver-execution phase, found in the system's configuration table.
#pragma once

#include "platform/uefi/services.h"

struct EFI_DXE_SERVICES {
  static constexpr EFI_GUID kGuid = "05AD34BA-6F02-4214-952E-4DA0398E2BB9"_guid;

  EFI_TABLE_HEADER Hdr;
  void* AddressSpaceServices[13];
  EFI_STATUS (*Dispatch)();
  void* Schedule;
  void* Trust;
  EFI_STATUS (*ProcessFirmwareVolume)(const void* volume, size_t size, EFI_HANDLE* handle);
};
static_assert(offsetof(EFI_DXE_SERVICES, Dispatch) == 128);

// The table that the configuration table lists under a GUID, or null.
template <typename Table>
Table* FindConfigurationTable(const EFI_GUID& guid = Table::kGuid) {
  for (size_t i = 0; i < LibSystemTable->NumberOfTableEntries; ++i) {
    const EFI_CONFIGURATION_TABLE& entry = LibSystemTable->ConfigurationTable[i];
    if (entry.VendorGuid == guid) return static_cast<Table*>(entry.VendorTable);
  }
  return nullptr;
}
