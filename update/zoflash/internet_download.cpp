// The download of the firmware that the internet page offers: a progress box that follows the
// transfer, then the tool's own check and write.

#include "engine/core/hii/hii_strings.h"
#include "gui/setup/screen_stack.h"
#include "gui/toolkit/input/input_manager.h"
#include "platform/uefi/owners.h"
#include "platform/vendor/post_services.h"
#include "strings/zo_flash.h"
#include "update/net/net_support.h"
#include "update/zoflash/flash_tool.h"
#include "update/zoflash/internet_page.h"

namespace {

constexpr uint64_t kProgressTicks = kTimerTicksPerSecond / 10;
constexpr uint64_t kWhole = 100;

struct ProgressBox {
  PostServicesProtocol* services = nullptr;
  void* box = nullptr;
  bool open = false;
  std::u16string title;
  std::u16string message;
  ScopedEvent timer;
};

// Asks the transfer how far it is. What the user types meanwhile is not acted on.
void ShowTransferProgress(ProgressBox& progress) {
  uint64_t expected = 0;
  uint64_t received = 0;
  VornDownloadProtocol& download = ZoFlashLink().Download();
  if (EFI_ERROR(download.GetRom(&download, &expected, &received)) || expected == 0) {
    return;
  }
  DialogKeyEntry key;
  progress.services->PostProgressBox(
      ProgressBoxOperation::kUpdate, progress.title.c_str(), progress.message.c_str(), nullptr,
      std::min(received, expected) * kWhole / expected, &progress.box, &key);
}

// Opens or closes the box that follows the transfer.
EFI_STATUS ZoFlashDownloadProgressBox(ProgressBox& progress, bool on, std::u16string_view title,
                                      std::u16string_view message) {
  if (on == progress.open) return EFI_INVALID_PARAMETER;
  if (!on) {
    progress.timer.Close();
    progress.open = false;
    progress.services->PostProgressBox(ProgressBoxOperation::kClose, progress.title.c_str(),
                                       progress.message.c_str(), nullptr, 0, &progress.box,
                                       nullptr);
    return EFI_SUCCESS;
  }
  progress.services = LocateProtocol<PostServicesProtocol>();
  if (!progress.services) return EFI_NOT_FOUND;
  progress.title = title;
  progress.message = message;
  RETURN_IF_ERROR(progress.services->PostProgressBox(
      ProgressBoxOperation::kOpen, progress.title.c_str(), progress.message.c_str(), nullptr, 0,
      &progress.box, nullptr));
  progress.open = true;
  return progress.timer.CreateTimer(TimerPeriodic, kProgressTicks,
                                    [&progress] { ShowTransferProgress(progress); });
}

}  // namespace

void InternetPage::ZoFlashDownloadAndUpdate() {
  ZoFlashShowDownloading();
  const std::string path = ZoFlashRomRequestPath();
  ProgressBox progress;
  const bool boxed = !EFI_ERROR(
      ZoFlashDownloadProgressBox(progress, true, EngineText(Str::kZoFlashNetworkBoxTitle),
                                 EngineText(Str::kZoFlashDownloadingFile)));
  const uint8_t* rom = nullptr;
  uint64_t size = 0;
  VornDownloadProtocol& download = ZoFlashLink().Download();
  EFI_STATUS status = EFI_SUCCESS;
  bool cancelled = false;
  {
    // The progress box's passes note Esc too.
    const GuiWaitInput wait;
    status =
        download.Download_File(&download, ZoFlashServerHost, path.c_str(), true, true, &rom, &size);
    cancelled = wait.GaveUp();
  }
  if (boxed) ZoFlashDownloadProgressBox(progress, false, {}, {});
  if (EFI_ERROR(status) || !rom) {
    NetTrace("The firmware was not downloaded: %r", status);
    return ZoFlashDisconnect(cancelled ? ZoFlashOutcome::kCancelled
                                       : ZoFlashOutcome::kDownloadFailed);
  }
  tool_.ShowScreen();
  tool_.CheckAndWrite(ToBytes({rom, static_cast<size_t>(size)}), ImageSource::kDownload);
  tool_.ShowScreen();
}
