#include "engine/core/screen/page_history.h"

#include <algorithm>
#include <vector>

#include "engine/forms/tables.h"

namespace {

struct PageKey {
  EFI_HII_HANDLE handle;
  uint16_t form_id;

  explicit PageKey(const PageRecord& page) : handle(page.handle), form_id(page.form_id) {}
  bool operator==(const PageKey&) const = default;
};

struct PageHistoryEntry {
  PageKey page;
  PageKey previous;
};

std::vector<PageHistoryEntry> history;

auto FindEntry(const PageRecord& page) {
  return std::find_if(history.begin(), history.end(),
                      [&](const PageHistoryEntry& entry) { return entry.page == PageKey(page); });
}

}  // namespace

EFI_STATUS PageHistoryFind(uint32_t page, uint32_t* previous_page, size_t* position) {
  const PageRecord* record = PageFind(page);
  const auto entry = record ? FindEntry(*record) : history.end();
  if (entry == history.end()) return EFI_NOT_FOUND;
  for (const PageRecord& candidate : EngineForms().PageTable) {
    if (PageKey(candidate) != entry->previous) continue;
    *previous_page = candidate.page_id;
    if (position) *position = entry - history.begin();
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS PageHistoryPush(uint32_t previous_page, uint32_t page) {
  if (previous_page == page) return EFI_SUCCESS;
  const PageRecord* from = PageFind(previous_page);
  const PageRecord* to = PageFind(page);
  if (!from || !to) return EFI_ABORTED;

  if (const auto entry = FindEntry(*to); entry != history.end()) {
    history.erase(entry + 1, history.end());
  } else if (!history.empty() && history.front().previous == PageKey(*to)) {
    history.clear();  // Back on the page where the history starts.
  } else {
    history.push_back({PageKey(*to), PageKey(*from)});
  }
  return EFI_SUCCESS;
}

void PageHistoryClear() { history.clear(); }
