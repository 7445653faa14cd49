#include "platform/base/spare_pages.h"

#include <algorithm>
#include <utility>

std::optional<uintptr_t> SparePages::Take(size_t pages) {
  Run* best = nullptr;
  for (Run& run : runs_) {
    if (run.pages >= pages && (!best || run.pages < best->pages)) best = &run;
  }
  if (!best || pages == 0) return std::nullopt;
  const uintptr_t address = best->address;
  best->address += pages * kPageSize;
  best->pages -= pages;
  kept_pages_ -= pages;
  return address;
}

size_t SparePages::KeptRuns() const {
  return static_cast<size_t>(
      std::ranges::count_if(runs_, [](const Run& run) { return run.pages; }));
}

void SparePages::Join(Run& run) {
  for (Run& kept : runs_) {
    if (kept.pages == 0) continue;
    if (kept.address + kept.pages * kPageSize == run.address) {
      run.address = kept.address;
    } else if (run.address + run.pages * kPageSize != kept.address) {
      continue;
    }
    run.pages += kept.pages;
    kept_pages_ -= kept.pages;
    kept = {};
  }
}

bool SparePages::HasRoom() const {
  return std::ranges::any_of(runs_, [](const Run& run) { return run.pages == 0; });
}

SparePages::Run SparePages::Evict() {
  Run& largest = *std::ranges::max_element(runs_, {}, &Run::pages);
  kept_pages_ -= largest.pages;
  return std::exchange(largest, {});
}

void SparePages::Add(Run run) {
  *std::ranges::find_if(runs_, [](const Run& slot) { return slot.pages == 0; }) = run;
  kept_pages_ += run.pages;
}
