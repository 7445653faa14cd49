#include "engine/core/boot/legacy_bios.h"

#include "engine/core/boot/boot_manager.h"
#include "platform/uefi/handles.h"

EFI_LEGACY_BIOS_PROTOCOL* LegacyBiosLocate() {
  EFI_LEGACY_BIOS_PROTOCOL*& bios = EngineBootManager().legacy_bios;
  if (!bios) bios = LocateProtocol<EFI_LEGACY_BIOS_PROTOCOL>();
  return bios;
}

std::optional<BbsInfo> BbsGetInfo() {
  EFI_LEGACY_BIOS_PROTOCOL* bios = LegacyBiosLocate();
  uint16_t channel_count = 0, device_count = 0;
  HDD_INFO* channels = nullptr;
  BBS_TABLE* devices = nullptr;
  if (!bios ||
      EFI_ERROR(bios->GetBbsInfo(bios, &channel_count, &channels, &device_count, &devices))) {
    return std::nullopt;
  }
  return BbsInfo{{devices, device_count}, {channels, channel_count}};
}
