// The numbers that a numeric question takes, and how they are written. A value is the question's
// bytes, in the low end of 64 bits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/lib/wide_string.h"
#include "engine/forms/ifr/ifr_op.h"

struct NumericRange {
  static NumericRange Of(const IfrOp& question);

  bool IsSigned() const { return base == NumberBase::kSignedDecimal; }
  bool NumericIsOutOfRange(uint64_t value) const;
  uint64_t Clamp(uint64_t value) const;
  // One step on; the value itself when that would leave the range.
  uint64_t Step(uint64_t value, bool up) const;

  std::u16string NumericFormatValue(uint64_t value) const;
  // Nothing for a text that is not a number of this range. One without digits is the minimum.
  std::optional<uint64_t> Parse(std::u16string_view text) const;

  size_t width = 1;
  NumberBase base = NumberBase::kHexadecimal;
  uint64_t minimum = 0;
  uint64_t maximum = 0;
  uint64_t step = 0;
};
