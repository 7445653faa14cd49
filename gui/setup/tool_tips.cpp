#include "gui/setup/tool_tips.h"

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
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

}  // namespace

void GuiHoverToolTip(bool entered, StringId text) {
  if (entered) {
    ShowAtPointer(text);
  } else {
    GuiHideToolTip();
  }
}

void GuiShowToolTipBeside(const GuiItem& button, StringId text) {
  const CView* anchor = button.node->View();
  CView* tip = FillToolTip(text, kWideTipWidth);
  tip->SetPosition(std::max(anchor->GetScreenX() - tip->GetWidth() - kButtonGap, kScreenMargin),
                   anchor->GetScreenBottom() + kButtonGap);
}

void GuiHideToolTip() {
  CView* tip = CDesktop::Instance().GetToolTip()->GetView();
  if (tip->GetVisible()) tip->SetVisible(false);
}

void GuiPlacePopupBelow(GuiItemNode* popup, const GuiItemNode* button) {
  if (!popup || !popup->View() || !button || !button->View()) return;
  popup->View()->SetPosition(button->View()->GetScreenX(),
                             button->View()->GetScreenBottom() + kButtonGap);
}
