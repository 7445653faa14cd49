#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "update/net/net_support.h"

// What one receive asks for.
inline constexpr size_t kTcpReceiveSize = 4096;

// One TCP connection, with operations that wait for their result, and never for ever. An operation
// that fails closes the connection.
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
  void Abort() { tcp_.Close(); }

  bool IsOpen() const { return static_cast<bool>(tcp_); }

 private:
  EFI_STATUS Configure(const Endpoints& endpoints);

  // Waits for the operation whose call returned `started`.
  template <typename Data>
  EFI_STATUS Finish(EFI_STATUS started, NetCompletion<Data>& completion);

  std::array<uint8_t, kTcpReceiveSize> buffer_;
  NetCompletion<> control_;
  NetCompletion<EFI_TCP4_TRANSMIT_DATA> transmit_;
  NetCompletion<EFI_TCP4_RECEIVE_DATA> receive_;
  NetChild<EFI_TCP4_PROTOCOL> tcp_;
};
