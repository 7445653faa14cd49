// A capsule chosen on a storage device: the folder walk ends at a file, which is read whole once
// the user has agreed, and handed to the check.

#include "gui/setup/dialogs/message_box.h"
#include "gui/setup/dialogs/usb_files.h"
#include "gui/setup/dialogs/usb_volumes.h"
#include "gui/setup/setup_service.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/setup_variable.h"
#include "strings/zo_flash.h"
#include "update/zoflash/flash_tool.h"

namespace {

// Bytes of `Setup`: the firmware holds the TPM, and the copy being edited says it is not in use.
constexpr size_t kFirmwareTpmOffset = 13;
constexpr size_t kEditedTpmOffset = 18;
constexpr uint8_t kFirmwareTpm = 1;

// The firmware holds the TPM's keys, and the disk encryption may depend on them.
bool NeedsEncryptionNotice() {
  const std::optional<Bytes> stored = ReadVariable(SetupVariable::kName, SetupVariable::kGuid);
  if (!stored || stored->size() <= kFirmwareTpmOffset) return false;
  void* cached = nullptr;
  size_t size = 0;
  if (EFI_ERROR(
          SvcGetCachedVariable(SetupVariable::kName, &SetupVariable::kGuid, &cached, &size)) ||
      !cached || size <= kEditedTpmOffset) {
    return false;
  }
  return static_cast<const uint8_t*>(cached)[kEditedTpmOffset] == 0 &&
         (*stored)[kFirmwareTpmOffset] == kFirmwareTpm;
}

bool Asked(StringId title, StringId text) {
  return GuiMessageBoxIds(title, text, MessageBoxType::kYesNo) == BoxAnswer::kFirstButton;
}

// A file that cannot be opened could not be read either.
std::optional<Bytes> ReadWhole(const std::u16string& path) {
  FilePtr file = UsbFileOpen(UsbVolumeList, path, EFI_FILE_MODE_READ);
  return file ? UsbFileReadAll(*file) : std::nullopt;
}

}  // namespace

void FlashTool::BackToTheLists() {
  ShowPathOfFolder();
  Refresh();
  ZoFlashShowProgressGauge(false);
  Show(ListToFocus());
}

void FlashTool::OnFileChosen(uint32_t row) {
  if (writing_) return;
  if (UsbVolumeList.volumes.empty()) UsbVolumeScan();
  browser_.Refresh();
  const std::optional<std::u16string> path = browser_.Choose(row);
  if (!path) return ZoFlashRefreshFileList();

  const ScopeExit back([this] { BackToTheLists(); });
  if (NeedsEncryptionNotice() && !Asked(Str::kZoFlashImportantNotice, Str::kZoFlashBitlockerNotice))
    return;
  if (!Asked(Str::kZoFlashBoxTitle, Str::kZoFlashReadThisFile)) return;

  std::optional<Bytes> image = ReadWhole(*path);
  if (!image) {
    GuiMessageBoxIds(Str::kZoFlashBoxTitle, Str::kZoFlashReadingFailed);
    return;
  }
  CheckAndWrite(std::move(*image), ImageSource::kStorage);
}
