#pragma once

#include <array>
#include <cstdint>

#include "gui/toolkit/input/listeners.h"

class CAnimation;

// Advances the running animations once in every loop pass.
class CAnimationManager final : public CLoopNotifier {
 public:
  static CAnimationManager& Instance();

  // Begins a new run of the animation. False when every slot is taken.
  [[nodiscard]] bool Add(CAnimation& animation);
  void Remove(const CAnimation& animation);

  void OnLoopNotify(LoopNotifyKind kind, uint32_t argument) override;

 private:
  static constexpr size_t kSlotCount = 400;

  // A listener may stop, restart or destroy the animation that calls it. Each of these changes the
  // slot, which therefore tells after every call whether the run is still the same.
  struct Slot {
    CAnimation* animation = nullptr;
    uint64_t run = 0;

    bool operator==(const Slot&) const = default;
  };

  CAnimationManager();

  Slot* FindSlot(const CAnimation* animation);
  static void Advance(Slot& slot, uint64_t now_ms);
  static void Finish(Slot& slot);

  std::array<Slot, kSlotCount> slots_;
  uint64_t runs_begun_ = 0;
};
