#include "board/loader/power_on.h"

#include "board/board.h"
#include "board/flash/flash_disk.h"
#include "board/log.h"
#include "board/post/boot_mode.h"
#include "board/settings.h"
#include "platform/base/text.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/dxe_services.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/loaded_image.h"
#include "platform/vendor/post_services.h"

namespace board {
namespace {

EFI_STATUS Logged(const char* step, EFI_STATUS status) {
  if (EFI_ERROR(status)) Log("board: error: %s (%u)", step, static_cast<unsigned>(status));
  return status;
}

EFI_STATUS ReadSettings() {
  const auto* image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle);
  if (!image || !image->LoadOptions) return EFI_SUCCESS;
  const std::u16string_view options(static_cast<const char16_t*>(image->LoadOptions),
                                    image->LoadOptionsSize / sizeof(char16_t));
  return ParseSettings(Narrow(options.substr(0, options.find(u'\0')))) ? EFI_SUCCESS
                                                                       : EFI_INVALID_PARAMETER;
}

EFI_STATUS PublishVolume() {
  const auto* dxe = FindConfigurationTable<EFI_DXE_SERVICES>();
  if (!dxe) return EFI_UNSUPPORTED;
  ByteView volume;
  RETURN_IF_ERROR(MapFlashVolume(volume));
  EFI_HANDLE handle = nullptr;
  return dxe->ProcessFirmwareVolume(volume.data(), volume.size(), &handle);
}

}  // namespace

EFI_STATUS BringUp() {
  Log("board: power on");
  // What the platform took to start, the measure of the driver's own time.
  Log("speed: loader at %llu", static_cast<unsigned long long>(hw::ReadTsc()));
  // The stock boot manager gave this image five minutes.
  LibBootServices->SetWatchdogTimer(0, 0, 0, nullptr);
  RETURN_IF_ERROR(Logged("unknown board setting", ReadSettings()));
  ConnectAllControllers();
  RETURN_IF_ERROR(Logged("the boot mode cannot be set", ApplyBootMode()));
  RETURN_IF_ERROR(Logged("no firmware volume in the flash", PublishVolume()));
  Install();
  return EFI_SUCCESS;
}

EFI_STATUS DispatchDrivers() {
  FindConfigurationTable<EFI_DXE_SERVICES>()->Dispatch();
  if (!LocateProtocol<PostServicesProtocol>())
    return Logged("the setup driver did not start", EFI_NOT_STARTED);
  Log("board: setup driver started");
  return EFI_SUCCESS;
}

EFI_STATUS HandOff() {
  Log("board: hand-off");
  return LocateProtocol<PostServicesProtocol>()->PostHandOff();
}

}  // namespace board
