// The ZO Flash tool: its screen lists the volumes and the capsule files of a folder, and a chosen
// file is checked, described and, once confirmed, written into the flash.

#include "gui/setup/flash_tool.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/firmware.h"
#include "engine/core/lib/print.h"
#include "gui/setup/board/pending_capsule.h"
#include "gui/setup/dialogs/folder_browser.h"
#include "gui/setup/dialogs/message_box.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/input/input_manager.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/hob.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"
#include "platform/vendor/firmware_identity.h"
#include "platform/vendor/image_signature.h"
#include "platform/vendor/post_variables.h"
#include "platform/vendor/setup_service.h"
#include "strings/common.h"
#include "strings/zo_flash.h"
#include "update/zoflash/flash_tool_screen.h"
#include "update/zoflash/flash_write.h"
#include "update/zoflash/image_check.h"
#include "update/zoflash/internet_page.h"
#include "update/zoflash/method_popup.h"

namespace {

constexpr char16_t kFirstFolder[] = u"fs0:\\";
constexpr size_t kLongestInformation = 100;
// Bytes of `Setup`: the firmware holds the TPM, and the copy being edited says it is not in use.
constexpr size_t kFirmwareTpmOffset = 13;
constexpr size_t kEditedTpmOffset = 18;
constexpr uint8_t kFirmwareTpm = 1;

enum : NodeId {
  kRoot = 1,
  kBrandPicture,
  kRunningModel,
  kRunningVersion,
  kRunningDate,
  kFilePath,
  kDriveHeading,
  kFolderHeading,
  kDriveList,
  kFileList,
  kNoVolume,
  kImageModel,
  kImageVersion,
  kImageDate,
  kHelpPanel,
  kStatusLine,
  kGauge,
  kExitButton,
  kInternetButton,
  kInternetSeparator,
};

struct Tool {
  GuiItemNode* root = nullptr;
  FolderBrowser browser{u".cap", u".CAP"};
  bool lists_shown = false;
  bool hide_picture = false;
  bool internet_offered = false;
  GuiItemNode* saved_screen = nullptr;
  GuiItem* saved_item = nullptr;
  // The identity of the image that was checked last, and of the running firmware.
  std::u16string running_model;
  std::u16string image_model;
  std::u16string image_version;
  std::u16string image_date;
  std::u16string path_line;
  bool processing = false;
  uint32_t gauge_done = 0;
  uint32_t gauge_total = 1;
  bool writing = false;
};

Tool tool;

EFI_BOOT_MODE BootMode() {
  const EFI_HOB_HANDOFF_INFO_TABLE* hand_off = GetHobList();
  return hand_off ? hand_off->BootMode : BOOT_WITH_FULL_CONFIGURATION;
}

bool BootedForTheTool() {
  const EFI_BOOT_MODE mode = BootMode();
  return mode == BOOT_ON_FLASH_UPDATE || mode == BOOT_IN_RECOVERY_MODE;
}

[[noreturn]] void ResetNow() {
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  for (;;) {
  }
}

std::u16string Text(StringId id) { return EngineText(id); }

// Texts bound to the screen.
std::u16string RunningModel(const GuiItem&) {
  return Text(Str::kZoFlashModel) + u" " + tool.running_model;
}
std::u16string RunningVersion(const GuiItem&) {
  return Text(Str::kZoFlashVersion) + u" " + Widen(ReadFirmwareIdentity().Version());
}
std::u16string RunningDate(const GuiItem&) {
  return Text(Str::kZoFlashDate) + Widen(ReadFirmwareIdentity().BuildDate());
}
std::u16string PathLine(const GuiItem&) { return tool.path_line; }
std::u16string ImageModel(const GuiItem&) { return Text(Str::kZoFlashModel) + tool.image_model; }
std::u16string ImageVersion(const GuiItem&) {
  return Text(Str::kZoFlashVersion) + tool.image_version;
}
std::u16string ImageDate(const GuiItem&) { return Text(Str::kZoFlashDate) + tool.image_date; }
std::u16string HelpLine(const GuiItem&) {
  return tool.processing ? std::u16string() : Text(Str::kZoFlashHelpLine);
}
std::u16string StatusLine(const GuiItem&) {
  return tool.processing ? Text(Str::kZoFlashProcessing) : std::u16string();
}
ItemValue GaugeValue(const GuiItem&) {
  constexpr uint64_t kFull = 100;
  return ItemValue::FromInteger(tool.gauge_total ? tool.gauge_done * kFull / tool.gauge_total : 0);
}

std::u16string InternetButtonText(const GuiItem&) { return Text(ZoFlashInternetButtonString()); }

void ZoFlashLeave();

void InternetButton(GuiItem&, const ItemAction& action) {
  if (action.Is(ItemEvent::kCancelled)) return ZoFlashLeave();
  if (!tool.writing) ZoFlashEnterInternetPage();
}

ListRecord DriveRows() {
  ListRecord rows;
  for (const VolumeList::Volume& volume : UsbVolumeList.volumes) rows.texts.push_back(volume.row);
  return rows;
}
ListRecord FileRows() { return tool.browser.Rows(); }

void ShowPathOfFolder() { tool.path_line = Text(Str::kZoFlashFilePath) + tool.browser.Folder(); }

GuiItemNode* Node(NodeId id) { return GuiItemFindById(tool.root, id); }

void ShowTool(NodeId focus = 0) {
  GuiItemNode* focused = focus ? Node(focus) : nullptr;
  GuiShowAsMainScreen(tool.root, focused ? &focused->item : nullptr);
}

void Refresh() { GuiItemTreeRefresh(tool.root); }

// The file list, unless it is empty: then the drive list, where the user has to go on.
NodeId ListToFocus() {
  if (!tool.lists_shown) return kExitButton;
  return tool.browser.Rows().texts.empty() ? kDriveList : kFileList;
}

void ZoFlashShowProgressGauge(bool shown) {
  if (GuiItemNode* gauge = Node(kGauge)) {
    GuiItemSetState(gauge, shown ? ItemState::kNormal : ItemState::kHidden);
  }
}

void ZoFlashRefreshFileList() {
  ShowPathOfFolder();
  Refresh();
  ZoFlashShowProgressGauge(false);
  ShowTool(ListToFocus());
}

void ZoFlashLeave() {
  if (tool.writing) return;
  if (GuiMessageBoxIds(Str::kZoFlashBoxTitle, Str::kZoFlashLeaveQuestion, MessageBoxType::kYesNo) !=
      BoxAnswer::kFirstButton) {
    return GuiShowCurrentScreen();
  }
  // After a boot for the tool there is nothing else to go back to.
  if (BootedForTheTool() || !tool.saved_screen) ResetNow();
  GuiShowAsMainScreen(tool.saved_screen, tool.saved_item);
  ZoFlashMethodForget();
}

void ZoFlashRootHandler(GuiItem&, const ItemAction& action) {
  if (action.Is(ItemEvent::kCancelled)) ZoFlashLeave();
}

void ZoFlashExitButton() { ZoFlashLeave(); }

void ZoFlashOnDriveChosen(GuiItem&, const ItemAction& action) {
  if (tool.writing) return;
  if (action.Is(ItemEvent::kCancelled)) return ZoFlashLeave();
  tool.browser.Open(LibFormat(u"fs%d:\\", action.Number()));
  ZoFlashRefreshFileList();
}

void ZoFlashShowImageInfo(const FlashUpdateRecord& record) {
  tool.image_model = Widen(ZoFlashRecordText(record.model));
  tool.image_version =
      Widen(ZoFlashRecordText(record.version_major) + ZoFlashRecordText(record.version_minor));
  tool.image_date = Widen(ZoFlashRecordText(record.build_date));
  Refresh();
}

// The firmware holds the TPM's keys, and the disk encryption may depend on them.
bool NeedsEncryptionNotice() {
  auto* service = LocateProtocol<SetupServiceProtocol>();
  const std::optional<Bytes> stored = ReadVariable(SetupVariable::kName, SetupVariable::kGuid);
  if (!service || !stored || stored->size() <= kFirmwareTpmOffset) return false;
  void* cached = nullptr;
  size_t size = 0;
  if (EFI_ERROR(service->GetCachedVariable(SetupVariable::kName, &SetupVariable::kGuid, &cached,
                                           &size)) ||
      !cached || size <= kEditedTpmOffset) {
    return false;
  }
  return static_cast<const uint8_t*>(cached)[kEditedTpmOffset] == 0 &&
         (*stored)[kFirmwareTpmOffset] == kFirmwareTpm;
}

bool Asked(StringId title, StringId text) {
  return GuiMessageBoxIds(title, text, MessageBoxType::kYesNo) == BoxAnswer::kFirstButton;
}

// A downloaded image says so first.
std::u16string InformationText(const FlashUpdateRecord& record, bool downloaded) {
  std::u16string text =
      LibFormat(u"%s\n  Model: %a\n  Ver. %a%a\n  Date: %a", Text(Str::kZoFlashBiosInformation),
                ZoFlashRecordText(record.model), ZoFlashRecordText(record.version_major),
                ZoFlashRecordText(record.version_minor), ZoFlashRecordText(record.build_date));
  if (downloaded) text = Text(Str::kZoFlashDownloadSucceeded) + u"\n" + text;
  if (text.size() > kLongestInformation) text.resize(kLongestInformation);
  return text;
}

// Checks an image and, once the user confirms, writes it. Returns only when nothing was written.
void CheckAndWrite(ByteView image, bool downloaded = false) {
  if (EFI_ERROR(ZoFlashLoadImageFlasher(image))) {
    GuiMessageBoxIds(Str::kZoFlashBoxTitle, Str::kZoFlashNotUefiBios);
    return;
  }
  // The flasher checks what the signature covers.
  // The flasher loads only from a signed image, whose content is there.
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
  const ByteView content = *ImageSignedContent(image);
  auto* protocol = LocateProtocol<FlashUpdateProtocol>();
  if (!protocol || EFI_ERROR(ZoFlashValidateImage(content, *protocol))) {
    GuiMessageBoxIds(Str::kZoFlashBoxTitle, Str::kZoFlashNotProperBios);
    return;
  }
  ZoFlashShowImageInfo(*protocol->record);
  if (GuiMessageBoxText(Str::kZoFlashReallyUpdate, InformationText(*protocol->record, downloaded),
                        MessageBoxType::kYesNo) != BoxAnswer::kFirstButton) {
    return;
  }

  ShowTool();
  GuiRedraw();
  tool.path_line = LibFormat(u"%s%s%a-VORN-%a%a.CAP", Text(Str::kZoFlashFilePath),
                             downloaded ? std::u16string() : tool.browser.Folder(),
                             ZoFlashRecordText(protocol->record->model),
                             ZoFlashRecordText(protocol->record->version_major),
                             ZoFlashRecordText(protocol->record->version_minor));
  Refresh();

  std::u16string message;
  EFI_STATUS written;
  {
    const ScopedValue writing(tool.writing, true);
    written = ZoFlashWriteImage(content, message);
  }
  if (!EFI_ERROR(written)) ZoFlashFinishUpdate();
  tool.processing = false;
  GuiMessageBoxText(Str::kZoFlashUpdateFailedTitle, message);
  GuiRedraw();
}

void ZoFlashOnFileChosen(GuiItem&, const ItemAction& action) {
  if (tool.writing) return;
  if (action.Is(ItemEvent::kCancelled)) return ZoFlashLeave();
  if (UsbVolumeList.volumes.empty()) UsbVolumeScan();
  tool.browser.Refresh();
  const std::optional<std::u16string> path = tool.browser.Choose(action.Number());
  if (!path) return ZoFlashRefreshFileList();

  const ScopeExit back([] {
    ShowPathOfFolder();
    Refresh();
    ZoFlashShowProgressGauge(false);
    ShowTool(ListToFocus());
  });
  if (NeedsEncryptionNotice() && !Asked(Str::kZoFlashImportantNotice, Str::kZoFlashBitlockerNotice))
    return;
  if (!Asked(Str::kZoFlashBoxTitle, Str::kZoFlashReadThisFile)) return;

  // A file that cannot be opened could not be read either, and the user is told so.
  FilePtr file = UsbFileOpen(UsbVolumeList, *path, EFI_FILE_MODE_READ);
  const std::optional<Bytes> image = file ? UsbFileReadAll(*file) : std::nullopt;
  file.reset();
  if (!image) {
    GuiMessageBoxIds(Str::kZoFlashBoxTitle, Str::kZoFlashReadingFailed);
    return;
  }
  CheckAndWrite(*image);
}

constexpr LayoutProperty kGroundSurface[] = {{Prop::kBackground, theme::kGround}};
// The list that has the focus says so by its frame too, also while it is empty.
constexpr LayoutProperty kFocusFrame = {Prop::kFocusFrameColor, theme::kCyanOutline};
constexpr LayoutProperty kListText = {Prop::kFontSize, theme::kSmallText};

constexpr int32_t kLeft = 40;
constexpr int32_t kRightColumn = 330;
constexpr int32_t kRightWidth = 654;

constexpr GuiItemTableRow kScreen[] = {
    {.key = kRoot,
     .type = Widget::kPage,
     .box = theme::kFullScreen,
     .style = theme::kScreen,
     .kind = ItemKind::kWindow,
     .handler = ZoFlashRootHandler,
     .opaque = true},
    {.parent = kRoot, .type = Widget::kPicture, .box = theme::kFullScreen, .style = kGroundSurface},
    {.key = kBrandPicture,
     .parent = kRoot,
     .type = Widget::kPicture,
     .box = {22, 12, 89, 35},
     .picture = Pic::kLogo},
    {.parent = kRoot,
     .type = Widget::kText,
     .box = {130, 20, 600},
     .style = theme::kTitle,
     .text = Str::kZoFlashTitle},
    {.key = kInternetButton,
     .parent = kRoot,
     .type = Widget::kButton,
     .box = {814, 14, 170, 32},
     .style = theme::kButton,
     .kind = ItemKind::kCancellable,
     .bind = InternetButtonText,
     .handler = InternetButton},
    {.key = kInternetSeparator,
     .parent = kRoot,
     .type = Widget::kPicture,
     .box = {800, 14, 1, 32},
     .style = theme::kHairlineSurface},
    {.parent = kRoot,
     .type = Widget::kPicture,
     .box = {0, 60, 1024, 1},
     .style = theme::kHairlineSurface},

    // The running firmware, and the folder.
    {.parent = kRoot,
     .type = Widget::kText,
     .box = {kLeft, 80, 260},
     .style = theme::kHeading,
     .text = Str::kZoFlashFlash},
    {.key = kRunningModel,
     .parent = kRoot,
     .type = Widget::kText,
     .box = {kLeft, 110, 270},
     .style = theme::kBody,
     .bind = RunningModel},
    {.key = kRunningVersion,
     .parent = kRoot,
     .type = Widget::kText,
     .box = {kLeft, 134, 270},
     .style = theme::kBody,
     .bind = RunningVersion},
    {.key = kRunningDate,
     .parent = kRoot,
     .type = Widget::kText,
     .box = {kLeft, 158, 270},
     .style = theme::kBody,
     .bind = RunningDate},
    {.key = kFilePath,
     .parent = kRoot,
     .type = Widget::kText,
     .box = {kRightColumn, 110, kRightWidth},
     .style = theme::kBody,
     .bind = PathLine},

    // The volumes and the files.
    {.parent = kRoot,
     .type = Widget::kText,
     .box = {kLeft, 200, 600},
     .style = theme::kHeading,
     .text = Str::kZoFlashStorageDevices},
    {.key = kDriveHeading,
     .parent = kRoot,
     .type = Widget::kText,
     .box = {kLeft, 232, 260},
     .style = theme::kCaption,
     .text = Str::kZoFlashDrive},
    {.key = kFolderHeading,
     .parent = kRoot,
     .type = Widget::kText,
     .box = {kRightColumn, 232, 300},
     .style = theme::kCaption,
     .text = Str::kZoFlashFolder},
    {.key = kDriveList,
     .parent = kRoot,
     .type = Widget::kOptionList,
     .box = {kLeft, 252, 270, 300},
     .style = theme::kOptionList,
     .kind = ItemKind::kCancellable,
     .bind = DriveRows,
     .handler = ZoFlashOnDriveChosen,
     .extra = {kFocusFrame}},
    {.key = kFileList,
     .parent = kRoot,
     .type = Widget::kOptionList,
     .box = {kRightColumn, 252, kRightWidth, 300},
     .style = theme::kOptionList,
     .kind = ItemKind::kCancellable,
     .bind = FileRows,
     .handler = ZoFlashOnFileChosen,
     .extra = {kListText, kFocusFrame}},
    {.key = kNoVolume,
     .parent = kRoot,
     .type = Widget::kText,
     .box = {kLeft, 252, 944},
     .style = theme::kNote,
     .text = Str::kZoFlashNoDrive},

    // The chosen image, the help and the progress of a write.
    {.parent = kRoot,
     .type = Widget::kPicture,
     .box = {0, 572, 1024, 1},
     .style = theme::kHairlineSurface},
    {.parent = kRoot,
     .type = Widget::kText,
     .box = {kLeft, 586, 260},
     .style = theme::kHeading,
     .text = Str::kZoFlashFile},
    {.key = kImageModel,
     .parent = kRoot,
     .type = Widget::kText,
     .box = {kLeft, 614, 270},
     .style = theme::kBody,
     .bind = ImageModel},
    {.key = kImageVersion,
     .parent = kRoot,
     .type = Widget::kText,
     .box = {kLeft, 638, 270},
     .style = theme::kBody,
     .bind = ImageVersion},
    {.key = kImageDate,
     .parent = kRoot,
     .type = Widget::kText,
     .box = {kLeft, 662, 270},
     .style = theme::kBody,
     .bind = ImageDate},
    {.parent = kRoot,
     .type = Widget::kText,
     .box = {kRightColumn, 586, 300},
     .style = theme::kHeading,
     .text = Str::kZoFlashHelp},
    {.key = kHelpPanel,
     .parent = kRoot,
     .type = Widget::kText,
     .box = {kRightColumn, 614, kRightWidth},
     .style = theme::kNote,
     .bind = HelpLine},
    {.key = kStatusLine,
     .parent = kRoot,
     .type = Widget::kText,
     .box = {kRightColumn, 614, kRightWidth},
     .style = theme::kBody,
     .bind = StatusLine},
    {.key = kGauge,
     .parent = kRoot,
     .type = Widget::kProgressBar,
     .box = {kRightColumn, 644, kRightWidth, 16},
     .style = theme::kProgressBar,
     .bind = GaugeValue},
    // Esc on it leaves too.
    {.key = kExitButton,
     .parent = kRoot,
     .type = Widget::kButton,
     .box = {854, 712, theme::kButtonWidth, theme::kButtonHeight},
     .style = theme::kButton,
     .text = Str::kZoFlashExit,
     .kind = ItemKind::kCancellable,
     .handler = ZoFlashExitButton},
};

void BuildScreen() {
  std::vector<NodeId> removed;
  if (tool.hide_picture) removed.push_back(kBrandPicture);
  if (!tool.internet_offered) removed.insert(removed.end(), {kInternetButton, kInternetSeparator});
  if (tool.lists_shown) {
    removed.push_back(kNoVolume);
  } else {
    removed.insert(removed.end(), {kDriveHeading, kFolderHeading, kDriveList, kFileList});
  }
  std::vector<GuiItemTableRow> rows(std::begin(kScreen), std::end(kScreen));
  for (const NodeId key : removed) {
    std::erase_if(rows, [key](const GuiItemTableRow& row) { return row.key == key; });
  }
  GuiScreenBuild(tool.root, rows);
}

std::u16string RunningModelText() {
  const auto* protocol = LocateProtocol<FlashUpdateProtocol>();
  return protocol && protocol->record ? Widen(ZoFlashRecordText(protocol->record->model))
                                      : std::u16string();
}

// A flash update that the platform began before the reset: its capsule is in a hand-off block.
void ZoFlashUpdateOnFlashBoot() {
  if (BootMode() != BOOT_ON_FLASH_UPDATE) return;
  const std::optional<ByteView> capsule = ZoFlashFindCapsuleHob();
  FlashUpdateProtocol* protocol = nullptr;
  const bool ready = capsule && !capsule->empty() &&
                     !EFI_ERROR(ZoFlashLoadImageFlasher(*capsule)) &&
                     (protocol = LocateProtocol<FlashUpdateProtocol>()) &&
                     // Likewise: the flasher was loaded from this signed capsule.
                     // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
                     !EFI_ERROR(ZoFlashValidateImage(*ImageSignedContent(*capsule), *protocol));
  if (ready) {
    ZoFlashShowImageInfo(*protocol->record);
    std::u16string message;
    EFI_STATUS written;
    {
      const ScopedValue writing(tool.writing, true);
      // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
      written = ZoFlashWriteImage(*ImageSignedContent(*capsule), message);
    }
    if (!EFI_ERROR(written)) ZoFlashFinishUpdate();
    tool.processing = false;
  }
  ZoFlashShowProgressGauge(false);
  Refresh();
  GuiMessageBox(u"", Text(Str::kZoFlashUpdateFailed));
  ShowTool(ListToFocus());
}

}  // namespace

