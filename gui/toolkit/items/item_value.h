#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

// How the bytes of an `ItemValue` are to be read.
enum class ItemValueType : uint32_t {
  kNone = 0,
  kUint8 = 101,
  kUint16 = 102,
  kUint32 = 103,
  kUint64 = 104,
  kText = 105,
  kOption = 106,  // Bound as a 16-bit option index; converted as the option's text.
  kBoolean = 107,
  kDate = 108,  // `EFI_TIME`, like the two kinds of time.
  kTime = 109,
  kInt8 = 110,
  kInt16 = 111,
  kInt32 = 112,
  kInt64 = 113,
  kPassword = 114,
  kReadOnlyText = 115,
  kHourMinute = 116,
  kPictureLabel = 117,    // The text on a labeled picture, which reads it itself.
  kIdentifierList = 202,  // The 16-bit identifiers of a sortable list's rows.
};

enum class NumericDisplayBase : uint8_t {
  kSignedDecimal = 0x00,
  kUnsignedDecimal = 0x10,
  kHexadecimal = 0x20,
};

// The width in bytes of an integer type; 0 for all others.
size_t IntegerWidthOf(ItemValueType type);
inline bool IsIntegerType(ItemValueType type) { return IntegerWidthOf(type) != 0; }
constexpr bool IsSignedType(ItemValueType type) {
  return type >= ItemValueType::kInt8 && type <= ItemValueType::kInt64;
}

// The value of an item or the argument of its event, as the little-endian bytes that a variable
// would hold. Bytes that a reader misses count as zero. An empty text is a value; no bytes are
// none. The bytes are wiped when they are given up, as they may be a password.
class ItemValue {
 public:
  ItemValue() = default;
  explicit ItemValue(ByteView bytes) : bytes_(bytes.begin(), bytes.end()) {}
  ItemValue(const ItemValue&) = default;
  ItemValue(ItemValue&&) = default;
  ItemValue& operator=(ItemValue other);
  ~ItemValue();

  // Eight bytes, of which a narrower reader takes the low ones.
  static ItemValue FromInteger(uint64_t number);
  static ItemValue FromText(std::u16string_view text);
  static ItemValue FromTime(const EFI_TIME& time);
  static ItemValue FromIdentifiers(std::span<const uint16_t> identifiers);

  explicit operator bool() const { return !bytes_.empty(); }
  bool operator==(const ItemValue&) const = default;

  ByteView GetBytes() const { return bytes_; }
  // The first `width` bytes, at most eight, as an unsigned number.
  uint64_t AsInteger(size_t width = sizeof(uint64_t)) const;
  bool AsBoolean() const { return AsInteger(1) != 0; }
  uint16_t AsOptionIndex() const { return static_cast<uint16_t>(AsInteger()); }
  std::u16string AsText() const;
  EFI_TIME AsTime() const;
  std::vector<uint16_t> AsIdentifiers() const;

 private:
  Bytes bytes_;
};

// Nothing for an absent value or a type that has no text.
std::optional<std::u16string> GuiValueToText(
    const ItemValue& value, ItemValueType type,
    NumericDisplayBase base = NumericDisplayBase::kSignedDecimal);

// Decimal reading stops at the first character that is no digit; hexadecimal reading refuses such a
// text. No value either for a number beyond 64 bits or a type that is not typed in.
ItemValue GuiTextToValue(std::u16string_view text, ItemValueType type, NumericDisplayBase base);

// The characters that an integer value takes in `base`, with its sign. Zero takes none.
uint16_t GuiValueDigitCount(const ItemValue& value, NumericDisplayBase base, ItemValueType type);

// The value of an integer type, extended to 64 bits as its signedness asks.
std::optional<int64_t> GuiReadIntegerValue(const ItemValue& value, ItemValueType type);

std::u16string GuiIntToDecimalText(int64_t number);
std::optional<std::u16string> GuiTimeToText(const EFI_TIME& time, ItemValueType type);
