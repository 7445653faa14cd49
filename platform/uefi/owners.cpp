#include "platform/uefi/owners.h"

#include <cstring>
#include <utility>

namespace {

void RunHandler(EFI_EVENT, void* context) {
  // A copy, because the handler may close the event that owns it.
  const ScopedEvent::Handler handler = *static_cast<ScopedEvent::Handler*>(context);
  handler();
}

}  // namespace

void* PoolCopy(const void* data, size_t size) {
  void* copy = nullptr;
  if (EFI_ERROR(LibBootServices->AllocatePool(EfiBootServicesData, size, &copy))) return nullptr;
  if (size != 0) std::memcpy(copy, data, size);
  return copy;
}

PagePtr AllocatePageBuffer(size_t size) {
  const size_t pages = size / EFI_PAGE_SIZE + (size % EFI_PAGE_SIZE != 0);
  EFI_PHYSICAL_ADDRESS address = 0;
  if (pages == 0 || EFI_ERROR(LibBootServices->AllocatePages(AllocateAnyPages, EfiBootServicesData,
                                                             pages, &address))) {
    return nullptr;
  }
  return PagePtr(reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(address)), {pages});
}

ScopedEvent::ScopedEvent(ScopedEvent&& other) noexcept { *this = std::move(other); }

ScopedEvent& ScopedEvent::operator=(ScopedEvent&& other) noexcept {
  if (this == &other) return *this;
  Close();
  event_ = std::exchange(other.event_, nullptr);
  registration_ = std::exchange(other.registration_, nullptr);
  handler_ = std::move(other.handler_);
  return *this;
}

EFI_STATUS ScopedEvent::CreateEx(uint32_t type, EFI_TPL tpl, Handler handler,
                                 const EFI_GUID* group) {
  Close();
  if (handler) handler_ = std::make_unique<Handler>(std::move(handler));
  const EFI_EVENT_NOTIFY notify = handler_ ? RunHandler : nullptr;
  EFI_EVENT event = nullptr;
  RETURN_IF_ERROR(
      group ? LibBootServices->CreateEventEx(type, tpl, notify, handler_.get(), group, &event)
            : LibBootServices->CreateEvent(type, tpl, notify, handler_.get(), &event));
  event_ = event;
  return EFI_SUCCESS;
}

EFI_STATUS ScopedEvent::Create(uint32_t type, EFI_TPL tpl, Handler handler) {
  return CreateEx(type, tpl, std::move(handler), nullptr);
}

EFI_STATUS ScopedEvent::CreateTimer(EFI_TIMER_DELAY kind, uint64_t ticks, Handler handler) {
  const uint32_t type = handler ? EVT_TIMER | EVT_NOTIFY_SIGNAL : EVT_TIMER;
  RETURN_IF_ERROR(Create(type, TPL_CALLBACK, std::move(handler)));
  const EFI_STATUS status = LibBootServices->SetTimer(event_, kind, ticks);
  if (EFI_ERROR(status)) Close();
  return status;
}

EFI_STATUS ScopedEvent::CreateInGroup(const EFI_GUID& group, Handler handler) {
  return CreateEx(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, std::move(handler), &group);
}

EFI_STATUS ScopedEvent::CreateProtocolNotify(const EFI_GUID& protocol, Handler handler) {
  RETURN_IF_ERROR(Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, std::move(handler)));
  const EFI_STATUS status =
      LibBootServices->RegisterProtocolNotify(&protocol, event_, &registration_);
  if (EFI_ERROR(status)) Close();
  return status;
}

void ScopedEvent::Close() {
  if (event_) LibBootServices->CloseEvent(std::exchange(event_, nullptr));
  registration_ = nullptr;
  handler_.reset();
}

EFI_STATUS SignalEventGroup(const EFI_GUID& group) {
  ScopedEvent member;
  RETURN_IF_ERROR(member.CreateInGroup(group, [] {}));
  return LibBootServices->SignalEvent(member.get());
}
