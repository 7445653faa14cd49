#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gui/toolkit/items/item_options.h"

// What may be typed into the edit box of a number. Numbers are 64 bits, sign-extended for the
// signed types.
class NumberRules {
 public:
  NumberRules(ItemValueType type, const ItemNumericRange& range) : type_(type), range_(range) {}

  NumericDisplayBase GetBase() const { return range_.base; }
  // The characters of the longer bound.
  uint16_t GetMaxLength() const;
  // The digit as it is shown, or nothing for a character that is none in this base.
  std::optional<char16_t> ToDigit(char16_t character) const;

  std::optional<uint64_t> Parse(std::u16string_view text) const;
  std::u16string Format(uint64_t number) const;

  bool InRange(uint64_t number) const;
  // The nearest number, not above this one of the range, that is whole steps from the minimum.
  uint64_t AlignToStep(uint64_t number) const;
  // One step up or down, unless that goes past the bound on that side.
  uint64_t Step(uint64_t number, bool up) const;

 private:
  bool Less(uint64_t a, uint64_t b) const;

  ItemValueType type_;
  ItemNumericRange range_;
};
