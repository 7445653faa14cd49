#pragma once

#include <cstdint>

#include "gui/toolkit/motion/easing.h"
#include "gui/toolkit/runtime/animation.h"

// What an animation moves. The id tells a target's animations apart.
class CAnimationTarget {
 public:
  virtual void OnAnimationStart(uint32_t /*id*/) {}
  virtual void OnAnimationEnd(uint32_t /*id*/) {}
  virtual void OnAnimationProgress(uint32_t /*id*/, double /*eased_progress*/) {}

 protected:
  ~CAnimationTarget() = default;
};

// An animation that forwards its start, end and eased progress to a target, normally its owner.
class CEasedAnimation final : public CAnimation {
 public:
  CEasedAnimation(CAnimationTarget* target, uint32_t duration_ms, EasingFunction easing,
                  uint32_t id = 0)
      : CAnimation(duration_ms), target_(target), easing_(easing), id_(id) {}

  void OnStart(CAnimation&) override { target_->OnAnimationStart(id_); }
  void OnEnd(CAnimation&) override { target_->OnAnimationEnd(id_); }
  void OnProgress(CAnimation&, double progress) override {
    target_->OnAnimationProgress(id_, easing_(progress));
  }

 private:
  CAnimationTarget* target_;
  EasingFunction easing_;
  uint32_t id_;
};
