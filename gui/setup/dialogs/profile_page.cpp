// The user-profile page: the settings saved as a .CMO file on a USB drive, loaded back from one,
// or written out as text. The board's routine makes and checks the file's contents; this page only
// stores and reads the bytes.

#include "gui/setup/dialogs/profile_page.h"

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/print.h"
#include "engine/front_end.h"
#include "gui/setup/board/settings_text.h"
#include "gui/setup/board/system_info.h"
#include "gui/setup/dialogs/folder_browser.h"
#include "gui/setup/dialogs/message_box.h"
#include "gui/setup/dialogs/profile_files.h"
#include "gui/setup/dialogs/text_input.h"
#include "gui/setup/dialogs/usb_volumes.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/input/input_manager.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/services.h"
#include "platform/vendor/firmware_identity.h"
#include "strings/user_profile.h"

namespace {

constexpr size_t kLongestName = 20;
constexpr size_t kLongestShownPath = 100;

enum ProfileNode : NodeId {
  kFilePathLabel = 702474,
  kDriveList = 702477,
  kFileList = 702478,
};

struct PageState {
  UserProfileCallback callback = nullptr;
  FolderBrowser browser{u".cmo", u".CMO"};
};
PageState page;

std::u16string FilePathLine(const GuiItem&) {
  return EngineText(Str::kProfileFilePath) + page.browser.Folder();
}
std::u16string ModelLine(const GuiItem&) {
  return LibFormat(u"%s%a", EngineText(Str::kProfileModel), kBoardModelName);
}
std::u16string VersionLine(const GuiItem&) {
  return LibFormat(u"%s%a", EngineText(Str::kProfileVersion), BoardFirmwareVersion().c_str());
}
std::u16string DateLine(const GuiItem&) {
  return LibFormat(u"%s%a", EngineText(Str::kProfileDate),
                   std::string(ReadFirmwareIdentity().BuildDate()).c_str());
}

ListRecord DriveRows() {
  ListRecord rows;
  for (const auto& volume : UsbVolumeList.usb_volumes) rows.texts.push_back(volume.path);
  return rows;
}
ListRecord FileRows() { return page.browser.Rows(); }

void ProfileOnDriveChosen(GuiItem&, const ItemAction& action);
void ProfileOnFileChosen(GuiItem&, const ItemAction& action);
void ProfileSaveHandler(GuiItem&, const ItemAction& action);
void ProfileSaveButton();
void ProfileSaveTextButton();
void ProfileLeave();

constexpr GuiItemTableRow Text(Box box, StringId text, LayoutProperties style = theme::kBody,
                               TextSource bind = nullptr, NodeId key = 0) {
  // Built whole: clang does not assign a variant member in a constant expression.
  if (bind) return {.key = key, .type = Widget::kText, .box = box, .style = style, .bind = bind};
  return {.key = key, .type = Widget::kText, .box = box, .style = style, .text = text};
}

// The band lies between the top bar's accent line and the bottom bar, so that it cuts through
// neither. The two save buttons do what F2 and Ctrl+F2 do, for a user with only a mouse.
constexpr GuiItemTableRow kPage[] = {
    theme::PopupRoot(ItemKind::kWindow, ProfileSaveHandler),
    theme::Shade(),
    theme::PageBand(),
    Text({40, 88, 944}, Str::kProfileTitle, theme::kTitle),
    Text({40, 120, 944}, Str::kProfileIntro),
    Text({40, 152, 300}, Str::kProfileFlash, theme::kTitle),
    Text({40, 180, 600}, 0, theme::kBody, ModelLine),
    Text({40, 200, 600}, 0, theme::kBody, VersionLine),
    Text({40, 220, 600}, 0, theme::kBody, DateLine),
    Text({40, 252, 944}, 0, theme::kBody, FilePathLine, kFilePathLabel),
    Text({40, 280, 230}, Str::kProfileDrive, theme::kTitle),
    Text({290, 280, 694}, Str::kProfileFolder, theme::kTitle),
    {.key = kDriveList,
     .type = Widget::kOptionList,
     .box = {40, 308, 230, 240},
     .style = theme::kOptionList,
     .kind = ItemKind::kCancellable,
     .bind = DriveRows,
     .handler = ProfileOnDriveChosen},
    {.key = kFileList,
     .type = Widget::kOptionList,
     .box = {290, 308, 694, 240},
     .style = theme::kOptionList,
     .kind = ItemKind::kCancellable,
     .bind = FileRows,
     .handler = ProfileOnFileChosen},
    Text({40, 556, 944}, Str::kProfileHelpTitle, theme::kTitle),
    Text({40, 580, 800}, Str::kProfileKeys, theme::kNote),
    theme::DialogButton(580, 652, Str::kProfileSaveButton, ProfileSaveButton),
    theme::DialogButton(720, 652, Str::kProfileSaveTextButton, ProfileSaveTextButton),
    theme::DialogButton(860, 652, Str::kProfileExit, ProfileLeave),
};

// After a dialog, the page is in front again and its loop goes on.
void ShowPage(NodeId focus = kFileList) {
  GuiItemNode* node = GuiItemFindById(ProfilePageRoot, focus);
  GuiShowAsMainScreen(ProfilePageRoot, node ? &node->item : nullptr);
  CInputManager::Instance().ContinueModalLoop();
}

void ProfileRefreshFileList() {
  if (!ProfilePageRoot) return;
  for (const NodeId id : {kFilePathLabel, kFileList}) {
    if (GuiItemNode* node = GuiItemFindById(ProfilePageRoot, id)) GuiItemTreeRefresh(node);
  }
  ShowPage();
}

void Tell(StringId text) {
  GuiMessageBoxIds(Str::kProfileTitle, text);
  ShowPage();
}

StringId LoadResultText(int64_t result) {
  switch (result) {
    case kUserProfileLoaded:
      return Str::kProfileLoaded;
    case kUserProfileDamaged:
      return Str::kProfileDamaged;
    case kUserProfileOtherPlatform:
      return Str::kProfileOtherPlatform;
    case kUserProfileOtherCpuFamily:
      return Str::kProfileOtherCpuFamily;
    case kUserProfileOtherControlVersion:
      return Str::kProfileOtherControlVersion;
    default:
      return Str::kProfileUnknownError;
  }
}

void LoadProfile(const std::u16string& path) {
  const BoxAnswer answer =
      GuiMessageBoxIds(Str::kProfileTitle, Str::kProfileLoadQuestion, MessageBoxType::kYesNo);
  if (answer != BoxAnswer::kFirstButton) return ShowPage();
  FilePtr file = UsbFileOpen(UsbVolumeList, path, EFI_FILE_MODE_READ);
  std::optional<Bytes> contents = file ? UsbFileReadAll(*file) : std::nullopt;
  file.reset();
  if (!contents) return Tell(Str::kProfileReadFailed);
  uint64_t size = contents->size();
  void* bytes = contents->data();
  const int64_t result = page.callback(kUserProfileLoad, &size, &bytes);
  if (result == kUserProfileLoaded) GuiInvalidateAllScreens();
  Tell(LoadResultText(result));
}

// Esc in either list leaves the page.
void ProfileOnDriveChosen(GuiItem&, const ItemAction& action) {
  if (action.Is(ItemEvent::kCancelled)) return ProfileLeave();
  if (!action.argument) return;
  const size_t index = action.Number();
  if (index >= UsbVolumeList.usb_volumes.size()) return;
  page.browser.Open(UsbVolumeList.usb_volumes[index].path.substr(0, kLongestShownPath));
  ProfileRefreshFileList();
}

void ProfileOnFileChosen(GuiItem&, const ItemAction& action) {
  if (action.Is(ItemEvent::kCancelled)) return ProfileLeave();
  if (!action.argument) return;
  if (const std::optional<std::u16string> path = page.browser.Choose(action.Number())) {
    return LoadProfile(*path);
  }
  ProfileRefreshFileList();
}

// A name is offered that is new each minute; the user may type another.
std::u16string SuggestedName() {
  EFI_TIME now = {};
  gRT->GetTime(&now, nullptr);
  return LibFormat(u"%02d%02d%02d%02d%02d", now.Year % 100, now.Month, now.Day, now.Hour,
                   now.Minute);
}

std::optional<std::u16string> AskForName(StringId prompt) {
  const std::u16string name =
      GuiTextInputPopup(kEnginePackage, Str::kProfileTitle, prompt, SuggestedName(), kLongestName);
  if (name.empty()) return std::nullopt;
  if (!ProfileNameIsPlain(name)) {
    GuiMessageBoxIds(Str::kProfileTitle, Str::kProfileBadName);
    return std::nullopt;
  }
  return name;
}

void Report(ProfileWrite written, const std::u16string& path) {
  switch (written) {
    case ProfileWrite::kWritten:
      GuiMessageBoxText(Str::kProfileSaved, LibFormat(EngineText(Str::kProfileSavedPath),
                                                      path.substr(0, kLongestShownPath).c_str()));
      return;
    case ProfileWrite::kCannotCreate:
      GuiMessageBoxIds(Str::kProfileTitle, Str::kProfileCannotCreate);
      return;
    case ProfileWrite::kFailed:
      GuiMessageBoxIds(Str::kProfileTitle, Str::kProfileSaveFailed);
      return;
  }
}

void SaveProfile() {
  const std::optional<std::u16string> name = AskForName(Str::kProfileSaveQuestion);
  if (!name) return;
  // The new contents are in hand before anything on the drive is touched.
  uint64_t size = 0;
  void* contents = nullptr;
  page.callback(kUserProfileSave, &size, &contents);
  const PoolPtr<void> owned(contents);
  const std::u16string path = page.browser.Folder() + *name + u".CMO";
  if (!contents || size == 0) return Report(ProfileWrite::kFailed, path);
  Report(ProfileReplaceFile(UsbVolumeList, path, {static_cast<const uint8_t*>(contents), size}),
         path);
}

void SaveSettingsText() {
  const std::optional<std::u16string> name = AskForName(Str::kProfileTextQuestion);
  if (!name) return;
  std::u16string text;
  if (EFI_ERROR(ProfileBuildSettingsText(text)) || text.empty()) return;
  const std::u16string path = page.browser.Folder() + *name + u"_setting.txt";
  Report(ProfileReplaceFile(UsbVolumeList, path, AsBytes(text)), path);
}

void ProfileSaveHandler(GuiItem&, const ItemAction& action) {
  if (action.Is(ItemEvent::kCancelled)) return ProfileLeave();
  const ActionKeyData key = CInputManager::Instance().GetLastKey();
  if (key.scan_code == SCAN_ESC) return ProfileLeave();
  if (key.scan_code != SCAN_F2) return;
  const bool control =
      (key.shift_state & (EFI_RIGHT_CONTROL_PRESSED | EFI_LEFT_CONTROL_PRESSED)) != 0;
  control ? ProfileSaveTextButton() : ProfileSaveButton();
}

void ProfileSaveButton() {
  SaveProfile();
  page.browser.Refresh();
  ProfileRefreshFileList();
}

void ProfileSaveTextButton() {
  SaveSettingsText();
  page.browser.Refresh();
  ProfileRefreshFileList();
}

void ProfileLeave() {
  const BoxAnswer answer = GuiMessageBoxIds(Str::kProfileExitQuestion, 0, MessageBoxType::kYesNo);
  if (answer != BoxAnswer::kFirstButton) return ShowPage();
  CInputManager::Instance().EndModalLoop();
}

}  // namespace

void ProfilePageBuild(UserProfileCallback callback) {
  page.callback = callback;
  if (UsbVolumeList.usb_volumes.empty()) return;
  page.browser.Open(UsbVolumeList.usb_volumes.front().path);
  GuiItemTreeFree(ProfilePageRoot);
  GuiScreenBuild(ProfilePageRoot, kPage);
}
