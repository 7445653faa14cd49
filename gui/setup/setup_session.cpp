#include "gui/setup/setup_session.h"

namespace {

SetupSession* running_session = nullptr;

}  // namespace

SetupSession::SetupSession() { running_session = this; }

SetupSession::~SetupSession() { running_session = nullptr; }

SetupSession* GuiRunningSession() { return running_session; }

SetupSession& GuiSession() { return *running_session; }

ScreenStack& GuiScreens() { return GuiSession().screens; }

AdvancedMode& GuiAdvanced() { return GuiSession().advanced; }

FrontPage& GuiFrontPage() { return GuiSession().front_page; }

TopBarPopups& GuiTopBarPopups() { return GuiSession().top_bar_popups; }
