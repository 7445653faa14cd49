// Runs program code that loops for ever, resets the machine or halts it, a stretch of machine time
// at a go. The test and the task take turns: they never run at once.
#pragma once

#include <cstdint>
#include <functional>

namespace fake {

enum class Outcome { kRunning, kReturned, kReset, kHalted };

class Task {
 public:
  // The body starts with the first RunFor. A task that has not ended when it is destroyed is
  // abandoned where it stands.
  explicit Task(std::function<void()> body);
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  // Lets the body run until that much time has passed, or it ends.
  Outcome RunFor(uint64_t milliseconds);

  // Lets it run until `condition` holds; false when it ends or the time runs out first.
  bool RunUntil(const std::function<bool()>& condition, uint64_t limit_ms = 60'000);

  Outcome outcome() const;

  // Called by a body: ends the current run early.
  static void Pause();

  struct State;

 private:
  State* state_;
};

// Runs `body` to its end, or for `limit_ms`.
Outcome Run(std::function<void()> body, uint64_t limit_ms = 60'000);

}  // namespace fake
