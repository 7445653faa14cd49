// The values that IFR expressions work on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/forms/records.h"

// Numbered like the IFR's own types.
enum class ExprType : uint8_t {
  kUint8,
  kUint16,
  kUint32,
  kUint64,
  kBoolean,
  kTime,
  kDate,
  kString,
  kUndefined,
};

struct ExprStackEntry {
  ExprType type = ExprType::kUndefined;
  uint64_t number = 0;
  // A string is held as its text, so that evaluating adds nothing to the driver's string package.
  // There is none when its id named no string.
  std::optional<std::u16string> text = std::nullopt;

  static ExprStackEntry Uint64(uint64_t value) { return {ExprType::kUint64, value}; }
  static ExprStackEntry Boolean(bool value) { return {ExprType::kBoolean, value}; }
  static ExprStackEntry String(std::optional<std::u16string> text) {
    return {ExprType::kString, 0, std::move(text)};
  }

  bool IsInteger() const { return type <= ExprType::kUint64; }
  bool IsScalar() const { return type <= ExprType::kDate; }
  bool IsString() const { return type == ExprType::kString; }
  bool IsDefined() const { return type != ExprType::kUndefined; }
  bool IsTrue() const { return IsScalar() && number != 0; }

  // The value as a question of `width` bytes stores it.
  Bytes ToStorage(size_t width) const;
};

// Like ByteReader, it remembers the first failure, so an operator pops all its operands and the
// evaluator asks once. A failed pop gives an empty value, and a push that finds no memory for the
// stack to grow leaves the stack as it was.
class ExprValueStack {
 public:
  void ExprValueStackPush(ExprStackEntry entry);
  // EFI_ACCESS_DENIED when the stack is empty.
  ExprStackEntry ExprValueStackPop();

  // Operands of one type; `error` is the status for any other.
  uint64_t PopInteger(EFI_STATUS error);
  uint64_t PopScalar();
  bool PopBoolean();
  // A string that was not found fails with `missing`.
  std::u16string PopText(EFI_STATUS error = EFI_UNSUPPORTED, EFI_STATUS missing = EFI_NOT_FOUND);
  // A question id or a string id.
  uint16_t PopId();

  void Fail(EFI_STATUS error);
  EFI_STATUS Status() const { return status_; }
  size_t Size() const { return entries_.size(); }

 private:
  // An expression holds a handful of values, so after its first push a stack seldom grows again.
  static constexpr size_t kStackGrowth = 100;

  // Room for kStackGrowth more entries; false when there is no memory for them.
  [[nodiscard]] bool ExprStackGrow();

  std::vector<ExprStackEntry> entries_;
  EFI_STATUS status_ = EFI_SUCCESS;
};
