#include "gui/setup/launch.h"

#include "engine/core/logo/graphics.h"
#include "gui/setup/pointer_device.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/setup_main.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/runtime/screen_scale.h"
#include "gui/toolkit/views/window_manager.h"

EFI_STATUS GuiLaunchAndReturn(const std::function<EFI_STATUS()>& launch) {
  CPointerDevice* pointer = GuiGetPointerDevice();
  if (pointer) pointer->Suspend();
  const EFI_STATUS status = launch();
  if (pointer) pointer->Resume();

  // The window manager still holds the whole picture.
  GopSetClosestMode(GuiScreenMode().GuiScreenWidth, GuiScreenMode().GuiScreenHeight);
  CWindowManager::Instance().InvalidateScreen();
  GuiItemTreeInvalidate(GuiScreens().GuiMainScreen);
  GuiShowCurrentScreen();
  return status;
}
