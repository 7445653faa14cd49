// The tool's screen: a table of its rows, with the texts and routines that tie them to the tool.

#include "update/zoflash/flash_tool_screen.h"

#include "engine/core/hii/hii_strings.h"
#include "gui/setup/dialogs/usb_volumes.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "platform/base/text.h"
#include "platform/vendor/firmware_identity.h"
#include "strings/common.h"
#include "strings/zo_flash.h"
#include "update/zoflash/flash_tool.h"
#include "update/zoflash/internet_page.h"

namespace {

std::u16string Text(StringId id) { return EngineText(id); }

// Texts and routines bound to the screen, which is there only while its tool runs.
template <typename Read>
auto FromTool(Read read) -> decltype(read(*FlashTool::Running())) {
  const FlashTool* tool = FlashTool::Running();
  return tool ? read(*tool) : decltype(read(*tool))();
}

std::u16string RunningModel(const GuiItem&) {
  return FromTool([](const FlashTool& tool) { return tool.RunningModelLine(); });
}
std::u16string RunningVersion(const GuiItem&) {
  return Text(Str::kZoFlashVersion) + u" " + Widen(ReadFirmwareIdentity().Version());
}
std::u16string RunningDate(const GuiItem&) {
  return Text(Str::kZoFlashDate) + Widen(ReadFirmwareIdentity().BuildDate());
}
std::u16string PathLine(const GuiItem&) {
  return FromTool([](const FlashTool& tool) { return tool.PathLine(); });
}
std::u16string ImageModel(const GuiItem&) {
  return FromTool([](const FlashTool& tool) { return tool.ImageModelLine(); });
}
std::u16string ImageVersion(const GuiItem&) {
  return FromTool([](const FlashTool& tool) { return tool.ImageVersionLine(); });
}
std::u16string ImageDate(const GuiItem&) {
  return FromTool([](const FlashTool& tool) { return tool.ImageDateLine(); });
}
std::u16string HelpLine(const GuiItem&) {
  const bool processing = FromTool([](const FlashTool& tool) { return tool.Processing(); });
  return processing ? std::u16string() : Text(Str::kZoFlashHelpLine);
}
std::u16string StatusLine(const GuiItem&) {
  const bool processing = FromTool([](const FlashTool& tool) { return tool.Processing(); });
  return processing ? Text(Str::kZoFlashProcessing) : std::u16string();
}
ItemValue GaugeValue(const GuiItem&) {
  return ItemValue::FromInteger(
      FromTool([](const FlashTool& tool) { return tool.GaugePercent(); }));
}
std::u16string InternetButtonText(const GuiItem&) { return Text(ZoFlashInternetButtonString()); }
ListRecord DriveRows() {
  ListRecord rows;
  for (const VolumeList::Volume& volume : UsbVolumeList.volumes) rows.texts.push_back(volume.row);
  return rows;
}
ListRecord FileRows() {
  return FromTool([](const FlashTool& tool) { return tool.FileRows(); });
}

void ZoFlashRootHandler() { ZoFlashLeave(); }

void ZoFlashExitButton() { ZoFlashLeave(); }

void InternetButton() {
  if (FlashTool* tool = FlashTool::Running()) tool->OnInternetButton();
}

void ZoFlashOnDriveChosen(GuiItem&, uint32_t row) {
  if (FlashTool* tool = FlashTool::Running()) tool->OnDriveChosen(row);
}

void ZoFlashOnFileChosen(GuiItem&, uint32_t row) {
  if (FlashTool* tool = FlashTool::Running()) tool->OnFileChosen(row);
}

// Esc on a list or a button of the screen leaves it, while the tool runs.
void ZoFlashOnCancel() {
  if (FlashTool::Running()) ZoFlashLeave();
}

constexpr ItemStyle kGroundSurface = theme::Surface(theme::kGround);
// The list that has the focus says so by its frame too, also while it is empty.
constexpr ItemStyle kDriveList = theme::kOptionList.With({.frame = {.focus = theme::kCyanOutline}});
constexpr ItemStyle kFileList = kDriveList.With({.font_size = theme::kSmallText});

constexpr int32_t kLeft = 40;
constexpr int32_t kRightColumn = 330;
constexpr int32_t kRightWidth = 654;

constexpr GuiItemTableRow kScreen[] = {
    {.key = kZoFlashRoot,
     .type = Widget::kPage,
     .box = theme::kFullScreen,
     .style = theme::kScreen,
     .kind = ItemKind::kWindow,
     .cancelled = ZoFlashRootHandler,
     .opaque = true},
    {.parent = kZoFlashRoot,
     .type = Widget::kPicture,
     .box = theme::kFullScreen,
     .style = kGroundSurface},
    {.key = kZoFlashBrandPicture,
     .parent = kZoFlashRoot,
     .type = Widget::kPicture,
     .box = {22, 12, 89, 35},
     .picture = Pic::kLogo},
    {.parent = kZoFlashRoot,
     .type = Widget::kText,
     .box = {130, 20, 600},
     .style = theme::kTitle,
     .text = Str::kZoFlashTitle},
    {.key = kZoFlashInternetButton,
     .parent = kZoFlashRoot,
     .type = Widget::kButton,
     .box = {814, 14, 170, 32},
     .style = theme::kButton,
     .kind = ItemKind::kCancellable,
     .bind = InternetButtonText,
     .handler = InternetButton,
     .cancelled = ZoFlashLeave},
    {.key = kZoFlashInternetSeparator,
     .parent = kZoFlashRoot,
     .type = Widget::kPicture,
     .box = {800, 14, 1, 32},
     .style = theme::kHairlineSurface},
    {.parent = kZoFlashRoot,
     .type = Widget::kPicture,
     .box = {0, 60, 1024, 1},
     .style = theme::kHairlineSurface},

    // The running firmware, and the folder.
    {.parent = kZoFlashRoot,
     .type = Widget::kText,
     .box = {kLeft, 80, 260},
     .style = theme::kHeading,
     .text = Str::kZoFlashFlash},
    {.key = kZoFlashRunningModel,
     .parent = kZoFlashRoot,
     .type = Widget::kText,
     .box = {kLeft, 110, 270},
     .style = theme::kBody,
     .bind = RunningModel},
    {.key = kZoFlashRunningVersion,
     .parent = kZoFlashRoot,
     .type = Widget::kText,
     .box = {kLeft, 134, 270},
     .style = theme::kBody,
     .bind = RunningVersion},
    {.key = kZoFlashRunningDate,
     .parent = kZoFlashRoot,
     .type = Widget::kText,
     .box = {kLeft, 158, 270},
     .style = theme::kBody,
     .bind = RunningDate},
    {.key = kZoFlashFilePath,
     .parent = kZoFlashRoot,
     .type = Widget::kText,
     .box = {kRightColumn, 110, kRightWidth},
     .style = theme::kBody,
     .bind = PathLine},

    // The volumes and the files.
    {.parent = kZoFlashRoot,
     .type = Widget::kText,
     .box = {kLeft, 200, 600},
     .style = theme::kHeading,
     .text = Str::kZoFlashStorageDevices},
    {.key = kZoFlashDriveHeading,
     .parent = kZoFlashRoot,
     .type = Widget::kText,
     .box = {kLeft, 232, 260},
     .style = theme::kCaption,
     .text = Str::kZoFlashDrive},
    {.key = kZoFlashFolderHeading,
     .parent = kZoFlashRoot,
     .type = Widget::kText,
     .box = {kRightColumn, 232, 300},
     .style = theme::kCaption,
     .text = Str::kZoFlashFolder},
    {.key = kZoFlashDriveList,
     .parent = kZoFlashRoot,
     .type = Widget::kOptionList,
     .box = {kLeft, 252, 270, 300},
     .style = kDriveList,
     .kind = ItemKind::kCancellable,
     .bind = DriveRows,
     .handler = ZoFlashOnDriveChosen,
     .cancelled = ZoFlashOnCancel},
    {.key = kZoFlashFileList,
     .parent = kZoFlashRoot,
     .type = Widget::kOptionList,
     .box = {kRightColumn, 252, kRightWidth, 300},
     .style = kFileList,
     .kind = ItemKind::kCancellable,
     .bind = FileRows,
     .handler = ZoFlashOnFileChosen,
     .cancelled = ZoFlashOnCancel},
    {.key = kZoFlashNoVolume,
     .parent = kZoFlashRoot,
     .type = Widget::kText,
     .box = {kLeft, 252, 944},
     .style = theme::kNote,
     .text = Str::kZoFlashNoDrive},

    // The chosen image, the help and the progress of a write.
    {.parent = kZoFlashRoot,
     .type = Widget::kPicture,
     .box = {0, 572, 1024, 1},
     .style = theme::kHairlineSurface},
    {.parent = kZoFlashRoot,
     .type = Widget::kText,
     .box = {kLeft, 586, 260},
     .style = theme::kHeading,
     .text = Str::kZoFlashFile},
    {.key = kZoFlashImageModel,
     .parent = kZoFlashRoot,
     .type = Widget::kText,
     .box = {kLeft, 614, 270},
     .style = theme::kBody,
     .bind = ImageModel},
    {.key = kZoFlashImageVersion,
     .parent = kZoFlashRoot,
     .type = Widget::kText,
     .box = {kLeft, 638, 270},
     .style = theme::kBody,
     .bind = ImageVersion},
    {.key = kZoFlashImageDate,
     .parent = kZoFlashRoot,
     .type = Widget::kText,
     .box = {kLeft, 662, 270},
     .style = theme::kBody,
     .bind = ImageDate},
    {.parent = kZoFlashRoot,
     .type = Widget::kText,
     .box = {kRightColumn, 586, 300},
     .style = theme::kHeading,
     .text = Str::kZoFlashHelp},
    {.key = kZoFlashHelpPanel,
     .parent = kZoFlashRoot,
     .type = Widget::kText,
     .box = {kRightColumn, 614, kRightWidth},
     .style = theme::kNote,
     .bind = HelpLine},
    {.key = kZoFlashStatusLine,
     .parent = kZoFlashRoot,
     .type = Widget::kText,
     .box = {kRightColumn, 614, kRightWidth},
     .style = theme::kBody,
     .bind = StatusLine},
    {.key = kZoFlashGauge,
     .parent = kZoFlashRoot,
     .type = Widget::kProgressBar,
     .box = {kRightColumn, 644, kRightWidth, 16},
     .style = theme::kProgressBar,
     .bind = GaugeValue},
    // Esc on it leaves too.
    {.key = kZoFlashExitButton,
     .parent = kZoFlashRoot,
     .type = Widget::kButton,
     .box = {854, 712, theme::kButtonWidth, theme::kButtonHeight},
     .style = theme::kButton,
     .text = Str::kZoFlashExit,
     .kind = ItemKind::kCancellable,
     .handler = ZoFlashExitButton,
     .cancelled = ZoFlashExitButton},
};

}  // namespace

