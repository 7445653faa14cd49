// The hosted overlay as setup hosts it: the substitutes that it hands the overlay's driver.

#include <algorithm>

#include "gui/setup/overlay.h"
#include "gui/toolkit/views/view.h"
#include "platform/uefi/protocols/graphics_output.h"
#include "platform/uefi/services.h"
#include "platform/vendor/pointer_device.h"
#include "tests/support/controls_rig.h"

namespace {

// The window covers x from 300 to 699 and y from 400 to 549 on the screen. The tests derive their
// points and expected colors from these values.
constexpr uint32_t kWidth = 400;
constexpr uint32_t kHeight = 150;
constexpr uint32_t kLeft = 300;
constexpr uint32_t kTop = 400;
constexpr uint32_t kBlue = 0xFF336699;
constexpr uint32_t kAmber = 0xFFF2B700;

// An overlay driver that remembers what it was handed.
struct RecordingOverlay : HostedOverlayProtocol {
  // The cast holds because the only protocol handed out here is the base of a RecordingOverlay.
  static RecordingOverlay& Of(HostedOverlayProtocol* self) {
    return *static_cast<RecordingOverlay*>(self);
  }

  // The base is zeroed first, so a function that is not set below stays null. The lambdas capture
  // nothing, as they must to become plain function pointers, and reach the recorded state through
  // `self`. The comma expressions do the work and then yield the status.
  RecordingOverlay() : HostedOverlayProtocol{} {
    Start = [](HostedOverlayProtocol* self) { return ++Of(self).starts, EFI_SUCCESS; };
    Show = [](HostedOverlayProtocol* self) { return self->Visible = 1, EFI_SUCCESS; };
    Hide = [](HostedOverlayProtocol* self) { return self->Visible = 0, EFI_SUCCESS; };
    Stop = [](HostedOverlayProtocol*) { return EFI_SUCCESS; };
    SetInputMode = [](HostedOverlayProtocol* self, OverlayInputMode mode) {
      return Of(self).mode = mode, EFI_SUCCESS;
    };
    GetSize = [](HostedOverlayProtocol*, uint32_t* width, uint32_t* height) {
      return *width = kWidth, *height = kHeight, EFI_SUCCESS;
    };
    // Top comes before left. Both have the same type, so the compiler would not notice a swap.
    GetPosition = [](HostedOverlayProtocol*, size_t, uint32_t* top, uint32_t* left) {
      return *top = kTop, *left = kLeft, EFI_SUCCESS;
    };
    // Accepts a move but ignores it: GetPosition keeps reporting the same place, on which the
    // tests' coordinates rest.
    SetPosition = [](HostedOverlayProtocol*, size_t, uint32_t, uint32_t) { return EFI_SUCCESS; };
    SetPointerDevice = [](HostedOverlayProtocol* self, PointerDeviceProtocol* device) {
      return Of(self).pointer = device, EFI_SUCCESS;
    };
    SetGraphicsOutput = [](HostedOverlayProtocol* self, EFI_GRAPHICS_OUTPUT_PROTOCOL* output,
                           uint32_t) { return Of(self).output = output, EFI_SUCCESS; };
    // Fills the caller's buffer, which must hold the whole window, 400 * 150 = 60000 pixels.
    ReadPixels = [](HostedOverlayProtocol*, uint32_t** pixels) {
      std::fill_n(*pixels, kWidth * kHeight, kBlue);
      return EFI_SUCCESS;
    };
  }

  int starts = 0;
  OverlayInputMode mode = OverlayInputMode::kNone;
  // Null while the overlay has no pointer; the hit test sets and clears it.
  PointerDeviceProtocol* pointer = nullptr;
  EFI_GRAPHICS_OUTPUT_PROTOCOL* output = nullptr;
};

// Installs the recording overlay as a protocol and lets the host attach to it, after which the
// tests play both sides: they call the host's functions as setup would, and draw through the
// output that the host handed over, as the overlay's driver would.
class OverlayHostTest : public ControlsRig {
 protected:
  void SetUp() override {
    ControlsRig::SetUp();
    EFI_HANDLE handle = nullptr;
    // Must come before OverlayAttach, which looks for the protocol. The null handle asks for a new
    // one.
    ASSERT_EQ(LibBootServices->InstallProtocolInterface(&handle, &HostedOverlayProtocol::kGuid, {},
                                                        &overlay_),
              EFI_SUCCESS);
    ASSERT_EQ(OverlayAttach(), EFI_SUCCESS);
  }
  void TearDown() override {
    // Detaches while the rig's views and services still exist.
    OverlayDetach();
    ControlsRig::TearDown();
  }

