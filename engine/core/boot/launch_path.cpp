// The one launcher through which every boot goes.

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_options.h"
#include "engine/core/boot/launch.h"
#include "engine/core/boot/legacy_bios.h"
#include "engine/core/boot/shell_watch.h"
#include "engine/core/boot/short_paths.h"
#include "engine/core/boot/violation.h"
#include "engine/core/health/driver_health.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/lib/device_paths.h"
#include "engine/core/lib/events.h"
#include "engine/core/lib/status_code.h"
#include "engine/core/logo/bgrt.h"
#include "engine/core/logo/graphics.h"
#include "engine/core/logo/logo.h"
#include "engine/core/logo/logo_state.h"
#include "engine/core/post/post_screen.h"
#include "engine/core/post/post_state.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/forms/passwords/drive_passwords.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/protocols/file_system.h"
#include "platform/uefi/protocols/loaded_image.h"
#include "platform/uefi/protocols/status_code.h"
#include "platform/vendor/post_platform.h"

namespace {

constexpr uint32_t kMajorError = 0x80000000 | EFI_ERROR_CODE;
constexpr uint32_t kCodeReadyToBoot = 0x03051001;
constexpr uint32_t kCodeOptionLoadError = 0x03051002;
constexpr uint32_t kCodeOptionFailed = 0x03051003;

// Images are loaded and started at the lowest level, whatever the caller's.
class ScopedApplicationLevel {
 public:
  ScopedApplicationLevel() : previous_(LibBootServices->RaiseTPL(TPL_HIGH_LEVEL)) {
    LibBootServices->RestoreTPL(TPL_APPLICATION);
  }
  ScopedApplicationLevel(const ScopedApplicationLevel&) = delete;
  ScopedApplicationLevel& operator=(const ScopedApplicationLevel&) = delete;
  ~ScopedApplicationLevel() {
    if (previous_ > TPL_APPLICATION) LibBootServices->RaiseTPL(previous_);
  }

 private:
  EFI_TPL previous_;
};

void PrepareLegacyBoot() {
  HookRun(HOOK_BEFORE_LEGACY_BOOT);
  BgrtUninstall();
}

// The BGRT's coordinates hold only in the mode in which the logo was drawn.
void RestoreLogoResolution() {
  const ScreenResolution logo = {EngineLogo().LogoScreenWidth, EngineLogo().LogoScreenHeight};
  if (logo.width != 0 && GopGetResolution() != logo) GopSetClosestMode(logo.width, logo.height);
}

void PrepareEfiBoot() {
  HookRun(HOOK_BEFORE_EFI_BOOT);
  RestoreLogoResolution();
  SignalEventByGuid(BootImageStartEventGuid);
  BootShellStartNotify();
}

EFI_STATUS LaunchThroughPlatform(bool legacy) {
  if (legacy) {
    PrepareLegacyBoot();
  } else {
    PrepareEfiBoot();
  }
  auto* fast_boot = LocateProtocol<BootFlowLaunchProtocol>();
  const EFI_STATUS status = fast_boot ? fast_boot->Launch() : EFI_UNSUPPORTED;
  BootShellStopNotify();
  SignalEventByGuid(BootReturnEventGuid);
  return status;
}

EFI_STATUS LaunchLegacy(ByteView path) {
  EFI_LEGACY_BIOS_PROTOCOL* bios = LegacyBiosLocate();
  if (!bios) return EFI_NOT_FOUND;
  PrepareLegacyBoot();
  const EFI_STATUS status = bios->LegacyBoot(bios, AsDevicePath(path), 0, nullptr);
  BootShowLegacyBootViolation(status);
  HookRun(HOOK_AFTER_LEGACY_BOOT);
  SignalEventByGuid(BootReturnEventGuid);
  return status;
}

EFI_STATUS LoadOrExplain(ByteView path, EFI_HANDLE& image) {
  const EFI_STATUS status = BootLoadImage(path, image);
  BootShowImageLoadViolation(status);
  return status;
}

// The volume that a path names when it names no file.
EFI_HANDLE FindRemovableVolume(ByteView path) {
  if (EFI_HANDLE volume = UsbBootDeviceFindFileSystem(path)) return volume;
  const EFI_DEVICE_PATH_PROTOCOL* rest = AsDevicePath(path);
  EFI_HANDLE volume = nullptr;
  if (EFI_ERROR(LibBootServices->LocateDevicePath(&EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, &rest,
                                                  &volume))) {
    return nullptr;
  }
  return NodeType{rest->Type} == NodeType::kEnd ? volume : nullptr;
}

// A read makes the driver notice that the medium has been changed.
void ProbeMedium(EFI_HANDLE volume) {
  auto* disk = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(volume);
  Bytes block;
  if (!disk || !TryResize(block, disk->Media->BlockSize)) return;
  disk->ReadBlocks(disk, disk->Media->MediaId, 0, block.size(), block.data());
}

EFI_STATUS LoadBootImage(ByteView path, EFI_HANDLE& image) {
  if (!EFI_ERROR(LoadOrExplain(path, image))) return EFI_SUCCESS;
  if (!EFI_ERROR(BootRepairViaDriverHealth(path)) && !EFI_ERROR(LoadOrExplain(path, image))) {
    return EFI_SUCCESS;
  }
  const EFI_HANDLE volume = FindRemovableVolume(path);
  if (!volume) return EFI_NOT_FOUND;
  const Bytes default_file = DevicePathForFile(volume, kRemovableMediaFile);
  ProbeMedium(volume);
  return LoadOrExplain(default_file, image);
}

EFI_STATUS RunImage(EFI_HANDLE image, ByteView load_options) {
  if (LibSystemTable->ConOut) LibSystemTable->ConOut->EnableCursor(LibSystemTable->ConOut, false);
  if (auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image)) {
    loaded->LoadOptions = load_options.empty() ? nullptr : load_options.data();
    loaded->LoadOptionsSize = static_cast<uint32_t>(load_options.size());
  }
  EngineBootManager().last_image = image;

