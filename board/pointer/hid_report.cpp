#include "board/pointer/hid_report.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/base/byte_reader.h"

namespace board {
namespace {

using Field = HidPointerLayout::Field;

// An item's first byte without its two size bits.
enum class ItemTag : uint8_t {
  kUsagePage = 0x04,
  kUsage = 0x08,
  kLogicalMinimum = 0x14,
  kUsageMinimum = 0x18,
  kLogicalMaximum = 0x24,
  kReportSize = 0x74,
  kInput = 0x80,
  kReportId = 0x84,
  kOutput = 0x90,
  kReportCount = 0x94,
  kCollection = 0xA0,
  kFeature = 0xB0,
};
constexpr uint8_t kItemSizeBits = 0x03;

constexpr uint32_t kInputConstant = 0x01;
constexpr uint32_t kInputRelative = 0x04;
constexpr uint32_t kApplicationCollection = 1;

// A usage with its page in the upper half.
constexpr uint32_t kUsagePointer = 0x0001'0001;
constexpr uint32_t kUsageMouse = 0x0001'0002;
constexpr uint32_t kUsageX = 0x0001'0030;
constexpr uint32_t kUsageY = 0x0001'0031;
constexpr uint32_t kUsageWheel = 0x0001'0038;
constexpr uint32_t kUsageFirstButton = 0x0009'0001;

constexpr uint32_t kMaxFieldBits = 32;
constexpr uint32_t kMaxFieldsPerItem = 256;

int32_t SignExtend(uint32_t value, uint32_t bits) {
  return bits == 0 ? 0 : static_cast<int32_t>(value << (32 - bits)) >> (32 - bits);
}

class DescriptorParser {
 public:
  void Apply(ItemTag tag, uint32_t value, uint32_t bits) {
    switch (tag) {
      case ItemTag::kUsagePage:
        page_ = value;
        break;
      case ItemTag::kUsage:
        usages_.push_back(FullUsage(value, bits));
        break;
      case ItemTag::kUsageMinimum:
        first_usage_ = FullUsage(value, bits);
        break;
      case ItemTag::kLogicalMinimum:
        next_.minimum = SignExtend(value, bits);
        break;
      case ItemTag::kLogicalMaximum:
        next_.maximum = next_.minimum < 0 ? SignExtend(value, bits) : static_cast<int32_t>(value);
        break;
      case ItemTag::kReportSize:
        next_.bit_count = value;
        break;
      case ItemTag::kReportCount:
        count_ = std::min(value, kMaxFieldsPerItem);
        break;
      case ItemTag::kReportId:
        BeginReport(static_cast<uint8_t>(value));
        break;
      case ItemTag::kCollection:
        if (value == kApplicationCollection) {
          in_pointer_ = UsageOf(0) == kUsageMouse || UsageOf(0) == kUsagePointer;
        }
        ForgetUsages();
        break;
      case ItemTag::kInput:
        AddInput(value);
        ForgetUsages();
        break;
      case ItemTag::kOutput:
      case ItemTag::kFeature:
        ForgetUsages();
        break;
    }
  }

  std::optional<HidPointerLayout> Result() const {
    return HasAxes() ? std::optional(layout_) : std::nullopt;
  }

 private:
  bool HasAxes() const { return layout_.x.bit_count != 0 && layout_.y.bit_count != 0; }

  uint32_t FullUsage(uint32_t value, uint32_t bits) const {
    return bits == 32 ? value : page_ << 16 | value;
  }

  uint32_t UsageOf(uint32_t index) const {
    if (index < usages_.size()) return usages_[index];
    return first_usage_ == 0 ? 0 : first_usage_ + index;
  }

  void ForgetUsages() {
    usages_.clear();
    first_usage_ = 0;
  }

  void BeginReport(uint8_t id) {
    if (id == report_id_) return;
    report_id_ = id;
    next_.bit_offset = 8;
    if (!HasAxes()) layout_ = {.report_id = id};
  }

