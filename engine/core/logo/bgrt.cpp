#include "engine/core/logo/bgrt.h"

#include <numeric>

#include "engine/core/logo/logo_state.h"
#include "platform/base/bytes.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/acpi_table.h"

namespace {

constexpr uint8_t kDisplayed = 1;
constexpr uint8_t kImageTypeBitmap = 0;

void RenewChecksum(BootGraphicsResourceTable& table) {
  table.checksum = 0;
  const ByteView bytes = AsBytes(table);
  table.checksum = static_cast<uint8_t>(-std::accumulate(bytes.begin(), bytes.end(), 0));
}

}  // namespace

BootGraphicsResourceTable BgrtBuildTable(const uint8_t* bmp, size_t x, size_t y, bool displayed) {
  BootGraphicsResourceTable table = {
      .signature = {'B', 'G', 'R', 'T'},
      .length = sizeof table,
      .revision = 1,
      .checksum = 0,
      .oem_id = {'V', 'E', 'L', 'K', 'A', 'S'},
      .oem_table_id = "Z A N ",
      .oem_revision = 0x01072009,
      .creator_id = {'Z', 'A', 'N', ' '},
      .creator_revision = 0x00010013,
      .version = 1,
      .status = displayed ? kDisplayed : uint8_t{0},
      .image_type = kImageTypeBitmap,
      .image_address = reinterpret_cast<uintptr_t>(bmp),
      .image_x = static_cast<uint32_t>(x),
      .image_y = static_cast<uint32_t>(y),
  };
  RenewChecksum(table);
  return table;
}

void BgrtInstall(PagePtr bmp, size_t x, size_t y, bool displayed) {
  auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  if (!acpi || !bmp) return;
  BgrtUninstall();  // ACPI allows only one.

  const BootGraphicsResourceTable table = BgrtBuildTable(bmp.get(), x, y, displayed);
  if (EFI_ERROR(acpi->InstallAcpiTable(acpi, &table, sizeof table, &EngineLogo().BgrtTableKey)))
    return;
  EngineLogo().installed_table = table;
  EngineLogo().BgrtTable = &EngineLogo().installed_table;
  EngineLogo().BgrtImage = std::move(bmp);
}

void BgrtMarkNotDisplayed() {
  if (!EngineLogo().BgrtTable || EngineLogo().BgrtTable->status == 0) return;
  EngineLogo().BgrtTable->status = 0;
  RenewChecksum(*EngineLogo().BgrtTable);

  auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  if (!acpi || EFI_ERROR(acpi->UninstallAcpiTable(acpi, EngineLogo().BgrtTableKey))) return;
  acpi->InstallAcpiTable(acpi, EngineLogo().BgrtTable, sizeof *EngineLogo().BgrtTable,
                         &EngineLogo().BgrtTableKey);
}

void BgrtUninstall() {
  if (!EngineLogo().BgrtTable) return;
  auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  if (!acpi || EFI_ERROR(acpi->UninstallAcpiTable(acpi, EngineLogo().BgrtTableKey))) return;
  EngineLogo().BgrtImage.reset();
  EngineLogo().BgrtTable = nullptr;
}
