#include "gui/setup/tool_tips.h"

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/setup_session.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/screen_scale.h"
#include "gui/toolkit/text/tool_tip.h"
#include "gui/toolkit/views/desktop.h"

namespace {

constexpr int32_t kNarrowTipWidth = 115;
constexpr int32_t kWideTipWidth = 295;
constexpr int32_t kCursorHeight = 32;
constexpr int32_t kScreenMargin = 10;
constexpr int32_t kButtonGap = 3;

CView* FillToolTip(StringId text, int32_t width) {
  CToolTip* tip = CDesktop::Instance().GetToolTip();
  CView* view = tip->GetView();
  view->SetWidth(GuiScaledX(width));
  tip->SetText(EngineText(text));
  view->SetVisible(true);
  view->BringToFront();
  return view;
}

// Below the pointer or, at the foot of the screen, above it.
void ShowAtPointer(StringId text) {
  const CDesktop& desktop = CDesktop::Instance();
  const CView* cursor = desktop.GetCursor()->GetView();
  CView* tip = FillToolTip(text, kNarrowTipWidth);
  const int32_t last_x = desktop.GetScreenWidth() - tip->GetWidth() - kScreenMargin;
  const int32_t below = cursor->GetScreenY() + kCursorHeight;
  const bool fits_below = below + tip->GetHeight() < desktop.GetScreenHeight();
  tip->SetPosition(std::min(cursor->GetScreenX(), last_x),
                   fits_below ? below : cursor->GetScreenY() - tip->GetHeight() - kScreenMargin);
}

void ShowBeside(const GuiItem& button, StringId text) {
  const CView* anchor = button.node->View();
  CView* tip = FillToolTip(text, kWideTipWidth);
  tip->SetPosition(std::max(anchor->GetScreenX() - tip->GetWidth() - kButtonGap, kScreenMargin),
                   anchor->GetScreenBottom() + kButtonGap);
}

ToolTipHold& Hold() { return GuiSession().tool_tip_hold; }

// A button also reports the pointer gone when it is activated or loses the focus, and the pointer
// entering again after that, though the pointer has not moved off it: where the pointer is tells.
bool PointerIsOn(const GuiItem& button) {
  const CView* view = button.node ? button.node->View() : nullptr;
  const CInputManager& input = CInputManager::Instance();
  return view && view->ContainsPoint(input.GetPointerX(), input.GetPointerY());
}

// Whether the tip of a button that the pointer has entered stays away; once the popup has closed
// and the pointer has been off the button, the hold is over.
bool HeldBack(const GuiItem& button) {
  ToolTipHold& hold = Hold();
  if (hold.button != &button) return false;
  if (GuiIsCurrentScreen(hold.popup) || !hold.pointer_left) return true;
  hold = {};
  return false;
}

void Left(const GuiItem& button) {
  ToolTipHold& hold = Hold();
  if (hold.button == &button && !PointerIsOn(button)) hold.pointer_left = true;
  GuiHideToolTip();
}

}  // namespace

void GuiHoverToolTip(const GuiItem& button, bool entered, StringId text) {
  if (!entered) return Left(button);
  if (!HeldBack(button)) ShowAtPointer(text);
}

void GuiHoverToolTipBeside(const GuiItem& button, bool entered, StringId text) {
  if (!entered) return Left(button);
  if (!HeldBack(button)) ShowBeside(button, text);
}

void GuiHideToolTip() {
  CView* tip = CDesktop::Instance().GetToolTip()->GetView();
  if (tip->GetVisible()) tip->SetVisible(false);
}

void GuiPlacePopupBelow(GuiItemNode* popup, const GuiItemNode* button) {
  if (!popup || !popup->View() || !button || !button->View()) return;
  popup->View()->SetPosition(button->View()->GetScreenX(),
                             button->View()->GetScreenBottom() + kButtonGap);
  Hold() = {.button = &button->item, .popup = popup, .pointer_left = !PointerIsOn(button->item)};
  GuiHideToolTip();
}
