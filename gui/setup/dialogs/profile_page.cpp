// The user-profile page: the settings saved as a .CMO file on a USB drive, loaded back from one,
// or written out as text. The board's routine makes and checks the file's contents; this page only
// stores and reads the bytes.

#include "gui/setup/dialogs/profile_page.h"

#include <algorithm>
#include <optional>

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
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/setup/tree/item_values.h"
#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/controls/option_list.h"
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
  kSaveButton = 702479,
  kSaveTextButton = 702480,
  kExitButton = 702481,
};

}  // namespace

// The page while it is open: the board's routine that makes and checks the file's contents, and
// the folder that the file list shows.
class ProfilePage {
 public:
  explicit ProfilePage(UserProfileCallback callback) : callback_(callback) {}
  ProfilePage(const ProfilePage&) = delete;
  ProfilePage& operator=(const ProfilePage&) = delete;

  // Opens the first drive, and builds the screen that `ProfilePageRoot` names.
  void Build();
  const FolderBrowser& Browser() const { return browser_; }
  // The folder that the file list shows; it ends with a backslash.
  const std::u16string& ProfileFolder() const { return browser_.Folder(); }
  // The keys that no control used reach the page's root. F2 and Ctrl+F2 save, Esc leaves.
  void ProfileSaveHandler();
  // Asks whether to leave the page, and ends its loop on "Yes".
  void ProfileLeave();

 private:
  void ProfilePageBuildTree();
  void BindList(NodeId id, void (ProfilePage::*chosen)(size_t));
  void BindButton(NodeId id, void (ProfilePage::*pressed)());

  void ProfileOnDriveChosen(size_t index);
  void ProfileOnFileChosen(size_t index);
  void OnSave();
  void OnSaveText();
  void ProfileExitButton() { ProfileLeave(); }

  void ProfileRefreshFileList();
  void LoadProfile(const std::u16string& path);
  void SaveProfile();
  void SaveSettingsText();

  UserProfileCallback callback_;
  FolderBrowser browser_{u".cmo", u".CMO"};
};

