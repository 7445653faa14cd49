/*
 * Runs the toolkit without the setup engine's flow: fonts, pictures, strings, screen and desktop
 * are set up by hand, then the main loop is launched as a task. The test and the loop take turns,
 * and the rig itself is the pointer device that the loop reads. The input manager and the desktop
 * are singletons, so `TearDown` must end the loop before it takes their parts away.
 */
#include "tests/support/toolkit_rig.h"

#include <algorithm>

#include "board/pictures/image_store.h"
#include "engine/core/hii/hii_protocols.h"
#include "gui/toolkit/runtime/screen_scale.h"
#include "gui/toolkit/text/font_table.h"
#include "gui/toolkit/views/desktop.h"
#include "gui/toolkit/views/window_manager.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/graphics_output.h"
#include "tests/fake/hii.h"
#include "tests/support/system.h"

namespace {

// Bounds the wait in `TearDown`, so a loop that won't end fails the test.
constexpr int kMostPassesToQuit = 20;

}  // namespace

void ToolkitRig::SetUp() {
  fake::PowerOn();
  MountSetupVolume();
  // The store publishes the protocol that the next line locates, and the fonts are loaded after
  // its package is open.
  ASSERT_EQ(board::InstallImageStore(), EFI_SUCCESS);
  auto* images = LocateProtocol<ImageResourceProtocol>();
  ASSERT_EQ(images->OpenPackage(&kGuiImagePackageGuid), EFI_SUCCESS);
  ASSERT_EQ(GuiLoadFonts(), EFI_SUCCESS);
  // Some controls name things with the engine's strings: a switch's states, the clock's days.
  ASSERT_EQ(HiiLocateProtocols(), EFI_SUCCESS);
  EngineHii().EngineHiiHandle = fake::AddPackageList(ReadBuildFile("generated/strings.hii"));

  CScreenSurface::Instance().Initialize(LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(),
                                        kGuiLayoutWidth, kGuiLayoutHeight);
  ASSERT_EQ(CDesktop::Instance().Open(kGuiLayoutWidth, kGuiLayoutHeight), EFI_SUCCESS);
  Input().SetPointerDevice(this);
  Launch([] { Input().RunMainLoop(); });
  MovePointer({kGuiLayoutWidth - 1, kGuiLayoutHeight - 1});  // Out of the picture.
}

void ToolkitRig::TearDown() {
  for (int pass = 0; IsRunning() && pass < kMostPassesToQuit; ++pass) {
    // A test may end inside a modal loop, so each pass asks both kinds of loop to end.
    Input().Quit();
    Input().EndModalLoop();
    RunPasses(1);
  }
  ASSERT_FALSE(IsRunning());
  // The input manager outlives this fixture and must not keep a pointer to it.
  Input().SetPointerDevice(nullptr);
  CDesktop::Instance().Close();
  GuiReleaseFonts();
}

CView* ToolkitRig::Desktop() { return CDesktop::Instance().GetView(); }

void ToolkitRig::Bind(CSetupItem* item, LayoutProperties properties) {
  item->ApplyLayoutProperties(properties);
  item->SetState(ItemState::kNormal);
  item->RegisterFocusable();
}

void ToolkitRig::SetText(CSetupItem* item, std::u16string_view text) {
  const ItemValue value = ItemValue::FromText(text);
  item->SetValueType(ItemValueType::kText);
  // The size is in bytes, not in characters.
  item->SetValue(value, value.GetBytes().size());
}

void ToolkitRig::Focus(CSetupItem* item) {
  item->SetFocusable(true);
  item->RegisterFocusable();
  Do([item] { Input().SetFocus(item->GetView()); });
}

testing::AssertionResult ToolkitRig::ScreenIsUpToDate() {
  Settle();
  // A copy, since the second drawing overwrites the display's pixels.
  const std::vector<uint32_t> shown = fake::Display().pixels;
  CWindowManager& windows = CWindowManager::Instance();
  // Dropping the surfaces makes the views draw again, rather than be composed from what they drew
  // earlier.
  windows.GetRootView()->ReleaseSurfaces();
  windows.InvalidateScreen();
  Settle();
  const std::vector<uint32_t>& fresh = fake::Display().pixels;
  if (shown == fresh) return testing::AssertionSuccess();

  const auto [stale, right] = std::ranges::mismatch(shown, fresh);
  // Pixels are stored row by row: at a width of 1024, index 2053 is x 5, y 2.
  const size_t index = stale - shown.begin();
  const size_t width = fake::Display().Width();
  return testing::AssertionFailure()
         << "the pixel at " << index % width << ", " << index / width << " is "
         << (testing::Message() << std::hex << *stale << " and should be " << *right);
}

EFI_STATUS ToolkitRig::ReadState(PointerState& state) {
  // One state for each read, oldest first, so a press and a release submitted together still
  // arrive as two.
  if (pointer_states_.empty()) return EFI_NOT_READY;
  state = pointer_states_.front();
  pointer_states_.pop_front();
  return EFI_SUCCESS;
}
