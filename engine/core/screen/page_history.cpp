/*
 * Keeps a trail of moves between pages, each entry pairing a page with the one it was entered
 * from. Pushing looks pages up by id but stores keys; finding turns a stored key back into the id
 * in the current page table.
 */
#include "engine/core/screen/page_history.h"

#include <algorithm>
#include <vector>

#include "engine/core/screen/screen_buffer.h"
#include "engine/forms/tables.h"

PageKey::PageKey(const PageRecord& page) : handle(page.handle), form_id(page.form_id) {}

namespace {

std::vector<PageHistoryEntry>& History() { return EngineTextScreen().history; }

auto FindEntry(const PageRecord& page) {
  return std::find_if(History().begin(), History().end(),
                      [&](const PageHistoryEntry& entry) { return entry.page == PageKey(page); });
}

}  // namespace

EFI_STATUS PageHistoryFind(uint32_t page, uint32_t* previous_page, size_t* position) {
  const PageRecord* record = PageFind(page);
  const auto entry = record ? FindEntry(*record) : History().end();
  if (entry == History().end()) return EFI_NOT_FOUND;
  for (const PageRecord& candidate : EngineForms().PageTable) {
    if (PageKey(candidate) != entry->previous) continue;
    *previous_page = candidate.page_id;
    if (position) *position = entry - History().begin();
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS PageHistoryPush(uint32_t previous_page, uint32_t page) {
  if (previous_page == page) return EFI_SUCCESS;
  const PageRecord* from = PageFind(previous_page);
  const PageRecord* to = PageFind(page);
  if (!from || !to) return EFI_ABORTED;

  // With A to B, B to C and C to D recorded, coming to B leaves only A to B. A itself has no
  // entry, being just the first one's previous page, so it needs the next test.
  if (const auto entry = FindEntry(*to); entry != History().end()) {
    History().erase(entry + 1, History().end());
  } else if (!History().empty() && History().front().previous == PageKey(*to)) {
    History().clear();  // Back on the page where the history starts.
  } else {
    History().push_back({PageKey(*to), PageKey(*from)});
  }
  return EFI_SUCCESS;
}

void PageHistoryClear() { History().clear(); }
