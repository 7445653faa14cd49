// F12 saves the screen as a BMP file on a USB drive.

#include <cstring>
#include <utility>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/image/bmp.h"
#include "engine/core/lib/print.h"
#include "engine/front_end.h"
#include "gui/setup/dialogs/message_box.h"
#include "gui/setup/dialogs/popup_root.h"
#include "gui/setup/dialogs/usb_files.h"
#include "gui/setup/hot_keys.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/reaper.h"
#include "gui/toolkit/views/window_manager.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/services.h"
#include "strings/common.h"
#include "strings/screenshot.h"

namespace {

enum : NodeId { kDrives = 1, kCancelButton };

// F12 may come in the middle of anything, also of a dialog that waits for its answer. This puts
// aside what the screenshot's own dialogs use, and goes back to where the user was.
class Interruption {
 public:
  Interruption() {
    const CView* focused = CInputManager::Instance().GetFocusedView();
    if (!screen_ || !focused) return;
    GuiItemTreeWalk(*screen_, [&](GuiItemNode& node) {
      if (node.View() == focused) item_ = &node.item;
    });
  }
  ~Interruption() {
    GuiItemTreeShow(screen_, item_);
    CInputManager::Instance().ContinueModalLoop();
  }

 private:
  const Reaper::Hold hold_;
  GuiItemNode* const screen_ = GuiScreens().GuiCurrentScreen;
  GuiItem* item_ = nullptr;
  const ScopedValue<GuiItemNode*> box_{GuiSession().GuiMessageBoxRoot, nullptr};
  const GuiDialogSuspension no_dialog_;
  const ScopedValue<VolumeList> volumes_{UsbVolumeList, {}};
};

ListRecord DriveRows() {
  ListRecord rows;
  for (const auto& volume : UsbVolumeList.usb_volumes) rows.texts.push_back(volume.row);
  return rows;
}

void ScreenshotPickerClose() { GuiClosePopup(); }
void ScreenshotPickerEsc() { GuiClosePopup(); }

constexpr GuiItemTableRow kPicker[] = {
    theme::PopupRoot(),
    theme::Shade(),
    theme::Band(229, 350),
    {.type = Widget::kText,
     .box = {256, 243, 512},
     .style = theme::kTitle,
     .text = Str::kScreenshotSelectDrive},
    {.type = Widget::kSeparator, .box = {256, 276, 512, 10}, .style = theme::kSeparator},
    {.key = kDrives,
     .type = Widget::kOptionList,
     .box = {256, 294, 512, 216},
     .style = theme::kOptionList,
     .kind = ItemKind::kPopupList,
     .bind = DriveRows},
    theme::DialogButton(638, 534, Str::kCancel, {}, kCancelButton),
};

}  // namespace

// One screenshot while it is taken: the drive picker, and whether the user is being told that no
// drive is there. F12 in either of those is not taken as a second screenshot.
class Screenshot {
 public:
  Screenshot() : outer_(std::exchange(GuiSession().running_screenshot, this)) {}
  ~Screenshot() {
    ScreenshotPickerHide();
    GuiSession().running_screenshot = outer_;
  }
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;

  bool IsAsking() const { return telling_of_missing_drive || GuiIsCurrentScreen(picker_root); }
  void Take();

 private:
  void ScreenshotPickerBuild() {
    GuiScreenBuild(picker_root, kPicker);
    GuiConnectPopupRoot(picker_root, ScreenshotPickerEsc);
    GuiConnectButton(GuiItemFindById(picker_root, kCancelButton), ScreenshotPickerClose);
  }
  void ScreenshotPickerHide() { GuiItemTreeFree(picker_root); }

  Screenshot* const outer_;
  GuiItemNode* picker_root = nullptr;
  bool telling_of_missing_drive = false;
};

namespace {

// The screen's pixels are already in the file's byte order. Empty when memory is short.
Bytes EncodeBmp(const kit::Bitmap& screen) {
  const size_t row_size = screen.Width() * sizeof(kit::Pixel);
  const auto image_size = static_cast<uint32_t>(row_size * screen.Height());
  const BmpHeader header = {.file_size = static_cast<uint32_t>(sizeof header + image_size),
                            .width = static_cast<uint32_t>(screen.Width()),
                            .height = static_cast<uint32_t>(screen.Height()),
                            .bits_per_pixel = 32,
                            .image_size = image_size};
  Bytes file;
  if (!TryResize(file, header.file_size)) return file;
  std::memcpy(file.data(), &header, sizeof header);
  uint8_t* row = file.data() + sizeof header;
  for (int y = screen.Height(); y-- > 0; row += row_size) std::memcpy(row, screen.Row(y), row_size);
  return file;
}

EFI_STATUS ScreenshotWriteBmp(EFI_FILE_PROTOCOL& file, ByteView bmp) {
  if (bmp.empty()) return EFI_OUT_OF_RESOURCES;
  return UsbFileWriteAt(file, bmp) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

std::u16string FileNameForNow() {
  EFI_TIME now = {};
  LibRuntimeServices->GetTime(&now, nullptr);
  return LibFormat(u"%02d%02d%02d%02d%02d%02d.BMP", now.Year % 100, now.Month, now.Day, now.Hour,
                   now.Minute, now.Second);
}

void ScreenshotOnVolumeChosen(const VolumeList::UsbVolume& volume, ByteView bmp) {
  const std::u16string path = volume.path + FileNameForNow();
  FilePtr file = UsbFileOpen(UsbVolumeList, path, kFileModeCreate);
  if (!file) {
    GuiMessageBoxIds(Str::kScreenshotFailed, Str::kScreenshotCannotCreate);
  } else if (EFI_ERROR(ScreenshotWriteBmp(*file, bmp))) {
    UsbFileDelete(std::move(file));
    GuiMessageBoxIds(Str::kScreenshotFailed, Str::kScreenshotDriveFull);
  } else {
    file.reset();
    GuiMessageBoxText(Str::kScreenshotSaved,
                      LibFormat(u"%s %s", EngineText(Str::kScreenshotSavedIn), path));
  }
}

}  // namespace

void Screenshot::Take() {
  const Interruption interruption;
  UsbVolumeScan();
  if (UsbVolumeList.usb_volumes.empty()) {
    const ScopedValue telling(telling_of_missing_drive, true);
    GuiMessageBoxIds(Str::kScreenshotFailed, Str::kScreenshotNeedsDrive);
    return;
  }

  Bytes bmp;
  if (kit::Bitmap picture; CWindowManager::Instance().CopyScreenWithoutCursor(picture)) {
    bmp = EncodeBmp(picture);
  }
  ScreenshotPickerBuild();
  DialogResult picked;
  GuiDialogBindList(GuiItemFindById(picker_root, kDrives), picked);
  GuiRunDialog(picker_root, picked);
  ScreenshotPickerHide();
  if (picked.GuiDialogChosen) {
    ScreenshotOnVolumeChosen(UsbVolumeList.usb_volumes[picked.GuiDialogResultIndex], bmp);
  }
}

void HotKeyScreenshot() {
  // The text-mode browser shares the hot keys, and has no bitmap.
  if (!CWindowManager::Instance().GetScreenBitmap()) return;
  const SetupSession* session = GuiRunningSession();
  if (!session) return;
  if (session->running_screenshot && session->running_screenshot->IsAsking()) return;
  Screenshot screenshot;
  screenshot.Take();
}
