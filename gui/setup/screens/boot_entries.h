// What the lists of boot options have in common: their icons, their entries and their new order.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gui/setup/tree/item_table.h"

enum class BootIconClass : uint8_t { kFloppy = 1, kOther = 2, kOptical = 3, kUsb = 5 };

// By the first node of the option's device path.
BootIconClass BootOptionIconClass(uint16_t number);

// The ids that a list gives its entries, one for each class of option; 0 names none.
struct BootEntryIds {
  NodeId floppy = 0;
  NodeId other = 0;
  NodeId optical = 0;
  NodeId usb = 0;

  NodeId Of(BootIconClass kind) const;
};

// Appends the entry of a Boot#### option, with its icon and name, to a sortable list.
void BootEntryAppend(GuiItemNode& list, uint16_t number, Box box, int32_t font_size,
                     const BootEntryIds& ids = {});

// Empty for a value that is no list of option numbers.
std::vector<uint16_t> BootOrderFromBytes(ByteView value);

// A list may leave options out. Those that it shows go back, as the user has sorted them, into the
// places that they came from; all the others stay where they are.
std::vector<uint16_t> BootOrderRearranged(std::vector<uint16_t> order,
                                          std::span<const uint16_t> sorted);
