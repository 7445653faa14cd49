// Runs of pages that were freed and are kept for the next blocks that need pages, instead of being
// handed back at once. The firmware clears what it takes back, which costs about a millisecond
// per megabyte in the virtual machine, and a screen, a picture or a read file is megabytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

class SparePages {
 public:
  struct Run {
    uintptr_t address = 0;
    size_t pages = 0;
  };

  static constexpr size_t kPageSize = 4096;
  // At most this much is kept; beyond it, runs go back to the firmware.
  static constexpr size_t kBudgetPages = (size_t{32} << 20) / kPageSize;
  static constexpr size_t kMostRuns = 32;

  // The first `pages` of the smallest run that has as many, or nothing.
  std::optional<uintptr_t> Take(size_t pages);
  // Keeps a run, joined to the runs it touches. What has to go back to the firmware to stay
  // within the budget and the number of runs is given to `release`, a run at a time: the largest
  // first, or the new run itself when it alone is larger than the budget.
  template <typename Release>
  void Keep(Run run, Release&& release) {
    if (run.pages == 0) return;
    if (run.pages > kBudgetPages) {
      release(run);
      return;
    }
    Join(run);
    if (run.pages > kBudgetPages) {
      release(run);
      return;
    }
    while (kept_pages_ + run.pages > kBudgetPages || !HasRoom()) release(Evict());
    Add(run);
  }

  size_t KeptPages() const { return kept_pages_; }
  size_t KeptRuns() const;

 private:
  void Join(Run& run);
  bool HasRoom() const;
  Run Evict();
  void Add(Run run);

  std::array<Run, kMostRuns> runs_{};  // An empty slot has no pages.
  size_t kept_pages_ = 0;
};