  Field* FieldFor(uint32_t usage) {
    if (usage == kUsageX) return &layout_.x;
    if (usage == kUsageY) return &layout_.y;
    if (usage == kUsageWheel) return &layout_.wheel;
    const uint32_t button = usage - kUsageFirstButton;
    return button < layout_.buttons.size() ? &layout_.buttons[button] : nullptr;
  }

  void AddInput(uint32_t flags) {
    const bool wanted = in_pointer_ && report_id_ == layout_.report_id &&
                        !(flags & kInputConstant) && next_.bit_count <= kMaxFieldBits;
    next_.relative = flags & kInputRelative;
    for (uint32_t index = 0; index < count_; ++index, next_.bit_offset += next_.bit_count) {
      if (Field* field = wanted ? FieldFor(UsageOf(index)) : nullptr) *field = next_;
    }
  }

  HidPointerLayout layout_;
  Field next_;
  uint32_t count_ = 0;
  uint32_t page_ = 0;
  uint8_t report_id_ = 0;
  bool in_pointer_ = false;
  std::vector<uint32_t> usages_;
  uint32_t first_usage_ = 0;
};

bool Holds(ByteView report, const Field& field) {
  return RangeFits(field.bit_offset, field.bit_count, report.size() * 8);
}

int32_t ValueOf(ByteView report, const Field& field) {
  if (!Holds(report, field)) return 0;
  uint32_t value = 0;
  for (uint32_t i = 0; i < field.bit_count; ++i) {
    const uint32_t bit = field.bit_offset + i;
    value |= (report[bit / 8] >> bit % 8 & 1u) << i;
  }
  return field.minimum < 0 ? SignExtend(value, field.bit_count) : static_cast<int32_t>(value);
}

PointerReport::Axis AxisOf(ByteView report, const Field& field) {
  const int32_t value = ValueOf(report, field);
  if (field.relative) return {.value = value};
  const auto above_minimum = [&](int64_t number) {
    constexpr int64_t kLargest = std::numeric_limits<int32_t>::max() - 1;
    return static_cast<int32_t>(std::clamp<int64_t>(number - field.minimum, 0, kLargest));
  };
  // A device may report past its own maximum; the position stays within the range all the same.
  const int32_t range = above_minimum(field.maximum) + 1;
  return {.value = std::min(above_minimum(value), range - 1), .range = range};
}

}  // namespace

std::optional<HidPointerLayout> ParseHidPointerLayout(ByteView descriptor) {
  constexpr uint32_t kDataSizes[] = {0, 1, 2, 4};
  DescriptorParser parser;
  for (ByteReader in(descriptor); in.Remaining() > 0;) {
    const uint8_t prefix = in.U8();
    const uint32_t size = kDataSizes[prefix & kItemSizeBits];
    uint32_t value = 0;
    for (uint32_t i = 0; i < size; ++i) value |= uint32_t{in.U8()} << 8 * i;
    if (!in.Ok()) return std::nullopt;
    parser.Apply(static_cast<ItemTag>(prefix & ~kItemSizeBits), value, 8 * size);
  }
  return parser.Result();
}

std::optional<PointerReport> DecodeHidReport(const HidPointerLayout& layout, ByteView report) {
  if (!Holds(report, layout.x) || !Holds(report, layout.y)) return std::nullopt;
  if (layout.report_id != 0 && report[0] != layout.report_id) return std::nullopt;
  return PointerReport{.x = AxisOf(report, layout.x),
                       .y = AxisOf(report, layout.y),
                       .primary = ValueOf(report, layout.buttons[0]) != 0,
                       .secondary = ValueOf(report, layout.buttons[1]) != 0,
                       .middle = ValueOf(report, layout.buttons[2]) != 0,
                       .wheel = ValueOf(report, layout.wheel)};
}

}  // namespace board
