#include "gui/toolkit/controls/overlay_window_frame.h"

#include <algorithm>

#include "gui/toolkit/controls/edit_box.h"
#include "gui/toolkit/overlay.h"
#include "tests/support/controls_rig.h"

namespace {

constexpr uint32_t kWindowColor = 0xFF336699;
constexpr uint32_t kWidth = 400;
constexpr uint32_t kHeight = 150;

struct FakeOverlay : HostedOverlayProtocol {
  static FakeOverlay& Of(HostedOverlayProtocol* self) { return *static_cast<FakeOverlay*>(self); }

  FakeOverlay() : HostedOverlayProtocol{} {
    Visible = true;
    Hide = [](HostedOverlayProtocol*) { return EFI_SUCCESS; };
    SetInputMode = [](HostedOverlayProtocol* self, OverlayInputMode mode) {
      Of(self).mode = mode;
      return EFI_SUCCESS;
    };
    GetSize = [](HostedOverlayProtocol*, uint32_t* width, uint32_t* height) {
      *width = kWidth;
      *height = kHeight;
      return EFI_SUCCESS;
    };
    GetPosition = [](HostedOverlayProtocol* self, size_t, uint32_t* top, uint32_t* left) {
      *left = Of(self).position.x;
      *top = Of(self).position.y;
      return EFI_SUCCESS;
    };
    SetPosition = [](HostedOverlayProtocol* self, size_t, uint32_t top, uint32_t left) {
      Of(self).position = {static_cast<int32_t>(left), static_cast<int32_t>(top)};
      return EFI_SUCCESS;
    };
    ReadPixels = [](HostedOverlayProtocol*, uint32_t** pixels) {
      std::fill_n(*pixels, kWidth * kHeight, kWindowColor);
      return EFI_SUCCESS;
    };
  }

  MotionPoint position{300, 400};
  OverlayInputMode mode = OverlayInputMode::kNone;
};

class OverlayWindowFrameTest : public ControlsRig {
 protected:
  void SetUp() override {
    ControlsRig::SetUp();
    GuiOverlay.OverlayInterface = &overlay_;
    frame_ = CreateComponent<COverlayWindowFrame>(Desktop());
    GuiOverlay.OverlayHostView = frame_->GetView();
    frame_->UpdateFromSource(/*refresh=*/true);
    Settle();
  }

  FakeOverlay overlay_;
  COverlayWindowFrame* frame_ = nullptr;
};

TEST_F(OverlayWindowFrameTest, FitsAroundTheWindowAndShowsItsPixels) {
  EXPECT_EQ(frame_->GetView()->GetPixelBounds(), Box(298, 370, 404, 182));
  EXPECT_EQ(frame_->GetPictureView()->GetPixelBounds(), Box(300, 400, 400, 150));
  EXPECT_EQ(ColorAt({300, 400}), kWindowColor);
}

TEST_F(OverlayWindowFrameTest, OnlyTheBorderDragsAndTheFrameStaysOnScreen) {
  Drag({500, 450}, {600, 500});
  EXPECT_EQ(overlay_.position, (MotionPoint{300, 400}));
  Drag({500, 380}, {20, 760});
  EXPECT_EQ(frame_->GetView()->GetPixelBounds(), Box(0, 768 - 182, 404, 182));
  EXPECT_EQ(overlay_.position, (MotionPoint{2, 768 - 152}));
}

TEST_F(OverlayWindowFrameTest, EditBoxAsksForItsKeysAndKeepsEditingWhileTheFrameMoves) {
  auto* box = Place<CEditBox>(screen_, Box(10, 10, 200, 30), {{Prop::kCommitOnLeave, true}});
  BindValue(box, ItemValueType::kUint8, ItemValue::FromInteger(1),
            ItemNumericRange{0, 99, 1, NumericDisplayBase::kUnsignedDecimal});
  Numbers committed;
  box->on_changed = [&committed](const ItemValue& value) {
    committed.push_back(value.AsInteger());
  };
  Focus(box);
  Click(box->GetView());
  EXPECT_EQ(overlay_.mode, OverlayInputMode::kDigits);
  Type(u"4");
  Drag({500, 380}, {520, 300});
  EXPECT_TRUE(GuiOverlay.OverlayShownForEdit);
  Type(u"2");
  Press(keys::kEnter);
  EXPECT_EQ(committed, Numbers{42});
}

}  // namespace
