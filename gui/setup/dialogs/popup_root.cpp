#include "gui/setup/dialogs/popup_root.h"

#include <utility>

#include "gui/setup/actions/action_handler.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/containers/page_container.h"
#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/input/input_manager.h"
#include "platform/uefi/protocols/console.h"

void GuiConnectPopupRoot(GuiItemNode* root, std::function<void()> cancelled) {
  if (!root) return;
  GuiItemConnect<CPageContainer>(
      *root, [cancelled = std::move(cancelled)](CPageContainer& container, GuiItem&) {
        container.on_cancelled = [cancelled] {
          if (CInputManager::Instance().GetLastKey().scan_code != SCAN_NULL) GuiCommitTyping();
          cancelled();
        };
        container.on_unused_key = [](ActionCode) { return true; };
      });
}

void GuiConnectButton(GuiItemNode* button, std::function<void()> pressed) {
  if (!button) return;
  GuiItemConnect<CButton>(*button, [pressed = std::move(pressed)](CButton& control, GuiItem&) {
    control.on_activated = pressed;
  });
}
