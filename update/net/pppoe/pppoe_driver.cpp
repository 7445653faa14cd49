// Connects a PppoeLink to a network card and a timer. The link lives at TPL_CALLBACK; the
// operations here raise to that level to touch it.

#include <algorithm>

#include "platform/hardware/hardware.h"
#include "update/net/net_client.h"
#include "update/net/pppoe/await_link.h"
#include "update/net/pppoe/frame_channel.h"
#include "update/net/pppoe/pppoe_link.h"

struct PPPOE_SERVICE {
  std::optional<PppoeLink> Link;
  // Two channels, because a PADT comes as a discovery frame in the middle of a session.
  FrameChannel DiscoveryFrames;
  FrameChannel SessionFrames;
  NetChild<EFI_IP4_PROTOCOL> Ip;
  ScopedEvent LinkTimer;
};

void NetRecordDeleter::operator()(PPPOE_SERVICE* service) const { delete service; }

namespace {

constexpr uint64_t kLinkTimerPeriod = kTimerTicksPerSecond / 2;
// The link's timer fails discovery after six PADIs and six PADRs half a second apart, and each of
// the session's three phases (LCP, authentication, IPCP) after fifteen seconds.
constexpr uint64_t kDiscoveryBoundSeconds = 2 * 6;
constexpr uint64_t kSessionBoundSeconds = 2 * 3 * 15;

// The link of the service that a caller names, when that is the client's current one. A service
// becomes current only once its link exists.
PppoeLink* CurrentLink(const NetClient& client, PPPOE_SERVICE* service) {
  const bool current = service && service == client.pppoe_service.get();
  return current && service->Link ? &*service->Link : nullptr;
}

bool CredentialFits(std::span<const char> field) {
  return std::find(field.begin(), field.end(), '\0') <= field.begin() + kPppCredentialLength;
}

// The link's timer ends every wait: it fails a step that takes too long. Meanwhile the frames are
// taken in as fast as they come, so that a flood of them delays the link's own only a little, and
// the user may give the wait up. The watch's bound is twice the longest that the timer allows, so
// that only a timer that does not run meets it.
EFI_STATUS AwaitLink(VornPppoeProtocol* self, PPPOE_SERVICE& service, uint64_t bound_seconds,
                     auto reached) {
  constexpr uint16_t kDelayPort = 0xEB;
  constexpr int kReadsPerPause = 10;
  NetWatch watch;
  RETURN_IF_ERROR(watch.Begin(bound_seconds, NetClient::Of(self).on_waiting));
  const auto take_frames = [&service] {
    service.DiscoveryFrames.Poll();
    service.SessionFrames.Poll();
    for (int i = 0; i < kReadsPerPause; ++i) hw::In8(kDelayPort);
  };
  return PppoeAwaitLink(*service.Link, watch, take_frames, reached);
}

// Tells the platform's network stack to carry IP over the session.
EFI_STATUS Init_MnpConfig(NetClient& client, const PPPOE_ADDRESS& address) {
  auto* data = LocateProtocol<VornPppoeData>();
  if (!data) {
    data = &client.published;
    EFI_HANDLE image = gImageHandle;
    RETURN_IF_ERROR(InstallProtocol(image, data));
    client.published_on = image;
  }
  *data = {
      .Active = true,
      .ClientAddress = address.Client,
      .ServerAddress = address.Server,
      .EtherType = kEtherTypePppoeSession,
      .VersionType = kPppoeVersionType,
      .SessionId = {static_cast<uint8_t>(address.SessionId >> 8),
                    static_cast<uint8_t>(address.SessionId)},
      .Protocol = kPppIpProtocol,
  };
  return EFI_SUCCESS;
}

EFI_STATUS StatusOf(PPPOE_FAIL failure) {
  constexpr const char* kNames[] = {"",         "Discovery fail", "LCP_FAIL",
                                    "PAP_FAIL", "CHAP_FAIL",      "IPCP_FAIL"};
  if (failure == PPPOE_FAIL::kNone) return EFI_SUCCESS;
  NetTrace(kNames[static_cast<size_t>(failure)]);
  return failure == PPPOE_FAIL::PAP_FAIL || failure == PPPOE_FAIL::CHAP_FAIL ? EFI_INVALID_PARAMETER
                                                                             : EFI_UNSUPPORTED;
}

EFI_STATUS Stop(VornPppoeProtocol* self, PPPOE_SERVICE* service) {
  if (!self) return EFI_INVALID_PARAMETER;
  NetClient& client = NetClient::Of(self);
  PppoeLink* link = CurrentLink(client, service);
  if (!link) return EFI_INVALID_PARAMETER;
  NetTrace("PPPOE Stop");
  const ScopedTpl tpl(TPL_CALLBACK);
  if (auto* data = LocateProtocol<VornPppoeData>()) data->Active = false;
  link->PPPOETerminate();
  client.pppoe_service.reset();
  return EFI_SUCCESS;
}

EFI_STATUS PPPOEInit(VornPppoeProtocol* self, EFI_HANDLE controller, PPPOE_SERVICE** result,
                     PPPOE_CONFIG* config) {
  NetTrace("PPPOE Start");
  if (!controller) return EFI_ABORTED;
  if (!self || !result || !config || !CredentialFits(config->Login_Name) ||
      !CredentialFits(config->Login_Password))
    return EFI_INVALID_PARAMETER;
  NetClient& client = NetClient::Of(self);
  if (client.pppoe_service) Stop(self, client.pppoe_service.get());

  const ScopedTpl tpl(TPL_CALLBACK);
  NetRecord<PPPOE_SERVICE> owner = MakeNetRecord<PPPOE_SERVICE>();
  PPPOE_SERVICE* service = owner.get();
  // A frame may come in before the link exists.
  const auto receive = [service](ByteView frame) {
    if (service->Link) service->Link->Receive(frame);
  };
  RETURN_IF_ERROR(service->DiscoveryFrames.Open(controller, self->ImageHandle,
                                                kEtherTypePppoeDiscovery, receive));
  RETURN_IF_ERROR(
      service->SessionFrames.Open(controller, self->ImageHandle, kEtherTypePppoeSession, receive));
  RETURN_IF_ERROR(
      NetCheck(service->Ip.Open(controller, self->ImageHandle), "Open Ip Protocol Fail= %r"));
  // A channel filters only what it receives, so either can send any frame.
  service->Link.emplace(*config, service->SessionFrames.OwnAddress(), [service](Bytes frame) {
    service->SessionFrames.PPPOE_Send_Frame(std::move(frame));
  });
  RETURN_IF_ERROR(service->LinkTimer.CreateTimer(TimerPeriodic, kLinkTimerPeriod,
                                                 [service] { service->Link->Tick(); }));

  NetTrace("PPPOE Environment Success");
  client.pppoe_service = std::move(owner);
  *result = service;
  return EFI_SUCCESS;
}

EFI_STATUS Discovery(VornPppoeProtocol* self, PPPOE_SERVICE* service) {
  PppoeLink* const named = self ? CurrentLink(NetClient::Of(self), service) : nullptr;
  if (!named) return EFI_INVALID_PARAMETER;
  PppoeLink& link = *named;
  {
    const ScopedTpl tpl(TPL_CALLBACK);
    if (link.state() != PPPOE_STATE_IDLE || link.failure() != PPPOE_FAIL::kNone)
      return EFI_ALREADY_STARTED;
    link.BeginDiscovery();
  }
  RETURN_IF_ERROR(AwaitLink(self, *service, kDiscoveryBoundSeconds,
                            [&] { return link.state() == PPPOE_STATE_SESSION; }));
  return StatusOf(link.failure());
}

EFI_STATUS Session(VornPppoeProtocol* self, PPPOE_SERVICE* service, EFI_IPv4_ADDRESS* local,
                   EFI_IPv4_ADDRESS* dns) {
  PppoeLink* const named = self ? CurrentLink(NetClient::Of(self), service) : nullptr;
  if (!named || !local || !dns) return EFI_NOT_READY;
  PppoeLink& link = *named;
  {
    const ScopedTpl tpl(TPL_CALLBACK);
    if (link.state() != PPPOE_STATE_SESSION) return EFI_NOT_READY;
    link.BeginSession();
  }
  RETURN_IF_ERROR(
      AwaitLink(self, *service, kSessionBoundSeconds, [&] { return PPP_Is_Open(link.ppp()); }));
  // A concentrator routes only a moment after its last acknowledgement, and a name look-up that is
  // lost in that moment costs ten seconds.
  constexpr size_t kSettlingMicroseconds = 1'000'000;
  if (link.failure() == PPPOE_FAIL::kNone) LibBootServices->Stall(kSettlingMicroseconds);

  const ScopedTpl tpl(TPL_CALLBACK);
  RETURN_IF_ERROR(StatusOf(link.failure()));
  *local = link.ppp().Ipcp.IpAddress;
  *dns = link.ppp().Ipcp.PrimaryDns;
  NetTraceAddress("!!PPP Connect IpConfig!! ", *local);
  return Init_MnpConfig(NetClient::Of(self), link.address());
}

}  // namespace

VornPppoeProtocol NetPppoeOperations() {
  return {
      .DeviceHandle = NetListDevices<EFI_MANAGED_NETWORK_PROTOCOL>,
      .PPPOEInit = PPPOEInit,
      .Discovery = Discovery,
      .Session = Session,
      .Stop = Stop,
  };
}
