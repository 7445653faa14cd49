#include "gui/toolkit/runtime/animation.h"

#include "gui/toolkit/runtime/animation_manager.h"
#include "gui/toolkit/runtime/clock.h"

CAnimation::~CAnimation() { CAnimationManager::Instance().Remove(*this); }

void CAnimation::Start() {
  start_ms_ = GuiNowMs();
  paused_at_ms_.reset();
  running_ = CAnimationManager::Instance().Add(*this);
  listener_->OnStart(*this);
}

void CAnimation::Stop() {
  if (running_) paused_at_ms_ = GuiNowMs();
  running_ = false;
  CAnimationManager::Instance().Remove(*this);
  listener_->OnStop(*this);
}

void CAnimation::Resume() {
  if (!paused_at_ms_) return;
  start_ms_ += GuiNowMs() - *paused_at_ms_;
  paused_at_ms_.reset();
  running_ = CAnimationManager::Instance().Add(*this);
}

void CAnimation::ReportProgress(double played) {
  progress_ = reversed_ ? 1 - played : played;
  listener_->OnProgress(*this, progress_);
}