namespace {

std::u16string FilePathLine(const GuiItem&) {
  return EngineText(Str::kProfileFilePath) +
         FolderBrowser::Shown(GuiSession().profile_page->ProfileFolder());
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
ListRecord FileRows() { return GuiSession().profile_page->Browser().Rows(); }

void ProfileOnUnusedKey() { GuiSession().profile_page->ProfileSaveHandler(); }
void ProfileOnCancel() { GuiSession().profile_page->ProfileLeave(); }

constexpr GuiItemTableRow Text(Box box, StringId text, StyleRef style = theme::kBody,
                               TextSource bind = nullptr, NodeId key = 0) {
  // Built whole: clang does not assign a variant member in a constant expression.
  if (bind) return {.key = key, .type = Widget::kText, .box = box, .style = style, .bind = bind};
  return {.key = key, .type = Widget::kText, .box = box, .style = style, .text = text};
}

// The band lies between the top bar's accent line and the bottom bar, so that it cuts through
// neither. The two save buttons do what F2 and Ctrl+F2 do, for a user with only a mouse.
constexpr GuiItemTableRow kPage[] = {
    theme::PopupRoot(ItemKind::kWindow, ProfileOnCancel, ProfileOnUnusedKey),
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
     .bind = DriveRows},
    {.key = kFileList,
     .type = Widget::kOptionList,
     .box = {290, 308, 694, 240},
     .style = theme::kOptionList,
     .bind = FileRows},
    Text({40, 556, 944}, Str::kProfileHelpTitle, theme::kTitle),
    Text({40, 580, 800}, Str::kProfileKeys, theme::kNote),
    theme::DialogButton(580, 652, Str::kProfileSaveButton, {}, kSaveButton),
    theme::DialogButton(720, 652, Str::kProfileSaveTextButton, {}, kSaveTextButton),
    theme::DialogButton(860, 652, Str::kProfileExit, {}, kExitButton),
};

// After a dialog, the page is in front again and its loop goes on.
void ShowPage(NodeId focus = kFileList) {
  GuiItemNode* node = GuiItemFindById(GuiSession().ProfilePageRoot, focus);
  GuiShowAsMainScreen(GuiSession().ProfilePageRoot, node ? &node->item : nullptr);
  CInputManager::Instance().ContinueModalLoop();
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

// A name is offered that is new each minute; the user may type another.
std::u16string SuggestedName() {
  EFI_TIME now = {};
  LibRuntimeServices->GetTime(&now, nullptr);
  return LibFormat(u"%02d%02d%02d%02d%02d", now.Year % 100, now.Month, now.Day, now.Hour,
                   now.Minute);
}

std::optional<std::u16string> AskForName(StringId prompt) {
  // Esc and "Cancel" give no name, and nothing is written.
  std::optional<std::u16string> name =
      GuiTextInputPopup(kEnginePackage, Str::kProfileTitle, prompt, SuggestedName(), kLongestName);
  if (!name || name->empty()) return std::nullopt;
  if (!ProfileNameIsPlain(*name)) {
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

}  // namespace

void ProfilePage::Build() {
  if (UsbVolumeList.usb_volumes.empty()) return;
  browser_.Open(UsbVolumeList.usb_volumes.front().path);
  ProfilePageBuildTree();
}

void ProfilePage::ProfilePageBuildTree() {
  GuiScreenBuild(GuiSession().ProfilePageRoot, kPage);
  BindList(kDriveList, &ProfilePage::ProfileOnDriveChosen);
  BindList(kFileList, &ProfilePage::ProfileOnFileChosen);
  BindButton(kSaveButton, &ProfilePage::OnSave);
  BindButton(kSaveTextButton, &ProfilePage::OnSaveText);
  BindButton(kExitButton, &ProfilePage::ProfileExitButton);
}

// The list keeps the chosen row as its value. Esc in either list leaves the page.
void ProfilePage::BindList(NodeId id, void (ProfilePage::*chosen)(size_t)) {
  GuiItemNode* node = GuiItemFindById(GuiSession().ProfilePageRoot, id);
  if (!node) return;
  GuiItemConnect<COptionList>(*node, [this, chosen](COptionList& list, GuiItem& item) {
    list.on_activated = [this, chosen, &item](size_t row) {
      GuiItemStoreValue(item, ItemValue::FromInteger(row));
      (this->*chosen)(row);
    };
    list.on_cancelled = [this] { ProfileLeave(); };
  });
}

void ProfilePage::BindButton(NodeId id, void (ProfilePage::*pressed)()) {
  GuiItemNode* node = GuiItemFindById(GuiSession().ProfilePageRoot, id);
  if (!node) return;
  GuiItemConnect<CButton>(*node, [this, pressed](CButton& button, GuiItem&) {
    button.on_activated = [this, pressed] { (this->*pressed)(); };
  });
}

void ProfilePage::ProfileRefreshFileList() {
  if (!GuiSession().ProfilePageRoot) return;
  for (const NodeId id : {kFilePathLabel, kFileList}) {
    if (GuiItemNode* node = GuiItemFindById(GuiSession().ProfilePageRoot, id))
      GuiItemTreeRefresh(node);
  }
  ShowPage();
}

void ProfilePage::LoadProfile(const std::u16string& path) {
  const BoxAnswer answer =
      GuiMessageBoxIds(Str::kProfileTitle, Str::kProfileLoadQuestion, MessageBoxType::kYesNo);
  if (answer != BoxAnswer::kFirstButton) return ShowPage();
  FilePtr file = UsbFileOpen(UsbVolumeList, path, EFI_FILE_MODE_READ);
  std::optional<Bytes> contents = file ? UsbFileReadAll(*file) : std::nullopt;
  file.reset();
  if (!contents) return Tell(Str::kProfileReadFailed);
  uint64_t size = contents->size();
  void* bytes = contents->data();
  const int64_t result = callback_(kUserProfileLoad, &size, &bytes);
  if (result == kUserProfileLoaded) GuiInvalidateAllScreens();
  Tell(LoadResultText(result));
}

void ProfilePage::ProfileOnDriveChosen(size_t index) {
  if (index >= UsbVolumeList.usb_volumes.size()) return;
  browser_.Open(UsbVolumeList.usb_volumes[index].path.substr(0, kLongestShownPath));
  ProfileRefreshFileList();
}

void ProfilePage::ProfileOnFileChosen(size_t index) {
  if (const std::optional<std::u16string> path = browser_.Choose(index)) return LoadProfile(*path);
  ProfileRefreshFileList();
}

void ProfilePage::SaveProfile() {
  const std::optional<std::u16string> name = AskForName(Str::kProfileSaveQuestion);
  if (!name) return;
  // The new contents are in hand before anything on the drive is touched.
  uint64_t size = 0;
  void* contents = nullptr;
  callback_(kUserProfileSave, &size, &contents);
  const PoolPtr<void> owned(contents);
  const std::u16string path = ProfileFolder() + *name + u".CMO";
  if (!contents || size == 0) return Report(ProfileWrite::kFailed, path);
  Report(ProfileReplaceFile(UsbVolumeList, path, {static_cast<const uint8_t*>(contents), size}),
         path);
}

void ProfilePage::SaveSettingsText() {
  const std::optional<std::u16string> name = AskForName(Str::kProfileTextQuestion);
  if (!name) return;
  std::u16string text;
  if (EFI_ERROR(ProfileBuildSettingsText(text)) || text.empty()) return;
  const std::u16string path = ProfileFolder() + *name + u"_setting.txt";
  Report(ProfileReplaceFile(UsbVolumeList, path, AsBytes(text)), path);
}

void ProfilePage::ProfileSaveHandler() {
  const ActionKeyData key = CInputManager::Instance().GetLastKey();
  if (key.scan_code == SCAN_ESC) return ProfileLeave();
  if (key.scan_code != SCAN_F2) return;
  const bool control =
      (key.shift_state & (EFI_RIGHT_CONTROL_PRESSED | EFI_LEFT_CONTROL_PRESSED)) != 0;
  control ? OnSaveText() : OnSave();
}

void ProfilePage::OnSave() {
  SaveProfile();
  browser_.Refresh();
  ProfileRefreshFileList();
}

void ProfilePage::OnSaveText() {
  SaveSettingsText();
  browser_.Refresh();
  ProfileRefreshFileList();
}

void ProfilePage::ProfileLeave() {
  const BoxAnswer answer = GuiMessageBoxIds(Str::kProfileExitQuestion, 0, MessageBoxType::kYesNo);
  if (answer != BoxAnswer::kFirstButton) return ShowPage();
  CInputManager::Instance().EndModalLoop();
}

void ProfilePageBuild(UserProfileCallback callback) {
  // The controls of the page that it replaces are bound to that one.
  GuiItemTreeFree(GuiSession().ProfilePageRoot);
  GuiSession().profile_page.emplace(callback);
  GuiSession().profile_page->Build();
}
