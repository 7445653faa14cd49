#include "engine/core/boot/launch.h"

#include <algorithm>
#include <vector>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_menu.h"
#include "engine/core/boot/legacy_order.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/lib/device_paths.h"
#include "engine/core/post/post_state.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/file_system.h"
#include "platform/uefi/protocols/firmware_volume.h"
#include "platform/uefi/variables.h"

namespace {

constexpr char16_t kBootCurrentName[] = u"BootCurrent";

// The option is a copy: the image may enter setup, where its record can be deleted.
EFI_STATUS LaunchAsBootCurrent(BootOptionRecord option) {
  // Most loaders never look at BootCurrent, so the boot does not depend on it.
  (void)WriteVariable(kBootCurrentName, kGlobalVariableGuid, kVolatileRuntime,
                      AsBytes(option.number));
  const EFI_STATUS status =
      BootLaunchDevicePath(option.device_path, option.optional_data, /*report=*/true);
  DeleteVariable(kBootCurrentName, kGlobalVariableGuid);
  return status;
}

// An image that fails may have added or removed volumes, so they are listed anew for each attempt.
EFI_HANDLE NextVolume(const EFI_GUID& protocol, std::vector<EFI_HANDLE>& tried) {
  for (EFI_HANDLE volume : LocateHandles(protocol)) {
    if (std::ranges::find(tried, volume) == tried.end()) return tried.emplace_back(volume);
  }
  return nullptr;
}

template <typename PathOnVolume>
EFI_STATUS LaunchFromAnyVolume(const EFI_GUID& protocol, PathOnVolume path_on) {
  EFI_STATUS status = EFI_NOT_FOUND;
  std::vector<EFI_HANDLE> tried;
  while (const EFI_HANDLE volume = NextVolume(protocol, tried)) {
    status = BootLaunchDevicePath(path_on(volume), {}, /*report=*/false);
    if (!EFI_ERROR(status)) break;
  }
  return status;
}

}  // namespace

EFI_STATUS BootLaunchOption(uint16_t number, std::span<const uint16_t> order) {
  const BootOptionRecord* option = BootFindOption(number);
  if (!option) return EFI_NOT_FOUND;
  if (EnginePost().PostBootFlow != BootFlow::kFastBoot) BbsSetPrioritiesForBoot(*option, order);
  return LaunchAsBootCurrent(*option);
}

EFI_STATUS BootLaunchMenuEntry(uint16_t entry, bool by_order) {
  HookRun(HOOK_BOOT_MENU_LAUNCH);
  if (EngineBootManager().BootOptionList.empty()) return EFI_NOT_FOUND;
  const std::optional<BootMenuEntry> found = BootFindMenuEntry(entry, by_order);
  if (!found) return EFI_OUT_OF_RESOURCES;
  const BootOptionRecord& option = *found->option;
  if (option.IsLegacy() && EFI_ERROR(BbsPrioritizeDevice(option, found->device))) {
    return EFI_UNSUPPORTED;
  }

  EFI_HANDLE marker = nullptr;
  LibBootServices->InstallProtocolInterface(&marker, &BootMenuLaunchGuid, EFI_NATIVE_INTERFACE,
                                            nullptr);
  const EFI_STATUS status = LaunchAsBootCurrent(option);
  LibBootServices->UninstallProtocolInterface(marker, &BootMenuLaunchGuid, nullptr);
  return status;
}

EFI_STATUS BootLaunchFvFile(const EFI_GUID& file) {
  return LaunchFromAnyVolume(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid, [&file](EFI_HANDLE volume) {
    return DevicePathAppendNode(DevicePathOfHandle(volume), NodeKind::kFirmwareFile, AsBytes(file));
  });
}

EFI_STATUS BootLaunchFilePath(std::u16string_view path) {
  const EFI_STATUS status =
      LaunchFromAnyVolume(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid,
                          [path](EFI_HANDLE volume) { return DevicePathForFile(volume, path); });
  return EFI_ERROR(status) ? EFI_UNSUPPORTED : status;
}
