// The way by which the user came to the current page, for going back. Pages are kept by handle and
// form id, which outlast a reload of their formset.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/protocols/hii.h"
#include "platform/uefi/types.h"

struct PageRecord;

struct PageKey {
  EFI_HII_HANDLE handle;
  uint16_t form_id;

  explicit PageKey(const PageRecord& page);
  bool operator==(const PageKey&) const = default;
};

struct PageHistoryEntry {
  PageKey page;
  PageKey previous;
};

// Gives the page from which `page` was entered, and its place in the history.
[[nodiscard]] EFI_STATUS PageHistoryFind(uint32_t page, uint32_t* previous_page,
                                         size_t* position = nullptr);

// Records a move. Coming to a page that is in the history cuts the history back to it.
EFI_STATUS PageHistoryPush(uint32_t previous_page, uint32_t page);

void PageHistoryClear();
