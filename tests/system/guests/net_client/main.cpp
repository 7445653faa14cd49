// Drives the network client through one download, as the variable "NetJob" says, and logs the
// outcome as "net: STEP STATUS". The link comes by DHCP, by PPPoE or from fixed addresses. With
// `compare`, it times downloads against bare TCP; with `copy_to_usb`, the client copies the image
// to the USB sticks.

#include "board/loader/power_on.h"
#include "board/log.h"
#include "platform/hardware/hardware.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/variables.h"
#include "update/net/http/http_client.h"
#include "update/net/http/http_message.h"
#include "update/net/net_client.h"
#include "update_servers.h"

namespace {

struct Job {
  enum Link : uint8_t { kWired, kPppoe, kFixed } link;
  bool compare;
  bool copy_to_usb;
  char account[41];
  char password[41];
  char path[128];
  // For kFixed: the station, its mask, the gateway and the name server, as a user types them.
  char16_t fixed[4][16];
};

NetClient client;
const char* step;
PPPOE_CONFIG pppoe_config;
PPPOE_SERVICE* pppoe;
NET_IP_CONFIG ip = {.SubnetMask = {{255, 255, 255, 255}}};

EFI_HANDLE Card() { return LocateHandles(EFI_TCP4_PROTOCOL::kServiceBinding).at(0); }

// No DHCP: the addresses go straight to the instances of UDP and TCP.
EFI_STATUS TakeFixedAddresses(const Job& job) {
  static NET_ROUTE default_route;
  ip = {.RouteTableSize = 1, .RouteTable = &default_route};
  EFI_IPv4_ADDRESS* fields[] = {&ip.StationAddress, &ip.SubnetMask, &default_route.GatewayAddress,
                                &client.NetDnsServerAddress};
  for (size_t i = 0; i < std::size(fields); ++i) {
    RETURN_IF_ERROR(client.HttpInterface.StrToIp(job.fixed[i], fields[i]));
    if (fields[i]->IsZero()) return EFI_INVALID_PARAMETER;
  }
  return EFI_SUCCESS;
}

EFI_STATUS BringLinkUp(const Job& job) {
  if (job.link == Job::kFixed) {
    step = "fixed";
    return TakeFixedAddresses(job);
  }
  if (job.link == Job::kWired) {
    step = "dhcp";
    client.NetDnsServerAddress = kFallbackResolver;
    return client.CableInterface.Start(&client.CableInterface, Card(), &ip);
  }
  step = "discovery";
  std::strcpy(pppoe_config.Login_Name, job.account);
  std::strcpy(pppoe_config.Login_Password, job.password);
  RETURN_IF_ERROR(
      client.PppoeInterface.PPPOEInit(&client.PppoeInterface, Card(), &pppoe, &pppoe_config));
  RETURN_IF_ERROR(client.PppoeInterface.Discovery(&client.PppoeInterface, pppoe));
  step = "session";
  return client.PppoeInterface.Session(&client.PppoeInterface, pppoe, &ip.StationAddress,
                                       &client.NetDnsServerAddress);
}

EFI_STATUS Connect() {
  step = "dns";
  DNS_DATA* dns = nullptr;
  client.NetStationAddress = ip.StationAddress;
  RETURN_IF_ERROR(client.DnsInterface.DNSInit(&client.DnsInterface, &dns, ip.SubnetMask));
  RETURN_IF_ERROR(client.DnsInterface.DNSConnect(&client.DnsInterface, Card(), &ip, dns));
  const auto look_up = [&] {
    return client.DnsInterface.GetIPbyName(&client.DnsInterface, dns, kDownloadHost);
  };
  if (look_up() != EFI_SUCCESS) RETURN_IF_ERROR(look_up());
  step = "connect";
  RETURN_IF_ERROR(client.HttpInterface.HTTPInit(
      &client.HttpInterface, &client.DownloadInterface.HTTPptr, ip.StationAddress, ip.SubnetMask));
  return client.HttpInterface.HTTPConnect(&client.HttpInterface, Card(), &ip,
                                          client.DownloadInterface.HTTPptr);
}

// What a progress box would show, read every tenth of a second while a download runs.
struct Progress {
  uint64_t expected = 0;
  uint64_t last = 0;
  uint64_t largest_step = 0;
  size_t readings = 0;  // That moved.
};

EFI_STATUS Download(const Job& job, bool unzip) {
  step = "download";
  Progress progress;
  ScopedEvent timer;
  RETURN_IF_ERROR(timer.CreateTimer(TimerPeriodic, kTimerTicksPerSecond / 10, [&progress] {
    uint64_t expected = 0;
    uint64_t received = 0;
    client.DownloadInterface.GetRom(&client.DownloadInterface, &expected, &received);
    if (received <= progress.last) return;
    progress.expected = expected;
    progress.largest_step = std::max(progress.largest_step, received - progress.last);
    progress.last = received;
    ++progress.readings;
  }));
  const uint8_t* rom = nullptr;
  uint64_t size = 0;
  const EFI_STATUS status = client.DownloadInterface.Download_File(
      &client.DownloadInterface, kDownloadHost, job.path, unzip, job.copy_to_usb, &rom, &size);
  timer.Close();
  board::Log("net: progress %zu readings of %zu, steps up to %zu", progress.readings,
             static_cast<size_t>(progress.expected), static_cast<size_t>(progress.largest_step));
  RETURN_IF_ERROR(status);
  uint32_t crc = 0;
  if (unzip && !EFI_ERROR(LibBootServices->CalculateCrc32(rom, size, &crc)))
    board::Log("net: image %08x", crc);
  return EFI_SUCCESS;
}

EFI_STATUS ReceiveAndDiscard(const Job& job) {
  HTTP_DATA& http = *client.DownloadInterface.HTTPptr;
  RETURN_IF_ERROR(http.Connection.Connect(http.Endpoints));
  RETURN_IF_ERROR(http.Connection.Send(*HttpBuildRequest(kDownloadHost, job.path)));
  // Reads exactly the response, so that the connection can carry the next one.
  constexpr std::string_view kBlankLine = "\r\n\r\n";
  std::string header;
  size_t body = 0;
  while (body < http.ZipData.size()) {
    ByteView piece;
    RETURN_IF_ERROR(http.Connection.Receive(piece));
    if (header.ends_with(kBlankLine)) {
      body += piece.size();
      continue;
    }
    header.append(piece.begin(), piece.end());
    if (const size_t end = header.find(kBlankLine); end != std::string::npos) {
      body = header.size() - (end + kBlankLine.size());
      header.resize(end + kBlankLine.size());
    }
  }
  return EFI_SUCCESS;
}

// Rounds of both, since one transfer on a busy host says little, and in turns, so that neither
// always has the connection that the other has warmed.
EFI_STATUS Compare(const Job& job) {
  constexpr int kRounds = 4;
  for (int round = 0; round < kRounds; ++round) {
    uint64_t download = 0;
    uint64_t bare = 0;
    for (int turn = 0; turn < 2; ++turn) {
      const bool is_download = (turn + round) % 2 == 0;
      // A download replaces the last one's archive, which the first download of a run does not
      // have to release: nor should these.
      if (is_download) client.DownloadInterface.HTTPptr->ZipData = HttpBody();
      const uint64_t start = hw::ReadTsc();
      if (is_download) {
        RETURN_IF_ERROR(Download(job, false));
        download = hw::ReadTsc() - start;
      } else {
        RETURN_IF_ERROR(ReceiveAndDiscard(job));
        bare = hw::ReadTsc() - start;
      }
    }
    board::Log("net: download %zu bare %zu", static_cast<size_t>(download),
               static_cast<size_t>(bare));
  }
  return EFI_SUCCESS;
}

EFI_STATUS Run() {
  step = "board";
  RETURN_IF_ERROR(board::BringUp());
  const Job job = ReadVariableAs<Job>(u"NetJob", VornDownloadProtocol::kGuid).value();
  client.CableInterface.ImageHandle = client.PppoeInterface.ImageHandle = gImageHandle;
  client.DnsInterface.ImageHandle = client.HttpInterface.ImageHandle = gImageHandle;
  board::Log("net: start");
  RETURN_IF_ERROR(BringLinkUp(job));
  RETURN_IF_ERROR(Connect());
  RETURN_IF_ERROR(job.compare ? Compare(job) : Download(job, true));
  step = "disconnect";
  return client.HttpInterface.Disconnect(&client.HttpInterface, client.DownloadInterface.HTTPptr);
}

}  // namespace

EFI_STATUS ImageMain() {
  const EFI_STATUS status = Run();
  if (pppoe) client.PppoeInterface.Stop(&client.PppoeInterface, pppoe);
  board::Log("net: %s ended with %u", step, static_cast<unsigned>(status));
  hw::Halt();
}