  PrepareEfiBoot();
  const EFI_STATUS status = LibBootServices->StartImage(image, nullptr, nullptr);
  BootShellStopNotify();
  HookRun(HOOK_AFTER_EFI_BOOT);
  SignalEventByGuid(BootReturnEventGuid);
  PostClearLogo();
  return status;
}

// Whatever the failed image left on the console is unknown to the screen buffer.
void ReclaimTextConsole() {
  if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = LibSystemTable->ConOut) {
    console->EnableCursor(console, false);
    console->SetAttribute(console, EFI_WHITE);
    console->ClearScreen(console);
  }
  ScreenInvalidate();
}

EFI_STATUS LaunchEfi(ByteView path, ByteView load_options, bool report) {
  const ScopedApplicationLevel level;
  const std::optional<Bytes> expanded = DevicePathExpandHdShortForm(path);

  EFI_HANDLE image = nullptr;
  EFI_STATUS status = LoadBootImage(expanded ? *expanded : path, image);
  if (EFI_ERROR(status)) {
    if (report) LibReportStatusCode(kMajorError, kCodeOptionLoadError);
    return status;
  }

  status = RunImage(image, load_options);
  if (EFI_ERROR(status)) {
    if (report) LibReportStatusCode(kMajorError, kCodeOptionFailed);
    ReclaimTextConsole();
  }
  return status;
}

void UseWideScreenLayout() {
  if (EngineTextScreen().ScreenColumns != kMaxScreenColumns) ScreenBufferReset();
  EngineTextScreen().ScreenColumns = kMaxScreenColumns;
  EngineTextScreen().ScreenRows = kMaxScreenRows;
}

}  // namespace

EFI_STATUS BootLaunchDevicePath(ByteView path, ByteView load_options, bool report) {
  const ScopedValue state(EnginePost().PostState, POST_STATE_BOOT);
  RETURN_IF_ERROR(SignalEventGroup(EFI_EVENT_GROUP_READY_TO_BOOT));
  LibReportStatusCode(EFI_PROGRESS_CODE, kCodeReadyToBoot);
  HddSecPollInterfaces();

  const bool legacy = BbsPathDeviceType(path).has_value();
  if (EnginePost().PostBootFlow == BootFlow::kFastBoot) return LaunchThroughPlatform(legacy);
  if (!DevicePathIsWellFormed(path)) return EFI_NOT_FOUND;

  UseWideScreenLayout();
  return legacy ? LaunchLegacy(path) : LaunchEfi(path, load_options, report);
}
