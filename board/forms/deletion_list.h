#pragma once

#include <string_view>
#include <vector>

#include "board/forms/labels.h"
#include "platform/base/bytes.h"

namespace board {

// The options of a "Delete ... Option" question: a fixed row of slots, each standing for the number
// of one load option. The row is fixed because the setup program's compiled tables hold only while
// the form package keeps its length.
class DeletionList {
 public:
  // `prefix` is "Boot" or "Driver"; the slots' texts are consecutive labels.
  DeletionList(std::u16string_view prefix, StringId first_label, size_t slot_count)
      : prefix_(prefix), first_label_(first_label), slot_count_(slot_count) {}

  // Gives the slots the numbers of the present options, then those that new options would take, and
  // writes them into the form package.
  void AssignNumbers(MutableByteView form_package);

  // Names the slots whose option is stored and can be deleted, and empties the others.
  void ShowStoredOptions(const Labels& labels) const;

  void Hide(const Labels& labels, uint16_t number) const;

 private:
  std::u16string_view prefix_;
  StringId first_label_;
  size_t slot_count_;
  std::vector<uint16_t> numbers_;  // By slot.
};

}  // namespace board
