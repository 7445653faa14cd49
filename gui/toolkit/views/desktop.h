#pragma once

#include <cstdint>

#include "gui/toolkit/views/component.h"
#include "gui/toolkit/views/weak_view.h"
#include "platform/uefi/types.h"

class CToolTip;

// The component of the desktop view, which is the parent of all screens. The desktop view, the
// tooltip and the cursor are the children of the screen view, the root of the tree.
class CDesktop : public CComponent {
 public:
  static CDesktop& Instance();

  // Builds those views, with the cursor in the middle, and hands them to the window manager and the
  // pointer router. `CScreenSurface` must be set up before the first loop pass.
  [[nodiscard]] EFI_STATUS Open(int32_t width, int32_t height);
  // Destroys the whole view tree. The desktop can be opened again.
  void Close();
  bool IsOpen() const { return screen_view_ != nullptr; }

  CView* GetScreenView() const { return screen_view_; }
  CComponent* GetCursor() const { return cursor_; }
  CToolTip* GetToolTip() const { return tool_tip_; }
  int32_t GetScreenWidth() const { return screen_width_; }
  int32_t GetScreenHeight() const { return screen_height_; }

 private:
  CDesktop() = default;
  ~CDesktop() override;

  CView* screen_view_ = nullptr;
  CComponent* cursor_ = nullptr;
  CToolTip* tool_tip_ = nullptr;
  int32_t screen_width_ = 0;
  int32_t screen_height_ = 0;
};
