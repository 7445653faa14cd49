// The wired link: an address by DHCP.

#include "update/net/net_client.h"
#include "update/net/net_support.h"

namespace {

constexpr uint64_t kLeaseTimeoutSeconds = 11;

constexpr uint8_t kParameterRequestList = 55;
constexpr uint8_t kSubnetMask = 1;
constexpr uint8_t kRouter = 3;
constexpr uint8_t kNameServer = 6;
constexpr uint8_t kWantedParameters[] = {kParameterRequestList, 3, kSubnetMask, kRouter,
                                         kNameServer};
constexpr const uint8_t* kOptions[] = {kWantedParameters};

EFI_STATUS AcquireLease(EFI_DHCP4_PROTOCOL& dhcp, NetCompletion<>& completion, NetWatch& watch) {
  const EFI_DHCP4_CONFIG_DATA config{.OptionCount = std::size(kOptions), .OptionList = kOptions};
  RETURN_IF_ERROR(
      NetCheck(dhcp.Configure(&dhcp, &config), "Cable_Init DHCP configurature fail -%r!"));
  RETURN_IF_ERROR(NetCheck(completion.Create(), "Cable_Init create event fail -%r!"));
  RETURN_IF_ERROR(
      NetCheck(dhcp.Start(&dhcp, completion.Arm()->Event), "Cable_Init start fail -%r!"));

  // DHCP4 takes a bare event, so the token's status says nothing; the mode data will.
  constexpr size_t kPauseMicroseconds = 10'000;
  const EFI_STATUS waited = completion.Wait(
      kLeaseTimeoutSeconds, [] { LibBootServices->Stall(kPauseMicroseconds); },
      [&watch] { return watch.Check(); });
  if (waited != EFI_TIMEOUT && waited != EFI_ABORTED) return EFI_SUCCESS;
  dhcp.Stop(&dhcp);
  if (waited == EFI_ABORTED) return waited;  // The watch said why.
  return NetCheck(EFI_TIMEOUT, "Cable_Init timeout fail -%r!");
}

EFI_STATUS ReportLease(const EFI_DHCP4_MODE_DATA& lease, NET_IP_CONFIG& config) {
  const NET_ROUTE default_route{.GatewayAddress = lease.RouterAddress};
  auto* routes = static_cast<NET_ROUTE*>(PoolCopy(&default_route, sizeof default_route));
  if (!routes) return EFI_OUT_OF_RESOURCES;
  config = {lease.ClientAddress, lease.SubnetMask, 1, routes};
  NetTrace("Cable_Init start success:");
  for (const EFI_IPv4_ADDRESS address :
       {lease.ClientAddress, lease.SubnetMask, lease.RouterAddress})
    NetTraceAddress("    ", address);
  return EFI_SUCCESS;
}

EFI_STATUS Start(VornCableProtocol* self, EFI_HANDLE controller, NET_IP_CONFIG* config) {
  if (!self || !controller || !config) {
    NetTrace("Cable_Init invalid parameters!");
    return EFI_INVALID_PARAMETER;
  }
  NetCompletion<> completion;
  NetChild<EFI_DHCP4_PROTOCOL> dhcp;
  RETURN_IF_ERROR(NetCheck(dhcp.Open(controller, self->ImageHandle),
                           "Cable_Init create service child fail -%r!"));

  EFI_DHCP4_MODE_DATA mode{};
  if (!EFI_ERROR(dhcp->GetModeData(dhcp.get(), &mode)) && mode.State == Dhcp4Bound) {
    NetTrace("Cable_Init DHCP already complete!");
  } else {
    NetWatch watch;  // The user may give the lease up; the wait keeps its own bound.
    RETURN_IF_ERROR(watch.Begin(2 * kLeaseTimeoutSeconds, NetClient::Of(self).on_waiting));
    RETURN_IF_ERROR(AcquireLease(*dhcp.get(), completion, watch));
    RETURN_IF_ERROR(dhcp->GetModeData(dhcp.get(), &mode));
  }
  if (mode.State != Dhcp4Bound) return NetCheck(EFI_NO_MAPPING, "Cable_Init start fail -%r!");
  return ReportLease(mode, *config);
}

}  // namespace

VornCableProtocol NetCableOperations() {
  return {
      .DeviceHandle = NetListDevices<EFI_DHCP4_PROTOCOL>,
      .Start = Start,
      .Stop = [](VornCableProtocol*) { return EFI_SUCCESS; },
  };
}
