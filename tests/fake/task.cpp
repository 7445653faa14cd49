#include "tests/fake/task.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/fake/clock.h"
#include "tests/fake/internal.h"

namespace fake {

class TaskThread;

// A task is a thread that only runs while the test waits for it. One that never ends stays parked,
// so what its stack refers to is not reported as leaked.
struct Task::State {
  std::function<void()> body;
  TaskThread* thread = nullptr;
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

// The thread of one task after another: once a body has returned, it waits for the next task's.
//
// No task's thread ends before the process does. The leak checker finds each thread's stack by the
// system's id for the thread, and still knows a thread that has ended and been joined by its id: a
// new thread that the system gives the same id again then has its stack taken for the old one's,
// and what only that stack points to (a setup session that a reset has left there, for instance)
// is reported as lost. Ids come round again after some tens of thousands of threads on the whole
// computer, so a long run of tasks that end and tasks that stay parked would meet it now and then.
class TaskThread {
 public:
  // A thread that has served a task, or a new one.
  static TaskThread& Get() {
    const std::lock_guard lock(IdleMutex());
    if (Idle().empty()) return *new TaskThread();
    TaskThread* thread = Idle().back();
    Idle().pop_back();
    return *thread;
  }

  void Serve(Task::State* state) {
    const std::lock_guard lock(mutex_);
    state_ = state;
    changed_.notify_all();
  }

  // Once the body that it served has returned: waits until the thread is done with its task, and
  // lets the next task have it.
  void Release() {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return state_ == nullptr; });
    }
    const std::lock_guard lock(IdleMutex());
    Idle().push_back(this);
  }

 private:
  // Never destroyed, nor are the threads: at the end of the process they are still waiting.
  static std::vector<TaskThread*>& Idle() {
    static auto* idle = new std::vector<TaskThread*>;
    return *idle;
  }
  static std::mutex& IdleMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
  }

  TaskThread() {
    std::thread([this] { Loop(); }).detach();
  }

  void Loop() {
    while (true) {
      Task::State* state = nullptr;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return state_ != nullptr; });
        state = state_;
      }
      running = state;
      state->AwaitTurn(true);
      state->body();
      running = nullptr;
      state->outcome = Outcome::kReturned;
      state->PassTurn(false);
      const std::lock_guard lock(mutex_);
      state_ = nullptr;
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  Task::State* state_ = nullptr;
};

Task::Task(std::function<void()> body) : state_(new State()) {
  state_->body = std::move(body);
  state_->thread = &TaskThread::Get();
  state_->thread->Serve(state_);
}

Task::~Task() {
  if (state_->outcome != Outcome::kReturned) return;
  state_->thread->Release();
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
