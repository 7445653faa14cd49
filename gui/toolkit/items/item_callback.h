#pragma once

#include <cstdint>
#include <functional>
#include <utility>

// What an item does when it is activated; counted, so that an owner can share it with its parts.
class CItemCallback {
 public:
  // The creator holds the first reference.
  static CItemCallback* Create(std::function<void(uint32_t)> action) {
    return new CItemCallback(std::move(action));
  }

  void AddRef() { ++references_; }
  void Release();
  void Invoke(uint32_t argument = 0);

 private:
  explicit CItemCallback(std::function<void(uint32_t)> action) : action_(std::move(action)) {}

  std::function<void(uint32_t)> action_;
  uint32_t references_ = 1;
};
