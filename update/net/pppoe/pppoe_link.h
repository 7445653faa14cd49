#pragma once

#include "update/net/ppp/ppp_session.h"
#include "update/net/pppoe/pppoe_frame.h"

enum PPPOE_STATE : uint16_t {
  PPPOE_STATE_IDLE,
  PPPOE_STATE_PADI,
  PPPOE_STATE_PADR,
  PPPOE_STATE_SESSION,
  PPPOE_STATE_PADT
};

struct PPPOE_ADDRESS {
  EthernetAddress Server;
  EthernetAddress Client;
  uint16_t SessionId;
};

// One attempt at a PPPoE link, from discovery to its end, with the PPP session that runs over it.
// Like that session it knows nothing of the firmware: frames and half-second ticks go in, frames
// come out.
class PppoeLink {
 public:
  using Transmit = std::function<void(Bytes frame)>;

  // Fills in the rest of `config`, whose credentials must be no longer than kPppCredentialLength.
  PppoeLink(PPPOE_CONFIG& config, EthernetAddress own_address, Transmit transmit);
  PppoeLink(const PppoeLink&) = delete;
  PppoeLink& operator=(const PppoeLink&) = delete;

  void BeginDiscovery();
  void BeginSession() { PPP_Open(ppp_); }
  void Receive(ByteView bytes);
  void Tick();
  void PPPOETerminate();

  PPPOE_STATE state() const { return state_; }
  PPPOE_FAIL failure() const { return ppp_.Failure; }
  const PPPOE_ADDRESS& address() const { return address_; }
  const PPP_SESSION& ppp() const { return ppp_; }

 private:
  void PPPOE_Send_PADI();
  void PPPOE_Send_PADR();
  void PPPOE_Send_PADT();
  Bytes PPPOE_Alloc_Session_Frame(uint16_t protocol, ByteView packet) const;
  void SendDiscovery(EthernetAddress destination, PppoeCode code, ByteView tags);

  void OnDiscovery(const PPPOE_FRAME& frame);
  void OnOffer(const PPPOE_FRAME& frame, const PppoeTags& tags);
  void OnConfirmation(const PPPOE_FRAME& frame, const PppoeTags& tags);
  void OnSessionFrame(const PPPOE_FRAME& frame);

  bool IsOurService(ByteView name) const;
  void KeepConcentrator(ByteView name, ByteView cookie);
  void FailDiscovery();

  PPPOE_CONFIG& config_;
  Transmit transmit_;
  PPPOE_STATE state_ = PPPOE_STATE_IDLE;
  PPPOE_ADDRESS address_{};
  uint32_t host_uniq_ = 0;
  Bytes ac_name_;
  Bytes ac_cookie_;
  PPP_SESSION ppp_;
};
