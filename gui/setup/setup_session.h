// One run of the graphical setup, from `GuiSetupRun` until setup is left: the screens that it
// has built, the one in front, and what it remembers until it is left.
#pragma once

#include <string>

#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/front_page.h"
#include "gui/setup/screens/top_bar_popups.h"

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
  // The language at the start of setup, or at the last save.
  std::string GuiSavedLanguageCode;
  // The board asks for the brand picture to be left out of the top bars.
  bool GuiBoardItemSwitch = false;
};

// The session that runs, or null. The routines of the screens' tables, the hot keys and the
// protocols that setup serves are called without context and find it here.
SetupSession* GuiRunningSession();
// The same where setup must be running.
SetupSession& GuiSession();
