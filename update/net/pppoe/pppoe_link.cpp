#include "update/net/pppoe/pppoe_link.h"

#include <algorithm>

#include "update/net/net_support.h"

namespace {

constexpr uint8_t kServiceName[] = {'B', 'I', 'O', 'S'};
constexpr uint32_t kMostRetries = 5;
constexpr uint16_t kLcpRequestLength = 14;

}  // namespace

PppoeLink::PppoeLink(PPPOE_CONFIG& config, EthernetAddress own_address, Transmit transmit)
    : config_(config),
      transmit_(std::move(transmit)),
      address_{.Client = own_address},
      ppp_{config, [this](uint16_t protocol, ByteView packet) {
             transmit_(PPPOE_Alloc_Session_Frame(protocol, packet));
           }} {
  config.ServiceName = kServiceName;
  config.ServiceNameLength = sizeof kServiceName;
  config.MRU = kPppoeMtu;
  config.MruEnabled = true;
  config.AccmEnabled = false;
  config.RequestLength = kLcpRequestLength;
  config.NameLength = static_cast<uint8_t>(std::strlen(config.Login_Name));
  config.PasswordLength = static_cast<uint8_t>(std::strlen(config.Login_Password));
}

void PppoeLink::BeginDiscovery() {
  state_ = PPPOE_STATE_PADI;
  config_.RetryCount = 0;
  PPPOE_Send_PADI();
}

void PppoeLink::Tick() {
  if (state_ == PPPOE_STATE_SESSION) return PPP_Tick(ppp_);
  if (state_ != PPPOE_STATE_PADI && state_ != PPPOE_STATE_PADR) return;
  if (config_.RetryCount == kMostRetries) {
    NetTrace("%a retries exceeded", state_ == PPPOE_STATE_PADI ? "PADI" : "PADR");
    return FailDiscovery();
  }
  ++config_.RetryCount;
  state_ == PPPOE_STATE_PADI ? PPPOE_Send_PADI() : PPPOE_Send_PADR();
}

void PppoeLink::PPPOETerminate() {
  NetTrace("PPPOETerminate");
  if (state_ == PPPOE_STATE_SESSION) PPPOE_Send_PADT();
  state_ = PPPOE_STATE_IDLE;
  KeepConcentrator({}, {});
  config_.ServiceName = nullptr;
  config_.ServiceNameLength = 0;
}

void PppoeLink::FailDiscovery() {
  ppp_.Failure = PPPOE_FAIL::DISCOVERY_FAIL;
  PPPOETerminate();
}

void PppoeLink::SendDiscovery(EthernetAddress destination, PppoeCode code, ByteView tags) {
  transmit_(PppoeBuildFrame(
      {destination, address_.Client, kEtherTypePppoeDiscovery, code, address_.SessionId, tags}));
}

void PppoeLink::PPPOE_Send_PADI() {
  NetTrace("PPPOE PADI");
  ByteWriter tags;
  PPPOE_Append_Tag(tags, PppoeTag::kServiceName, kServiceName);
  PPPOE_Append_Tag(tags, PppoeTag::kHostUniq, AsBytes(++host_uniq_));
  SendDiscovery(kBroadcastAddress, PppoeCode::kPadi, tags.View());
}

void PppoeLink::PPPOE_Send_PADR() {
  NetTrace("PPPOE PADR");
  ByteWriter tags;
  PPPOE_Append_Tag(tags, PppoeTag::kServiceName, kServiceName);
  PPPOE_Append_Tag(tags, PppoeTag::kHostUniq, AsBytes(++host_uniq_));
  if (!ac_cookie_.empty()) PPPOE_Append_Tag(tags, PppoeTag::kAcCookie, ac_cookie_);
  SendDiscovery(address_.Server, PppoeCode::kPadr, tags.View());
}

void PppoeLink::PPPOE_Send_PADT() {
  NetTrace("PPPOE PADT");
  SendDiscovery(address_.Server, PppoeCode::kPadt, {});
}

Bytes PppoeLink::PPPOE_Alloc_Session_Frame(uint16_t protocol, ByteView packet) const {
  // The code, and nothing of the data: PAP's is the password.
  NetTrace("PPP send %04X, code %d", protocol, packet[0]);
  Bytes payload = ByteWriter().U16Be(protocol).Append(packet).Take();
  Bytes frame = PppoeBuildFrame({address_.Server, address_.Client, kEtherTypePppoeSession,
                                 PppoeCode::kSession, address_.SessionId, payload});
  SecureWipe(payload);
  return frame;
}

