#pragma once

#include <list>

#include "platform/base/bytes.h"
#include "update/net/net_support.h"

// The frames of one ethertype on one network card, through the Managed Network protocol. It is used
// at TPL_CALLBACK, which is also where it delivers.
class FrameChannel {
 public:
  using Receiver = std::function<void(ByteView frame)>;

  ~FrameChannel() { Close(); }

  [[nodiscard]] EFI_STATUS Open(EFI_HANDLE controller, EFI_HANDLE agent, uint16_t ether_type,
                                Receiver receiver);
  void Close();

  EthernetAddress OwnAddress() const { return own_address_; }

  // A frame that cannot be sent counts as lost on the wire.
  void PPPOE_Send_Frame(Bytes frame);

  // Takes in a frame that the card has received, if there is one. Without it only the network
  // stack's timer takes them in, one frame a tick, and a peer that floods the cable pushes the
  // frames that matter out of the card's queue.
  void Poll();

 private:
  struct Transmission {
    ~Transmission() { SecureWipe(frame); }

    Bytes frame;
    EFI_MANAGED_NETWORK_TRANSMIT_DATA data;
    NetToken<EFI_MANAGED_NETWORK_TRANSMIT_DATA> token;
    ScopedEvent sent;
  };

  EFI_STATUS PostReceive();
  void OnReceived();

  Receiver receiver_;
  EthernetAddress own_address_{};
  std::list<Transmission> transmissions_;
  ScopedEvent received_;
  NetToken<EFI_MANAGED_NETWORK_RECEIVE_DATA> receive_token_{};
  NetChild<EFI_MANAGED_NETWORK_PROTOCOL> mnp_;
};
