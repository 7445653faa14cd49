// The board's on-screen keyboard, hosted by setup: a mouse alone fills an edit box.

#include "gui/setup/overlay.h"
#include "gui/toolkit/views/view.h"
#include "tests/support/setup_rig.h"

namespace {

// How the board lays out its keys.
constexpr int32_t kPitch = 48;
constexpr int32_t kRowPitch = 40;

Spot KeyAt(int column, int row) {
  uint32_t top = 0, left = 0;
  GuiOverlay.OverlayInterface->GetPosition(GuiOverlay.OverlayInterface, 0, &top, &left);
  return Spot(static_cast<int32_t>(left) + 6 + column * kPitch + 22,
              static_cast<int32_t>(top) + 6 + row * kRowPitch + 18);
}

class OnScreenKeyboardTest : public SetupRig {};

TEST_F(OnScreenKeyboardTest, AClickOnAnEditBoxBringsItAndItsKeysTypeThere) {
  EnterSetup();
  OpenTab(u"Main");
  Click(ValueView(u"Asset Tag"));
  ASSERT_TRUE(GuiOverlay.OverlayInterface && GuiOverlay.OverlayInterface->Visible);
  // It keeps clear of the box that it types into.
  const CView* box = ValueView(u"Asset Tag");
  const CView* frame = GuiOverlay.OverlayHostView.Get();
  EXPECT_TRUE(frame->GetScreenBottom() <= box->GetScreenY() ||
              frame->GetScreenY() >= box->GetScreenBottom());
  SaveScreenshot("on_screen_keyboard");
  const Spot shift = KeyAt(11, 1);
  for (const Spot key : {KeyAt(11, 0), KeyAt(11, 0), KeyAt(11, 0), KeyAt(11, 0), KeyAt(11, 0),
                         KeyAt(11, 0), KeyAt(11, 0), shift, KeyAt(8, 2), KeyAt(0, 2), KeyAt(4, 3),
                         shift, KeyAt(10, 0), KeyAt(6, 0), KeyAt(1, 3)}) {
    Click(key);
  }
  Click(KeyAt(10, 2));  // OK
  // The letters are small ones until the shift key latches capitals, and again after.
  EXPECT_EQ(ValueOf(u"Asset Tag"), u"LAB-7x");
  EXPECT_FALSE(GuiOverlay.OverlayInterface->Visible);
}

}  // namespace