void PppoeLink::Receive(ByteView bytes) {
  const std::optional<PPPOE_FRAME> frame = PppoeParseFrame(bytes);
  if (!frame) return NetTrace("Packet is Invalid");
  if (frame->destination != address_.Client) return NetTrace("Packet is not directly for us");
  // Only an offer may come from a stranger.
  if (frame->code != PppoeCode::kPado && frame->source != address_.Server)
    return NetTrace("Packet not from expected server");
  frame->ether_type == kEtherTypePppoeDiscovery ? OnDiscovery(*frame) : OnSessionFrame(*frame);
}

void PppoeLink::OnDiscovery(const PPPOE_FRAME& frame) {
  const std::optional<PppoeTags> tags = PppoeParseTags(frame.payload);
  if (!tags) return NetTrace("Tags is Invalid");
  if (frame.code == PppoeCode::kPado && state_ == PPPOE_STATE_PADI) return OnOffer(frame, *tags);
  if (frame.code == PppoeCode::kPads && state_ == PPPOE_STATE_PADR)
    return OnConfirmation(frame, *tags);
  if (frame.code != PppoeCode::kPadt || state_ != PPPOE_STATE_SESSION)
    return NetTrace("State Error: %d, packet code 0x%x", state_, frame.code);

  NetTrace("PPPOEReceivePADT");
  if (frame.session_id != address_.SessionId) return;
  state_ = PPPOE_STATE_PADT;
  // A refused password is usually followed by a PADT, and remains the reason.
  if (ppp_.Failure == PPPOE_FAIL::kNone) ppp_.Failure = PPPOE_FAIL::DISCOVERY_FAIL;
}

void PppoeLink::OnOffer(const PPPOE_FRAME& frame, const PppoeTags& tags) {
  const std::vector<ByteView>& names = tags.service_names;
  if (frame.session_id != 0) return NetTrace("PADO with nonzero session id");
  if (std::none_of(names.begin(), names.end(),
                   [this](ByteView name) { return IsOurService(name); }))
    return NetTrace("PADO for another service");
  if (tags.host_uniq != host_uniq_) return NetTrace("wrong Host-Uniq");
  if (!tags.ac_name) return NetTrace("ACName == NULL");
  if (tags.error) return NetTrace("ErrorType: %a", tags.error);
  // A PADR without the cookie, or with a part of it, is refused by the concentrator.
  if (!PppoeTagsFit({sizeof kServiceName, sizeof host_uniq_, tags.ac_cookie.size()}))
    return NetTrace("AC-Cookie of %d bytes is too long to return", tags.ac_cookie.size());

  KeepConcentrator(*tags.ac_name, tags.ac_cookie);
  address_.Server = frame.source;
  state_ = PPPOE_STATE_PADR;
  config_.RetryCount = 0;
  PPPOE_Send_PADR();
}

void PppoeLink::OnConfirmation(const PPPOE_FRAME& frame, const PppoeTags& tags) {
  if (tags.host_uniq != host_uniq_) return NetTrace("wrong Host-Uniq");
  if (tags.error) return NetTrace("ErrorType: %a", tags.error);
  if (tags.service_names.empty() || frame.session_id == 0)
    return NetTrace("PADS without a session");

  address_.SessionId = frame.session_id;
  state_ = PPPOE_STATE_SESSION;
  if (!IsOurService(tags.service_names.back())) return FailDiscovery();
  config_.RetryCount = 0;
  PPP_Link_Up(ppp_);
}

void PppoeLink::OnSessionFrame(const PPPOE_FRAME& frame) {
  if (frame.code != PppoeCode::kSession) return NetTrace("Session stage packet with non-0 code");
  if (state_ != PPPOE_STATE_SESSION || frame.session_id != address_.SessionId)
    return NetTrace("Session id is no match");
  // The peer was told how much it may send, and an answer to more could not be whole.
  if (frame.payload.size() > sizeof(uint16_t) + config_.MRU)
    return NetTrace("Session frame of %d bytes is beyond the MRU", frame.payload.size());
  PPP_Interpret(ppp_, frame.payload);
}

bool PppoeLink::IsOurService(ByteView name) const {
  return std::equal(name.begin(), name.end(), config_.ServiceName,
                    config_.ServiceName + config_.ServiceNameLength);
}

void PppoeLink::KeepConcentrator(ByteView name, ByteView cookie) {
  ac_name_ = ToBytes(name);
  ac_cookie_ = ToBytes(cookie);
  config_.ACName = ac_name_.data();
  config_.ACNameLength = static_cast<uint32_t>(ac_name_.size());
  config_.ACCookie = ac_cookie_.data();
  config_.ACCookieLength = static_cast<uint32_t>(ac_cookie_.size());
}
