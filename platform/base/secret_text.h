#pragma once

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/bytes.h"

// A text that must not outlive its use, such as a typed password. Its buffer never grows, so no
// stray copy is left behind; it is padded with zeros, and wiped when the text goes.
class SecretText {
 public:
  // Keeps as much of `text` as fits.
  explicit SecretText(size_t capacity = 0, std::u16string_view text = {}) : units_(capacity + 1) {
    text.copy(units_.data(), capacity);
  }
  explicit SecretText(std::u16string_view text) : SecretText(text.size(), text) {}
  SecretText(const SecretText&) = default;
  SecretText& operator=(SecretText other) {
    units_.swap(other.units_);
    return *this;
  }
  ~SecretText() { Clear(); }

  size_t Capacity() const { return units_.size() - 1; }
  size_t Length() const { return View().size(); }
  bool IsEmpty() const { return Length() == 0; }

  // False when the text is full.
  bool Append(char16_t character) {
    if (Length() == Capacity()) return false;
    units_[Length()] = character;
    return true;
  }
  void RemoveLast() {
    if (!IsEmpty()) units_[Length() - 1] = 0;
  }
  void Clear() { SecureWipe(AsWritableBytes(units_)); }

  // Capacity() units and a terminator.
  char16_t* Buffer() { return units_.data(); }
  const char16_t* Buffer() const { return units_.data(); }

  std::u16string_view View() const { return Padded().substr(0, Padded().find(u'\0')); }
  // The whole capacity, as it would lie in a fixed field.
  std::u16string_view Padded() const { return {units_.data(), Capacity()}; }

 private:
  std::vector<char16_t> units_;
};
