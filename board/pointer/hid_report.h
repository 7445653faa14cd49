// As much of the USB human-interface report format as mice and tablets need.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "board/pointer/pointer.h"
#include "platform/base/bytes.h"

namespace board {

// Where a pointing device puts its values in an input report.
struct HidPointerLayout {
  struct Field {
    uint32_t bit_offset = 0;
    uint32_t bit_count = 0;  // 0: the device has no such field.
    int32_t minimum = 0;
    int32_t maximum = 0;
    bool relative = false;
  };

  uint8_t report_id = 0;  // 0: reports do not start with an id.
  std::array<Field, 3> buttons = {};
  Field x = {};
  Field y = {};
  Field wheel = {};
};

// The first mouse or pointer collection of a report descriptor, if it has one with both axes.
std::optional<HidPointerLayout> ParseHidPointerLayout(ByteView descriptor);

// Nothing for a report with another id or too few bytes.
std::optional<PointerReport> DecodeHidReport(const HidPointerLayout& layout, ByteView report);

}  // namespace board
