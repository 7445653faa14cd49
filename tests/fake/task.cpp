#include "tests/fake/task.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "tests/fake/clock.h"
#include "tests/fake/internal.h"

namespace fake {

// A task is a thread that only runs while the test waits for it. One that never ends stays parked,
// so what its stack refers to is not reported as leaked.
struct Task::State {
  std::function<void()> body;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable turn_changed;
  bool tasks_turn = false;
  uint64_t deadline = 0;
  Outcome outcome = Outcome::kRunning;

  void PassTurn(bool to_task) {
    const std::lock_guard lock(mutex);
    tasks_turn = to_task;
    turn_changed.notify_all();
  }

  void AwaitTurn(bool of_task) {
    std::unique_lock lock(mutex);
    turn_changed.wait(lock, [&] { return tasks_turn == of_task; });
  }
};

namespace {

constexpr uint64_t kConditionIntervalMs = 10;

thread_local Task::State* running = nullptr;

void Yield() {
  running->PassTurn(false);
  running->AwaitTurn(true);
}

}  // namespace

Task::Task(std::function<void()> body) : state_(new State()) {
  state_->body = std::move(body);
  state_->thread = std::thread([state = state_] {
    running = state;
    state->AwaitTurn(true);
    state->body();
    state->outcome = Outcome::kReturned;
    state->PassTurn(false);
  });
}

Task::~Task() {
  if (state_->outcome != Outcome::kReturned) {
    state_->thread.detach();
    return;
  }
  state_->thread.join();
  delete state_;
}

Outcome Task::RunFor(uint64_t milliseconds) {
  if (state_->outcome == Outcome::kRunning) {
    state_->deadline = NowTicks() + milliseconds * kTimerTicksPerMillisecond;
    state_->PassTurn(true);
    state_->AwaitTurn(false);
  }
  return state_->outcome;
}

bool Task::RunUntil(const std::function<bool()>& condition, uint64_t limit_ms) {
  const uint64_t limit = NowMs() + limit_ms;
  while (!condition()) {
    if (outcome() != Outcome::kRunning || NowMs() >= limit) return false;
    RunFor(kConditionIntervalMs);
  }
  return true;
}

Outcome Task::outcome() const { return state_->outcome; }

void Task::Pause() {
  if (running) Yield();
}

Outcome Run(std::function<void()> body, uint64_t limit_ms) {
  return Task(std::move(body)).RunFor(limit_ms);
}

bool InTask() { return running != nullptr; }

void YieldIfDue() {
  if (running && NowTicks() >= running->deadline) Yield();
}

void StopTask(bool halted) {
  if (!running) return;
  running->outcome = halted ? Outcome::kHalted : Outcome::kReset;
  Yield();
}

}  // namespace fake
