#pragma once

#include <array>
#include <cstdint>
#include <optional>

class CAnimation;

// Any of these may start, stop or destroy the animation.
class CAnimationEvents {
 public:
  virtual void OnStart(CAnimation&) {}
  virtual void OnStop(CAnimation&) {}
  virtual void OnEnd(CAnimation&) {}
  virtual void OnRepeat(CAnimation&) {}
  virtual void OnProgress(CAnimation&, double /*progress*/) {}
  virtual void OnCue(CAnimation&, int /*index*/) {}

 protected:
  ~CAnimationEvents() = default;
};

// Progress from 0 to 1 over a time, advanced once for each loop pass by CAnimationManager. It is
// its own listener unless given another, and leaves the manager when it is destroyed.
class CAnimation : public CAnimationEvents {
 public:
  static constexpr int kCuePointCount = 5;

  explicit CAnimation(uint32_t duration_ms = 0) : duration_ms_(duration_ms) {}
  virtual ~CAnimation();
  CAnimation(const CAnimation&) = delete;
  CAnimation& operator=(const CAnimation&) = delete;

  // From the beginning, even while it is running.
  void Start();
  void Stop();
  // Goes on after Stop; the time in between does not count.
  void Resume();

  bool IsRunning() const { return running_; }
  double GetProgress() const { return progress_; }
  uint32_t GetDuration() const { return duration_ms_; }

  void SetListener(CAnimationEvents& listener) { listener_ = &listener; }
  void SetDuration(uint32_t ms) { duration_ms_ = ms; }
  // Nothing is reported until the delay has passed.
  void SetDelay(uint32_t ms) { delay_ms_ = ms; }
  void SetRepeat(bool repeat) { repeat_ = repeat; }
  void SetReversed(bool reversed) { reversed_ = reversed; }
  void SetAutoReverse(bool auto_reverse) { auto_reverse_ = auto_reverse; }
  // Reported once, on the first pass at least `ms` after the start.
  void SetCuePoint(int index, uint32_t ms) { cue_points_[index] = ms; }

 private:
  friend class CAnimationManager;

  // `played` is the share of the duration that has passed.
  void ReportProgress(double played);

  uint64_t start_ms_ = 0;
  std::optional<uint64_t> paused_at_ms_;
  uint32_t duration_ms_;
  uint32_t delay_ms_ = 0;
  bool repeat_ = false;
  bool reversed_ = false;
  bool auto_reverse_ = false;
  bool running_ = false;
  double progress_ = 0;
  CAnimationEvents* listener_ = this;
  std::array<std::optional<uint32_t>, kCuePointCount> cue_points_;
};
