// One run of the graphical setup, from `GuiSetupRun` until setup is left: the screens that it
// has built, the one in front, and what it remembers until it is left.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/variables/var_cache.h"
#include "gui/setup/board/tuning_preset.h"
#include "gui/setup/dialogs/progress_box.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/front_page.h"
#include "gui/setup/screens/top_bar_popups.h"
#include "gui/setup/session_slot.h"
#include "gui/setup/tool_tips.h"
#include "platform/vendor/memory_controller.h"
#include "platform/vendor/storage_ports.h"

class BootMenuPopup;
class BootOrderPage;
class DateTimePopup;
struct MyFavorite;
struct PasswordPopup;
class ProfilePage;
class SaveSummary;
class Screenshot;
class SearchWindow;
class ZoMode;
namespace xifan {
struct XiFanPage;
}  // namespace xifan

class SetupSession {
 public:
  // The session is the running one for as long as it lives; sessions do not nest.
  SetupSession();
  ~SetupSession();
  SetupSession(const SetupSession&) = delete;
  SetupSession& operator=(const SetupSession&) = delete;

  ScreenStack screens;
  FrontPage front_page;
  AdvancedMode advanced;
  TopBarPopups top_bar_popups;

  // Set once the forms and their variables have been loaded for this run of setup.
  bool EngineDataLoadedFlag = false;
  // Set once the static screens have been built: the dashboard's first picture does not wait.
  bool StaticScreensBuilt = false;
  // The language at the start of setup, or at the last save.
  std::string GuiSavedLanguageCode;
  // The board asks for the brand picture to be left out of the top bars.
  bool GuiBoardItemSwitch = false;

  // The trees of the screens and boxes that are built on demand; each is null while it is not.
  GuiItemNode* XiFanPageRoot = nullptr;
  GuiItemNode* MyFavRoot = nullptr;
  GuiItemNode* SearchRoot = nullptr;
  GuiItemNode* ProfilePageRoot = nullptr;
  GuiItemNode* LastModifiedRoot = nullptr;
  GuiItemNode* PasswordPopupRoot = nullptr;
  GuiItemNode* GuiDialogRoot = nullptr;
  GuiItemNode* GuiMessageBoxRoot = nullptr;
  GuiItemNode* GuiProgressBoxRoot = nullptr;

  // The variables as they were when setup started: the old side of every comparison.
  VarCacheList VarCacheAtGuiStart;
  // The groups of `BiosEventLog` that the next `ChangeLogWrite` stores.
  std::u16string ChangeLogBuffer;

  // The screens and popups that are open, each empty while it is not. Their buttons, the hot keys
  // and the menu tables reach them without context, through the running session.
  SessionSlot<ZoMode> zo_mode;                 // From `ZoModeBuild` to `ZoModeEnd`.
  SessionSlot<MyFavorite> my_favorite;         // From its first use to `MyFavReset`.
  SessionSlot<xifan::XiFanPage> xifan_page;    // The last opening's, as long as its tree.
  SessionSlot<SearchWindow> search_window;     // While the search window is open.
  SessionSlot<ProfilePage> profile_page;       // While the user profile page is open.
  SessionSlot<PasswordPopup> password_popup;   // Made with its tree, as long as that lives.
  SessionSlot<SaveSummary> save_summary;       // Stays after "Cancel", until the next summary.
  SessionSlot<BootOrderPage> boot_order_page;  // Built with the front page's boot order.
  SessionSlot<BootMenuPopup> boot_menu_popup;  // Since it was last opened.
  SessionSlot<DateTimePopup> clock_popup;      // From its first opening.
  // Which button's tip stays away from the popup that it opened.
  ToolTipHold tool_tip_hold;
  // The screenshot being taken, for F12; one taken within it points to it as its outer one.
  Screenshot* running_screenshot = nullptr;
  OpenProgressBox progress_box;

  // The switches as the tuning preset last set them, for the "Customized" test.
  std::optional<TuningSwitches> remembered;
  // Whether each DRAM channel has modules, as the rows of the channel readouts were built.
  bool channel_present[kDramChannelCount] = {};
  // What each storage connector shows, as `InfoBuildStorageList` found it when setup started.
  std::array<std::u16string, kStorageSlotCount> slot_texts;
};

// The session that runs, or null. The routines of the screens' tables, the hot keys and the
// protocols that setup serves are called without context and find it here.
SetupSession* GuiRunningSession();
// The same where setup must be running.
SetupSession& GuiSession();