void FlashTool::BuildScreen() {
  std::vector<NodeId> removed;
  if (ZoFlashHidePicture) removed.push_back(kZoFlashBrandPicture);
  if (!ZoFlashInternetOffered)
    removed.insert(removed.end(), {kZoFlashInternetButton, kZoFlashInternetSeparator});
  if (ZoFlashListShown) {
    removed.push_back(kZoFlashNoVolume);
  } else {
    removed.insert(removed.end(), {kZoFlashDriveHeading, kZoFlashFolderHeading, kZoFlashDriveList,
                                   kZoFlashFileList});
  }
  std::vector<GuiItemTableRow> rows(std::begin(kScreen), std::end(kScreen));
  for (const NodeId key : removed) {
    std::erase_if(rows, [key](const GuiItemTableRow& row) { return row.key == key; });
  }
  GuiScreenBuild(root_, rows);
}

std::u16string FlashTool::RunningModelLine() const {
  return Text(Str::kZoFlashModel) + u" " + running_model_;
}
std::u16string FlashTool::ImageModelLine() const { return Text(Str::kZoFlashModel) + image_model_; }
std::u16string FlashTool::ImageVersionLine() const {
  return Text(Str::kZoFlashVersion) + image_version_;
}
std::u16string FlashTool::ImageDateLine() const { return Text(Str::kZoFlashDate) + image_date_; }

uint64_t FlashTool::GaugePercent() const {
  constexpr uint64_t kFull = 100;
  return gauge_total_ ? uint64_t{gauge_done_} * kFull / gauge_total_ : 0;
}

// The file list, unless it is empty: then the drive list, where the user has to go on.
NodeId FlashTool::ListToFocus() const {
  if (!ZoFlashListShown) return kZoFlashExitButton;
  return browser_.Rows().texts.empty() ? kZoFlashDriveList : kZoFlashFileList;
}

void FlashTool::ZoFlashShowProgressGauge(bool shown) {
  if (GuiItemNode* gauge = Node(kZoFlashGauge)) {
    GuiItemSetState(gauge, shown ? ItemState::kNormal : ItemState::kHidden);
  }
}

void FlashTool::RefreshInternetButton() {
  GuiItemTreeInvalidate(Node(kZoFlashInternetButton));
  GuiItemTreeApplyPending(Node(kZoFlashInternetButton));
}
