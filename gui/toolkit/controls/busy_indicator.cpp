#include "gui/toolkit/controls/busy_indicator.h"

#include "gui/toolkit/runtime/image_cache.h"
#include "pictures.h"
#include "platform/kit/canvas.h"

namespace {

constexpr uint32_t kInitialStepMs = 50;
constexpr uint32_t kFastStepMs = 33;
constexpr uint32_t kMediumStepMs = 62;
constexpr uint32_t kSlowStepMs = 500;

// The ids of a set count down from its first frame.
struct FrameSet {
  uint16_t first_id;
  uint16_t count;
};
constexpr FrameSet kSixFrames{Pic::kFanFast0, 6};
constexpr FrameSet kTenFrames{Pic::kFanSlow0, 10};

}  // namespace

CBusyIndicator::CBusyIndicator(CView* parent)
    : CSetupItem(parent), animation_(this, kInitialStepMs, GuiEaseLinear) {
  animation_.SetAutoReverse(true);
  GetView()->SetLive(true);
}

void CBusyIndicator::SetStyle(BusyStyle style) {
  switch (style) {
    case BusyStyle::kSixFrames:
    case BusyStyle::kTenFrames:
      ten_frames_ = style == BusyStyle::kTenFrames;
      [[fallthrough]];
    case BusyStyle::kFast:
    case BusyStyle::kAlsoFast:
      return animation_.SetDuration(kFastStepMs);
    case BusyStyle::kSlow:
      return animation_.SetDuration(kSlowStepMs);
    case BusyStyle::kMedium:
      return animation_.SetDuration(kMediumStepMs);
  }
}

void CBusyIndicator::SetRunning(bool run) {
  if (run) {
    animation_.Start();
  } else {
    animation_.Stop();
  }
  GetView()->MarkDirty();
}

void CBusyIndicator::SetPictureOverride(uint16_t image_id) {
  picture_override_ = image_id;
  GetView()->MarkDirty();
}

uint16_t CBusyIndicator::GetShownImageId() const {
  if (picture_override_ != 0) return picture_override_;
  // The frame may still stem from the longer set.
  const FrameSet& frames = ten_frames_ ? kTenFrames : kSixFrames;
  return static_cast<uint16_t>(frames.first_id - frame_ % frames.count);
}

void CBusyIndicator::Draw(kit::Canvas& canvas) {
  CControl::Draw(canvas);
  const EFI_GUID& package = GetLook(Look::kNormal).picture.package;
  const kit::Bitmap* picture = CImageCache::Instance().GetByResourceId(package, GetShownImageId());
  if (!picture) return;
  const CView* view = GetView();
  canvas.DrawBitmapRect(*picture, kit::Rect::FromSize(view->GetWidth(), view->GetHeight()));
}

void CBusyIndicator::OnAnimationEnd(uint32_t) {
  frame_ = static_cast<uint16_t>((frame_ + 1) % (ten_frames_ ? kTenFrames : kSixFrames).count);
  GetView()->MarkDirty();
}
