#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "update/net/net_support.h"

// What one receive asks for.
inline constexpr size_t kTcpReceiveSize = 4096;

// One TCP connection, with operations that wait for their result, and never for ever. An operation
// that fails, or whose wait its watch ends, resets the connection.
class TCP4_PACK {
 public:
  struct Endpoints {
    EFI_HANDLE agent;
    EFI_HANDLE device;
    EFI_IPv4_ADDRESS station;
    EFI_IPv4_ADDRESS subnet_mask;
    EFI_IPv4_ADDRESS server;
    uint16_t port;
    std::vector<NET_ROUTE> routes;
  };

  [[nodiscard]] EFI_STATUS Connect(const Endpoints& endpoints);
  [[nodiscard]] EFI_STATUS Send(std::string text);
  // `piece` is valid until the next call.
  [[nodiscard]] EFI_STATUS Receive(ByteView& piece);
  // Straight into the caller's memory.
  [[nodiscard]] EFI_STATUS Receive(MutableByteView into, size_t& received);
  EFI_STATUS Close();
  // Resets the connection, so that the server learns at once that nobody listens any more.
  void Abort();
  // What bounds the waits of the exchanges on this connection besides the server's silence; it must
  // outlive the connection.
  void Watch(NetWatch* watch) { watch_ = watch; }

  bool IsOpen() const { return static_cast<bool>(tcp_); }

 private:
  EFI_STATUS Configure(const Endpoints& endpoints);

  // Waits for the operation whose call returned `started`.
  template <typename Data>
  EFI_STATUS Finish(EFI_STATUS started, NetCompletion<Data>& completion);

  NetWatch* watch_ = nullptr;
  std::array<uint8_t, kTcpReceiveSize> buffer_;
  NetCompletion<> control_;
  NetCompletion<> reset_;  // Apart, as a connect may still be pending on `control_`.
  NetCompletion<EFI_TCP4_TRANSMIT_DATA> transmit_;
  NetCompletion<EFI_TCP4_RECEIVE_DATA> receive_;
  NetChild<EFI_TCP4_PROTOCOL> tcp_;
};
