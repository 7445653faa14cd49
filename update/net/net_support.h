// What the layers of the network client share.
#pragma once

#include <span>
#include <utility>

#include "engine/core/lib/status_code.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "update/net/net_protocols.h"

// One line of the debug trace. Credentials never go through here.
template <typename... Args>
void NetTrace(std::string_view format, const Args&... args) {
  StatusCodeDebugPrint(DebugLevel::kInfo, std::string(format) + '\n', args...);
}

// Passes a status on, and traces it when it is an error. The format takes the status.
inline EFI_STATUS NetCheck(EFI_STATUS status, std::string_view format) {
  if (EFI_ERROR(status)) NetTrace(format, status);
  return status;
}

void NetTraceAddress(std::string_view label, EFI_IPv4_ADDRESS address);

// For transaction ids and magic numbers; not for keys.
uint32_t Net_Random32();

// The DeviceHandle operation of an interface that runs on `Protocol`.
template <typename Protocol, typename Interface>
EFI_STATUS NetListDevices(Interface*, size_t* count, EFI_HANDLE** handles) {
  return LibBootServices->LocateHandleBuffer(ByProtocol, &Protocol::kServiceBinding, nullptr, count,
                                             handles);
}

// An instance of a network protocol on one controller. Closing it cancels its pending tokens, so
// it is declared after them.
template <typename Protocol>
class NetChild {
 public:
  NetChild() = default;
  NetChild(const NetChild&) = delete;
  NetChild& operator=(const NetChild&) = delete;
  ~NetChild() { Close(); }

  [[nodiscard]] EFI_STATUS Open(EFI_HANDLE controller, EFI_HANDLE agent) {
    Close();
    agent_ = agent;
    binding_ = HandleProtocol<EFI_SERVICE_BINDING_PROTOCOL>(controller, Protocol::kServiceBinding);
    if (!binding_) return EFI_UNSUPPORTED;
    RETURN_IF_ERROR(binding_->CreateChild(binding_, &child_));
    if (!child_) return EFI_LOAD_ERROR;
    void* protocol = nullptr;
    const EFI_STATUS status = LibBootServices->OpenProtocol(
        child_, &Protocol::kGuid, &protocol, agent_, child_, EFI_OPEN_PROTOCOL_BY_DRIVER);
    if (EFI_ERROR(status) || !protocol) {
      Close();
      return EFI_ERROR(status) ? status : EFI_LOAD_ERROR;
    }
    protocol_ = static_cast<Protocol*>(protocol);
    return EFI_SUCCESS;
  }

  EFI_STATUS Close() {
    if (std::exchange(protocol_, nullptr))
      LibBootServices->CloseProtocol(child_, &Protocol::kGuid, agent_, child_);
    return child_ ? binding_->DestroyChild(binding_, std::exchange(child_, nullptr)) : EFI_SUCCESS;
  }

  Protocol* get() const { return protocol_; }
  Protocol* operator->() const { return protocol_; }
  explicit operator bool() const { return protocol_ != nullptr; }

 private:
  EFI_SERVICE_BINDING_PROTOCOL* binding_ = nullptr;
  EFI_HANDLE agent_ = nullptr;
  EFI_HANDLE child_ = nullptr;
  Protocol* protocol_ = nullptr;
};

// A completion token with its event and done flag, for one operation at a time.
template <typename Data = void>
class NetCompletion {
 public:
  NetCompletion() = default;
  NetCompletion(const NetCompletion&) = delete;
  NetCompletion& operator=(const NetCompletion&) = delete;

  [[nodiscard]] EFI_STATUS Create() {
    return event_.Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, [this] { done_ = true; });
  }

  // The token for the next operation.
  NetToken<Data>* Arm(Data* packet = nullptr) {
    done_ = false;
    token_ = {event_.get(), EFI_NOT_READY, packet};
    return &token_;
  }

  // Calls `poll` until the operation ends, and returns its status; `stop` may end the wait before,
  // with its own error. After EFI_TIMEOUT or such an error the operation is still pending, and the
  // caller must cancel it.
  template <typename Poll, typename Stop>
  EFI_STATUS Wait(uint64_t seconds, Poll poll, Stop stop) {
    if (done_) return token_.Status;
    if (!timer_) RETURN_IF_ERROR(timer_.Create(EVT_TIMER));
    RETURN_IF_ERROR(
        LibBootServices->SetTimer(timer_.get(), TimerRelative, seconds * kTimerTicksPerSecond));
    timer_.Check();  // It may have run out after the last wait had ended.
    while (!done_) {
      poll();
      if (done_) break;
      if (timer_.Check()) return EFI_TIMEOUT;
      if (const EFI_STATUS stopped = stop(); EFI_ERROR(stopped)) return stopped;
    }
    return token_.Status;
  }
  template <typename Poll>
  EFI_STATUS Wait(uint64_t seconds, Poll poll) {
    return Wait(seconds, poll, [] { return EFI_SUCCESS; });
  }

  Data* packet() const { return token_.Packet; }

 private:
  NetToken<Data> token_{};
  volatile bool done_ = false;
  ScopedEvent event_;
  ScopedEvent timer_;
};

// The bounds of one exchange with a server, beyond the silence that each of its waits may last:
// a deadline for the whole, a least rate at which its bytes must come, and the user, who may give
// up waiting. Its waits ask it whether they may go on.
class NetWatch {
 public:
  // Asked now and then while a wait goes on; true when the user wants to wait no longer. What it
  // asks is one per machine (the console), so it needs no context.
  using GaveUp = bool (*)();

  // Begins an exchange that may last `seconds`. Only the timers can fail to be made.
  [[nodiscard]] EFI_STATUS Begin(uint64_t seconds, GaveUp gave_up);
  // From now on, the exchange may last `seconds` more.
  [[nodiscard]] EFI_STATUS Extend(uint64_t seconds);
  // From now on, each window of `seconds` must bring `bytes` at least.
  [[nodiscard]] EFI_STATUS LeastRate(uint64_t bytes, uint64_t seconds);
  void Arrived(uint64_t bytes) { window_bytes_ += bytes; }
  // Nothing bounds the waits any more but their own silence.
  void End();

  // EFI_SUCCESS while the waits may go on; EFI_ABORTED once the user gave up, EFI_TIMEOUT once the
  // deadline passed or a window brought too little. Each end is traced once, and stays.
  [[nodiscard]] EFI_STATUS Check();

 private:
  EFI_STATUS Stop(EFI_STATUS status, std::string_view trace);

  GaveUp gave_up_ = nullptr;
  ScopedEvent look_;  // When to ask the user again.
  ScopedEvent deadline_;
  ScopedEvent window_;
  uint64_t window_least_ = 0;
  uint64_t window_bytes_ = 0;
  uint64_t window_seconds_ = 0;
  EFI_STATUS ended_ = EFI_SUCCESS;
};

inline std::span<const NET_ROUTE> NetRoutesOf(const NET_IP_CONFIG* config) {
  if (!config || !config->RouteTable) return {};
  return {config->RouteTable, config->RouteTableSize};
}

// Adds the routes to a UDP4 or TCP4 instance.
template <typename Protocol>
[[nodiscard]] EFI_STATUS NetAddRoutes(Protocol& protocol, std::span<const NET_ROUTE> routes) {
  for (const NET_ROUTE& route : routes) {
    if (route.GatewayAddress.IsZero()) continue;
    RETURN_IF_ERROR(protocol.Routes(&protocol, false, &route.SubnetAddress, &route.SubnetMask,
                                    &route.GatewayAddress));
  }
  return EFI_SUCCESS;
}
