#include "gui/setup/setup_session.h"

namespace {

SetupSession* running_session = nullptr;

}  // namespace

SetupSession::SetupSession() { running_session = this; }

// What is still open is closed while it can find the session.
SetupSession::~SetupSession() {
  clock_popup.reset();
  boot_menu_popup.reset();
  boot_order_page.reset();
  save_summary.reset();
  password_popup.reset();
  profile_page.reset();
  search_window.reset();
  xifan_page.reset();
  my_favorite.reset();
  zo_mode.reset();
  running_session = nullptr;
}

SetupSession* GuiRunningSession() { return running_session; }

SetupSession& GuiSession() { return *running_session; }

ScreenStack& GuiScreens() { return GuiSession().screens; }

AdvancedMode& GuiAdvanced() { return GuiSession().advanced; }

FrontPage& GuiFrontPage() { return GuiSession().front_page; }

TopBarPopups& GuiTopBarPopups() { return GuiSession().top_bar_popups; }
