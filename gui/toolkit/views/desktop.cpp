#include "gui/toolkit/views/desktop.h"

#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/input/pointer_router.h"
#include "gui/toolkit/input/timer_service.h"
#include "gui/toolkit/runtime/reaper.h"
#include "gui/toolkit/text/cursor.h"
#include "gui/toolkit/text/tool_tip.h"
#include "gui/toolkit/views/view.h"
#include "gui/toolkit/views/window_manager.h"

CDesktop& CDesktop::Instance() {
  static CDesktop* instance = [] {
    auto* desktop = new CDesktop;
    desktop->Release();  // The view's reference is taken anew by each Open.
    return desktop;
  }();
  return *instance;
}

CDesktop::~CDesktop() { Close(); }

EFI_STATUS CDesktop::Open(int32_t width, int32_t height) {
  Close();
  CInputManager::Instance().Reset();

  CWindowManager& windows = CWindowManager::Instance();
  CView* screen = CView::Create(nullptr);
  screen->SetSize(width, height);
  if (!windows.SetRootView(screen)) {
    screen->Release();
    return EFI_OUT_OF_RESOURCES;
  }
  screen_view_ = screen;
  screen_width_ = width;
  screen_height_ = height;

  AddRef();
  CreateView(screen)->SetSize(width, height);
  CPointerRouter::Instance().PushRootView(GetView());

  tool_tip_ = CreateComponent<CToolTip>(screen);
  windows.SetToolTipView(tool_tip_->GetView());
  cursor_ = GuiInitCursorComponent(screen).get();
  cursor_->GetView()->SetPosition(width / 2, height / 2);
  cursor_->GetView()->SetLive(true);  // It follows the hand, not the screen.
  windows.SetCursorView(cursor_->GetView());
  return EFI_SUCCESS;
}

void CDesktop::Close() {
  if (!IsOpen()) return;
  CPointerRouter::Instance().PopRootView();
  CTimerService::Instance().StopViewTimers();
  GetView()->SetComponent(nullptr);
  static_cast<void>(CWindowManager::Instance().SetRootView(nullptr));

  cursor_ = nullptr;
  tool_tip_ = nullptr;
  std::exchange(screen_view_, nullptr)->Release();
  Reaper::Collect();
}
