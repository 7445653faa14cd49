// Walking the opcodes of a form package in place.
//
// An IfrOp only ever lies in a package that IfrCheckPackage() accepted, so its length is sane and
// every scope has its end: walks need no bounds of their own.
#pragma once

#include <algorithm>
#include <cstring>

#include "platform/base/bytes.h"
#include "platform/uefi/ifr.h"

class IfrOp;

// A run of opcodes, for range-based loops.
class IfrRange {
 public:
  enum class Step { kIntoScopes, kOverScopes };

  struct Iterator {
    const IfrOp& operator*() const { return *op; }
    Iterator& operator++();
    bool operator!=(const Iterator& other) const { return op < other.op; }

    const IfrOp* op;
    Step step;
  };

  IfrRange(const IfrOp* first, const IfrOp* end, Step step)
      : first_(first), end_(end), step_(step) {}

  Iterator begin() const { return {first_, step_}; }
  Iterator end() const { return {end_, step_}; }

  // The first opcode of a kind, or null.
  const IfrOp* Find(uint8_t code) const;

 private:
  const IfrOp* first_;
  const IfrOp* end_;
  Step step_;
};

class IfrOp {
 public:
  IfrOp() = delete;
  IfrOp(const IfrOp&) = delete;

  static const IfrOp* At(const uint8_t* bytes) { return reinterpret_cast<const IfrOp*>(bytes); }

  uint8_t Code() const { return header_.OpCode; }
  size_t Length() const { return header_.Length; }
  bool OpensScope() const { return header_.Scope && Code() != EFI_IFR_END_OP; }
  const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(this); }

  // The opcode's bytes from `offset` on.
  ByteView Tail(size_t offset) const {
    return ByteView(Data(), Length()).subspan(std::min(offset, Length()));
  }

  // A copy of the fields at `offset`. Whatever lies beyond the opcode reads as zero.
  template <typename T>
  T As(size_t offset = 0) const {
    T fields{};
    const ByteView bytes = Tail(offset);
    std::memcpy(static_cast<void*>(&fields), bytes.data(), std::min(sizeof(T), bytes.size()));
    return fields;
  }

  // The little-endian number of `width` bytes (8 at most) at `offset`.
  uint64_t Number(size_t offset, size_t width) const;

  const IfrOp* Next() const { return At(Data() + Length()); }
  // The opcode behind this one and the whole scope that it opens.
  const IfrOp* NextSibling() const;
  // The END that closes this opcode's scope; Next() when it opens none.
  const IfrOp* ScopeEnd() const;

  // The opcodes directly in this one's scope.
  IfrRange Children() const { return {Next(), ScopeEnd(), IfrRange::Step::kOverScopes}; }
  // Every opcode in this one's scope, at any depth.
  IfrRange Descendants() const { return {Next(), ScopeEnd(), IfrRange::Step::kIntoScopes}; }

  // Whether it starts with an EFI_IFR_QUESTION_HEADER.
  bool IsQuestion() const;
  bool IsForm() const { return Code() == EFI_IFR_FORM_OP || Code() == EFI_IFR_FORM_MAP_OP; }
  // Suppress-if, gray-out-if or disable-if.
  bool IsGuard() const;
  // Inconsistent-if or no-submit-if.
  bool IsCheck() const;
  // An operand or operator of an expression.
  bool IsExpression() const;

 private:
  EFI_IFR_OP_HEADER header_;
};

inline IfrRange::Iterator& IfrRange::Iterator::operator++() {
  op = step == Step::kIntoScopes ? op->Next() : op->NextSibling();
  return *this;
}

// The size of a value of an IFR type; 0 for the types without a fixed size.
size_t IfrTypeSize(uint8_t type);

// The length of a guard or check together with its expression; 0 for any other opcode.
size_t IfrConditionExprLength(const IfrOp* condition);

// The scopes that are open at `target` on a walk from `first`, outermost first.
std::vector<const IfrOp*> IfrEnclosingScopes(const IfrOp* first, const IfrOp* target);