  // Draws at screen coordinates, not window ones. The row length of 0 means that the buffer is
  // exactly `width` pixels wide; a null `pixels` passes a null buffer on.
  EFI_STATUS Blt(std::vector<uint32_t>* pixels, size_t x, size_t y, size_t width, size_t height) {
    auto* buffer =
        pixels ? reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(pixels->data()) : nullptr;
    return overlay_.output->Blt(overlay_.output, buffer, EfiBltBufferToVideo, 0, 0, x, y, width,
                                height, 0);
  }

  RecordingOverlay overlay_;
};

TEST_F(OverlayHostTest, TheOverlayHasThePointerOnlyInsideItsWindow) {
  EXPECT_EQ(overlay_.starts, 1);
  ASSERT_NE(overlay_.output, nullptr);
  EXPECT_EQ(OverlayAttach(), EFI_SUCCESS);  // Once attached, it stays so.
  EXPECT_EQ(overlay_.starts, 1);

  EXPECT_FALSE(OverlayHitTest(kLeft + 10, kTop + 10)) << "hidden";
  overlay_.Visible = 1;
  // The borders are outside: x = 300 misses and 301 hits, and 700 is past the right edge, while y
  // = 549 is still within.
  const struct {
    int32_t x, y;
    bool inside;
  } points[] = {{kLeft, kTop + 10, false},
                {kLeft + 1, kTop + 10, true},
                {kLeft + kWidth, kTop + 10, false},
                {kLeft + 10, kTop + kHeight - 1, true},
                {10, 10, false}};
  for (const auto& point : points) {
    EXPECT_EQ(OverlayHitTest(point.x, point.y), point.inside) << point.x << "," << point.y;
    // The hit test does more than answer: it gives the overlay the pointer inside the window and
    // takes it away outside.
    EXPECT_EQ(overlay_.pointer != nullptr, point.inside);
  }
}

TEST_F(OverlayHostTest, AWholeWindowBltReplacesThePictureAndAPartOneMergesIntoIt) {
  OverlayShow();
  std::vector<uint32_t> whole(kWidth * kHeight, kBlue);
  ASSERT_EQ(Blt(&whole, kLeft, kTop, kWidth, kHeight), EFI_SUCCESS);
  std::vector<uint32_t> part(10 * 10, kAmber);
  ASSERT_EQ(Blt(&part, kLeft + 20, kTop + 20, 10, 10), EFI_SUCCESS);
  // Rows that stick out of the window are cut off.
  ASSERT_EQ(Blt(&part, kLeft + kWidth - 5, kTop + 40, 10, 10), EFI_SUCCESS);
  Settle();
  EXPECT_EQ(ColorAt({kLeft + 25, kTop + 25}), kAmber);
  EXPECT_EQ(ColorAt({kLeft + 50, kTop + 50}), kBlue);
  EXPECT_EQ(ColorAt({kLeft + kWidth - 2, kTop + 45}), kAmber);

  // A blt without a buffer over the whole window hides the host's view.
  ASSERT_EQ(Blt(nullptr, kLeft, kTop, kWidth, kHeight), EFI_SUCCESS);
  EXPECT_FALSE(GuiOverlay.OverlayHostView->GetVisible());
}

TEST_F(OverlayHostTest, EndingAnEditLeavesAnOverlayThatTheUserOpened) {
  ASSERT_EQ(OverlayToggle(), EFI_SUCCESS);
  EXPECT_TRUE(overlay_.Visible);
  EXPECT_TRUE(GuiOverlay.OverlayShownByUser);
  // Set by hand, as if an edit were in progress. Ending it resets the mode but must not close what
  // the user opened; only the second toggle does that.
  overlay_.mode = OverlayInputMode::kText;
  OverlayHide();
  EXPECT_TRUE(overlay_.Visible);
  EXPECT_EQ(overlay_.mode, OverlayInputMode::kNone);
  ASSERT_EQ(OverlayToggle(), EFI_SUCCESS);
  EXPECT_FALSE(overlay_.Visible);
  EXPECT_FALSE(GuiOverlay.OverlayShownByUser);
}

}  // namespace
