// Owners that give firmware resources back at the end of their scope.
#pragma once

#include <functional>
#include <memory>

#include "platform/uefi/services.h"

struct PoolDeleter {
  void operator()(const void* buffer) const {
    LibBootServices->FreePool(const_cast<void*>(buffer));
  }
};

// A buffer from the boot-services pool, usually one that a protocol has handed over.
template <typename T>
using PoolPtr = std::unique_ptr<T, PoolDeleter>;

// A pool copy of `size` bytes for a caller that will free it; null when memory is short.
void* PoolCopy(const void* data, size_t size);

struct PageDeleter {
  size_t pages = 0;
  void operator()(uint8_t* block) const {
    LibBootServices->FreePages(reinterpret_cast<uintptr_t>(block), pages);
  }
};

// Whole pages of boot-services data, for a buffer of megabytes that outlives its maker: the page
// allocator hands one out, and takes it back, in a small part of the time that the pool takes.
using PagePtr = std::unique_ptr<uint8_t, PageDeleter>;

// At least `size` bytes, not cleared; null when memory is short.
PagePtr AllocatePageBuffer(size_t size);

class ScopedTpl {
 public:
  explicit ScopedTpl(EFI_TPL tpl) : previous_(LibBootServices->RaiseTPL(tpl)) {}
  ScopedTpl(const ScopedTpl&) = delete;
  ScopedTpl& operator=(const ScopedTpl&) = delete;
  ~ScopedTpl() { LibBootServices->RestoreTPL(previous_); }

 private:
  EFI_TPL previous_;
};

// An event with its handler. Each Create closes the event that was held before. A handler may close
// its own event.
class ScopedEvent {
 public:
  using Handler = std::function<void()>;

  ScopedEvent() = default;
  ScopedEvent(ScopedEvent&& other) noexcept;
  ScopedEvent& operator=(ScopedEvent&& other) noexcept;
  ~ScopedEvent() { Close(); }

  // Without a handler the event is one to poll with Check() or to wait for.
  [[nodiscard]] EFI_STATUS Create(uint32_t type, EFI_TPL tpl = TPL_CALLBACK, Handler handler = {});
  [[nodiscard]] EFI_STATUS CreateTimer(EFI_TIMER_DELAY kind, uint64_t ticks, Handler handler = {});
  [[nodiscard]] EFI_STATUS CreateInGroup(const EFI_GUID& group, Handler handler);
  // Runs the handler whenever `protocol` is installed on any handle.
  [[nodiscard]] EFI_STATUS CreateProtocolNotify(const EFI_GUID& protocol, Handler handler);

  void Close();

  // True, once, when an event without a handler has been signalled.
  bool Check() const { return event_ && LibBootServices->CheckEvent(event_) == EFI_SUCCESS; }

  EFI_EVENT get() const { return event_; }
  void* registration() const { return registration_; }
  explicit operator bool() const { return event_ != nullptr; }

 private:
  EFI_STATUS CreateEx(uint32_t type, EFI_TPL tpl, Handler handler, const EFI_GUID* group);

  EFI_EVENT event_ = nullptr;
  void* registration_ = nullptr;
  std::unique_ptr<Handler> handler_;  // On the heap: the firmware keeps its address.
};

// Signals every event of a group.
EFI_STATUS SignalEventGroup(const EFI_GUID& group);
