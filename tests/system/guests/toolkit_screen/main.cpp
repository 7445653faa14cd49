// Times the toolkit on a sample page, and then leaves that page to the keyboard and the pointer.

#include <algorithm>
#include <functional>

#include "board/loader/power_on.h"
#include "board/log.h"
#include "gui/setup/pointer_device.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/clock.h"
#include "gui/toolkit/runtime/screen_scale.h"
#include "gui/toolkit/text/font_table.h"
#include "gui/toolkit/views/desktop.h"
#include "gui/toolkit/views/window_manager.h"
#include "platform/hardware/hardware.h"
#include "platform/kit/canvas.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/graphics_output.h"
#include "tests/system/guests/toolkit_screen/sample_page.h"

namespace {

// The emulator translates code as it first runs, and its host has other work: only the shortest of
// several runs says anything about our code.
void LogDuration(const char* name, const std::function<void()>& work) {
  constexpr int kRuns = 6;
  constexpr uint64_t kMicrosecondsPerSecond = 1'000'000;
  uint64_t shortest = UINT64_MAX;
  for (int run = 0; run < kRuns; ++run) {
    const uint64_t start = hw::ReadTsc();
    work();
    shortest = std::min(shortest, hw::ReadTsc() - start);
  }
  board::Log("%s takes %u us", name,
             static_cast<unsigned>(shortest * kMicrosecondsPerSecond / GuiTscFrequency()));
}

// One pass for the observers of what changed, and one to paint.
void Show() {
  CInputManager::Instance().RunMainPass();
  CInputManager::Instance().RunMainPass();
}

void TimeBlending() {
  kit::Bitmap screen;
  kit::Bitmap veil;
  if (!screen.Allocate(kGuiLayoutWidth, kGuiLayoutHeight) ||
      !veil.Allocate(kGuiLayoutWidth, kGuiLayoutHeight)) {
    return;
  }
  veil.Erase(0x80336699);
  LogDuration("blend", [&] { kit::Canvas(screen).DrawBitmap(veil, {}); });
}

// The pages stay stacked on the desktop, as the screens of the setup do.
void TimeTheToolkit() {
  CInputManager& input = CInputManager::Instance();
  LogDuration("build", [] { BuildSamplePage(); });
  Show();
  LogDuration("build and show", [] {
    BuildSamplePage();
    Show();
  });
  LogDuration("focus move", [&] {
    input.GetFocusedView()->OnKey(ActionCode::kDown);
    Show();
  });
  ActionCode direction = ActionCode::kPageUp;
  LogDuration("page turn", [&] {
    direction = direction == ActionCode::kPageUp ? ActionCode::kPageDown : ActionCode::kPageUp;
    input.GetFocusedView()->OnKey(direction);
    Show();
  });
  LogDuration("cursor move", [] {
    CView* cursor = CWindowManager::Instance().GetCursorView();
    cursor->SetPosition(cursor->GetX() + 50, cursor->GetY() + 50);
    Show();
  });
}

EFI_STATUS OpenDesktop() {
  auto* graphics = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  auto* images = LocateProtocol<ImageResourceProtocol>();
  if (!graphics || !images) return EFI_NOT_FOUND;
  for (uint32_t mode = 0; graphics->Mode->Info->HorizontalResolution != kGuiLayoutWidth; ++mode) {
    RETURN_IF_ERROR(graphics->SetMode(graphics, mode));
  }
  CScreenSurface::Instance().Initialize(graphics, kGuiLayoutWidth, kGuiLayoutHeight);
  RETURN_IF_ERROR(images->OpenPackage(&kGuiImagePackageGuid));
  RETURN_IF_ERROR(GuiLoadFonts());
  return CDesktop::Instance().Open(kGuiLayoutWidth, kGuiLayoutHeight);
}

}  // namespace

EFI_STATUS ImageMain() {
  RETURN_IF_ERROR(board::BringUp());
  RETURN_IF_ERROR(OpenDesktop());
  auto* protocol = LocateProtocol<PointerDeviceProtocol>();
  if (!protocol) return EFI_NOT_FOUND;
  CPointerDevice pointer(*protocol, kGuiLayoutWidth, kGuiLayoutHeight);
  CInputManager::Instance().SetPointerDevice(&pointer);

  TimeBlending();
  TimeTheToolkit();

  BuildSamplePage();
  Show();
  log_row_events = true;
  board::Log("the page is shown");
  CInputManager::Instance().RunMainLoop();
  return EFI_SUCCESS;
}
