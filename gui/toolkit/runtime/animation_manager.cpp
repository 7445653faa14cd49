#include "gui/toolkit/runtime/animation_manager.h"

#include <algorithm>

#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/animation.h"
#include "gui/toolkit/runtime/clock.h"

CAnimationManager& CAnimationManager::Instance() {
  static CAnimationManager instance;
  return instance;
}

CAnimationManager::CAnimationManager() {
  CInputManager::Instance().AddNotifier(this, LoopNotifyKind::kAnimation, 0);
}

bool CAnimationManager::Add(CAnimation& animation) {
  Slot* slot = FindSlot(&animation);
  if (!slot) slot = FindSlot(nullptr);
  if (!slot) return false;
  *slot = {&animation, ++runs_begun_};
  CInputManager::Instance().RequestNotify(LoopNotifyKind::kAnimation);
  return true;
}

void CAnimationManager::Remove(const CAnimation& animation) {
  if (Slot* slot = FindSlot(&animation)) *slot = {};
}

void CAnimationManager::OnLoopNotify(LoopNotifyKind, uint32_t) {
  const uint64_t now_ms = GuiNowMs();
  for (Slot& slot : slots_) {
    if (!slot.animation || !slot.animation->running_) continue;
    // Asked for first, so that a modal loop inside a listener keeps the others moving.
    CInputManager::Instance().RequestNotify(LoopNotifyKind::kAnimation);
    Advance(slot, now_ms);
  }
}

CAnimationManager::Slot* CAnimationManager::FindSlot(const CAnimation* animation) {
  const auto slot = std::ranges::find(slots_, animation, &Slot::animation);
  return slot == slots_.end() ? nullptr : &*slot;
}

void CAnimationManager::Advance(Slot& slot, uint64_t now_ms) {
  const Slot run = slot;
  CAnimation& animation = *run.animation;
  // An animation that a listener started during this pass is younger than `now_ms`.
  const uint64_t elapsed = now_ms - std::min(now_ms, animation.start_ms_);

  for (int index = 0; index < CAnimation::kCuePointCount; ++index) {
    std::optional<uint32_t>& cue = animation.cue_points_[index];
    if (!cue || elapsed < *cue) continue;
    cue.reset();
    animation.listener_->OnCue(animation, index);
    if (slot != run) return;
  }

  if (elapsed < animation.delay_ms_) return;
  const uint64_t played = elapsed - animation.delay_ms_;
  if (played >= animation.duration_ms_) return Finish(slot);
  animation.ReportProgress(static_cast<double>(played) / animation.duration_ms_);
}

void CAnimationManager::Finish(Slot& slot) {
  const Slot run = slot;
  CAnimation& animation = *run.animation;
  animation.running_ = animation.repeat_ || animation.auto_reverse_;
  animation.start_ms_ = GuiNowMs();

  animation.ReportProgress(1);
  if (slot != run) return;
  animation.listener_->OnEnd(animation);
  if (slot != run) return;

  if (!animation.running_) {
    slot = {};
  } else if (animation.auto_reverse_) {
    animation.reversed_ = !animation.reversed_;
    animation.listener_->OnRepeat(animation);
  }
}
