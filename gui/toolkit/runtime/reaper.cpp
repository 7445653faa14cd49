#include "gui/toolkit/runtime/reaper.h"

// Never destroyed: what is left at the end of the program may need services that are gone by then.
std::vector<std::unique_ptr<Reaper::Retired>>& Reaper::Retirees() {
  static auto* retirees = new std::vector<std::unique_ptr<Retired>>;
  return *retirees;
}

void Reaper::Keep(std::unique_ptr<Retired> retired) { Retirees().push_back(std::move(retired)); }

void Reaper::StartFresh() {
  holds_ = 0;
  Collect();
}

void Reaper::Collect() {
  if (holds_ > 0) return;
  const Hold hold;
  // A deleter may retire more, into the emptied list, and a node goes after the views that
  // showed it, which were retired before it.
  while (!Retirees().empty()) {
    for (std::unique_ptr<Retired>& retired : std::exchange(Retirees(), {})) retired.reset();
  }
}