void ZoFlashShowProcessing() {
  tool.processing = true;
  tool.gauge_done = 0;
  tool.gauge_total = 1;
  Refresh();
  ZoFlashShowProgressGauge(true);
  GuiRedraw();
}

void ZoFlashShowProgress(uint32_t done, uint32_t total) {
  // What was typed meanwhile is dropped, so that the pass that draws the gauge acts on nothing.
  gST->ConIn->Reset(gST->ConIn, false);
  tool.gauge_done = done;
  tool.gauge_total = total;
  GuiItemTreeInvalidate(Node(kGauge));
  GuiItemTreeApplyPending(Node(kGauge));
  GuiRedraw();
}

void ZoFlashShowToolScreen() { ShowTool(ListToFocus()); }

void ZoFlashRefreshInternetButton() {
  GuiItemTreeInvalidate(Node(kInternetButton));
  GuiItemTreeApplyPending(Node(kInternetButton));
}

void ZoFlashCheckAndWriteDownload(ByteView image) { CheckAndWrite(image, true); }

EFI_STATUS ZoFlashStart() {
  tool.lists_shown = !EFI_ERROR(UsbVolumeScan()) && !UsbVolumeList.volumes.empty();
  if (!tool.lists_shown) UsbVolumeListFree();

  const auto control = ReadVariableAs<SiBoardItemControlVariable>(
      SiBoardItemControlVariable::kName, SiBoardItemControlVariable::kGuid);
  tool.hide_picture = control && control->hide_brand_picture != 0;
  tool.internet_offered = control && control->internet_update != 0;

  tool.browser.Open(kFirstFolder);
  ShowPathOfFolder();
  tool.running_model = RunningModelText();
  tool.image_model.clear();
  tool.image_version.clear();
  tool.image_date.clear();
  tool.processing = false;
  BuildScreen();

  tool.saved_screen = GuiMainScreen;
  tool.saved_item = GuiMainScreenItem;
  ShowTool(ListToFocus());
  ZoFlashShowProgressGauge(false);

  ZoFlashUpdateOnFlashBoot();
  if (tool.internet_offered && !BootedForTheTool()) ZoFlashMethodPopupOpen();

  // Whatever attributes the request was written with, the answer has these.
  constexpr uint8_t kNotRequested = 0;
  (void)DeleteVariable(EnterZoUpdateVariable::kName, EnterZoUpdateVariable::kGuid);
  return WriteVariable(EnterZoUpdateVariable::kName, EnterZoUpdateVariable::kGuid,
                       EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS,
                       AsBytes(kNotRequested));
}
