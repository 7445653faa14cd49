#include "board/post/stock_logo.h"

#include <string_view>

#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/acpi_table.h"

namespace board {

EFI_STATUS RemoveStockLogoTable() {
  constexpr std::string_view kSignature = "BGRT";
  auto* tables = LocateProtocol<EFI_ACPI_SDT_PROTOCOL>();
  auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  if (!tables || !acpi) return EFI_SUCCESS;

  const char* table = nullptr;
  uint32_t version = 0;
  size_t key = 0;
  for (size_t index = 0; !EFI_ERROR(tables->GetAcpiTable(index, &table, &version, &key)); ++index) {
    if (std::string_view(table, kSignature.size()) == kSignature)
      return acpi->UninstallAcpiTable(acpi, key);
  }
  return EFI_SUCCESS;
}

}  // namespace board
