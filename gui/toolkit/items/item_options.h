#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gui/toolkit/items/item_value.h"

// Which kind of option record an item takes.
enum class ItemValueKind : uint32_t {
  kNone = 0,
  kFrontEndField = 111,  // A 16-bit number of the front end's own, with a range.
  kTextLimits = 201,
  kOptionList = 202,
  kOptionEntry = 203,
  kInt8Range = 204,
  kInt16Range = 205,
  kInt32Range = 206,
  kInt64Range = 207,
  kUint8Range = 208,
  kUint16Range = 209,
  kUint32Range = 210,
  kUint64Range = 211,
  kProgress = 212,
};

struct ItemTextLimits {
  uint16_t min_length = 0;
  uint16_t max_length = 0;
};

struct ItemOption {
  std::u16string text;
  ItemValueType type = ItemValueType::kText;
};

struct ItemOptionList {
  std::vector<ItemOption> options;
  std::optional<std::u16string> title = {};
};

// The bounds of a signed type are sign-extended.
struct ItemNumericRange {
  uint64_t minimum = 0;
  uint64_t maximum = 0;
  uint64_t step = 0;
  NumericDisplayBase base = NumericDisplayBase::kSignedDecimal;
};

// Limits or lists the values that an item may take.
using ItemOptionRecord =
    std::variant<std::monostate, ItemTextLimits, ItemOptionList, ItemNumericRange>;

inline void GuiReleaseOptionRecord(ItemOptionRecord& record) { record = std::monostate{}; }
