// A screen or popup that the setup session owns while it is open. The session names its type
// without knowing it: only the file that opens it needs its definition.
#pragma once

#include <memory>
#include <utility>

template <typename T>
class SessionSlot {
 public:
  using Owned = std::unique_ptr<T, void (*)(T*)>;

  SessionSlot() = default;
  SessionSlot(const SessionSlot&) = delete;
  SessionSlot& operator=(const SessionSlot&) = delete;

  // Closes what is open, then opens a new one.
  template <typename... Args>
  T& emplace(Args&&... args) {
    reset();
    object_ = Owned(new T(std::forward<Args>(args)...), [](T* object) { delete object; });
    return *object_;
  }
  void reset() { object_.reset(); }
  // Hands the open one over, for instance to be freed once the event that closed it is done.
  [[nodiscard]] Owned Take() { return std::exchange(object_, Owned(nullptr, nullptr)); }

  T* get() const { return object_.get(); }
  explicit operator bool() const { return object_ != nullptr; }
  T* operator->() const { return object_.get(); }
  T& operator*() const { return *object_; }

 private:
  Owned object_{nullptr, nullptr};
};
