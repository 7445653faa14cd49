// The internet update's network calls: each lease, name query, connect, send and receive, and each
// write of the copy to a USB drive, fails in turn. A download that says it succeeded has the
// whole image.

#include <algorithm>

#include "platform/base/byte_writer.h"
#include "platform/uefi/owners.h"
#include "tests/fake/file_system.h"
#include "tests/fake/network.h"
#include "tests/support/system.h"
#include "tests/unit/faults/fail_each.h"
#include "update/net/http/http_client.h"
#include "update/net/net_client.h"
#include "update/net/net_protocols.h"

namespace {

constexpr char kHost[] = "download.example";
constexpr char kIndexPath[] = "/index.txt";
constexpr char kArchivePath[] = "/Z990M.zip";
constexpr uint32_t kZipLocalHeaderMagic = 0x04034B50;
constexpr uint16_t kZipVersion = 20;
constexpr uint16_t kZipDeflated = 8;

// Made by the build with its own key, so the download is copied to USB drives.
const Bytes& SignedCapsule() {
  static const Bytes capsule = ReadBuildFile("signed_test.cap");
  return capsule;
}

// An archive of one member, in DEFLATE's stored blocks.
Bytes ZipOf(std::string_view name, ByteView contents) {
  constexpr size_t kLargestStoredBlock = 0xFFFF;
  constexpr uint8_t kStoredBlock = 0;
  constexpr uint8_t kFinalStoredBlock = 1;
  ByteWriter packed;
  for (size_t at = 0; at < contents.size(); at += kLargestStoredBlock) {
    const size_t size = std::min(kLargestStoredBlock, contents.size() - at);
    const auto length = static_cast<uint16_t>(size);
    packed.U8(at + size == contents.size() ? kFinalStoredBlock : kStoredBlock)
        .U16(length)
        .U16(static_cast<uint16_t>(~length))
        .Append(contents.subspan(at, size));
  }
  uint32_t crc = 0;
  EXPECT_EQ(LibBootServices->CalculateCrc32(contents.data(), contents.size(), &crc), EFI_SUCCESS);
  const Bytes body = packed.Take();
  return ByteWriter()
      .U32(kZipLocalHeaderMagic)
      .U16(kZipVersion)
      .U16(0)
      .U16(kZipDeflated)
      .U32(0)
      .U32(crc)
      .U32(static_cast<uint32_t>(body.size()))
      .U32(static_cast<uint32_t>(contents.size()))
      .U16(static_cast<uint16_t>(name.size()))
      .U16(0)
      .Append(AsBytes(name))
      .Append(body)
      .Take();
}

class NetworkFaults : public testing::Test {
 protected:
  void SetUp() override {
    BringUpBoard();
    stick_ = &fake::AddUsbStick();
    network_ = &fake::AddNetwork();
    network_->files[kIndexPath] = ToBytes(AsBytes(std::string_view("<html>")));
    network_->files[kArchivePath] = ZipOf("Z990M.CAP", SignedCapsule());
    client_.CableInterface.ImageHandle = client_.DnsInterface.ImageHandle =
        client_.HttpInterface.ImageHandle = gImageHandle;
    client_.NetDnsServerAddress = {{10, 0, 2, 3}};
  }

  // What the internet page does on a wired link: the lease, the name, the connection, the index
  // and the archive.
  EFI_STATUS Download() {
    VornCableProtocol& cable = client_.CableInterface;
    VornDnsProtocol& names = client_.DnsInterface;
    VornHttpProtocol& server = client_.HttpInterface;
    VornDownloadProtocol& download = client_.DownloadInterface;
    rom_ = {};
    NET_IP_CONFIG lease{};
    RETURN_IF_ERROR(cable.Start(&cable, network_->card, &lease));
    const PoolPtr<NET_ROUTE> routes(lease.RouteTable);
    if (lease.StationAddress != network_->station) return EFI_NO_MAPPING;
    client_.NetStationAddress = lease.StationAddress;
    const EFI_IPv4_ADDRESS mask = lease.SubnetMask;

    DNS_DATA* dns = nullptr;
    RETURN_IF_ERROR(names.DNSInit(&names, &dns, mask));
    RETURN_IF_ERROR(names.DNSConnect(&names, network_->card, &lease, dns));
    const EFI_STATUS found = names.GetIPbyName(&names, dns, kHost);
    if (found != EFI_SUCCESS) return EFI_ERROR(found) ? found : EFI_NOT_FOUND;
    if (client_.NetServerAddress != network_->server) return EFI_NOT_FOUND;

    HTTP_DATA* http = nullptr;
    RETURN_IF_ERROR(server.HTTPInit(&server, &http, client_.NetStationAddress, mask));
    RETURN_IF_ERROR(server.HTTPConnect(&server, network_->card, &lease, http));
    RETURN_IF_ERROR(server.GET_Idx(&server, http, kHost, kIndexPath));
    download.HTTPptr = http;
    const uint8_t* rom = nullptr;
    uint64_t size = 0;
    const EFI_STATUS status =
        download.Download_File(&download, kHost, kArchivePath, true, true, &rom, &size);
    if (rom) rom_.assign(rom, rom + size);
    const EFI_STATUS closed = server.Disconnect(&server, http);
    return EFI_ERROR(status) ? status : closed;
  }

  NetClient client_;
  fake::FileSystem* stick_ = nullptr;
  fake::Network* network_ = nullptr;
  Bytes rom_;
  EFI_STATUS status_ = EFI_SUCCESS;
};

// Datagrams that answer another query (late, or forged) are passed over while the look-up waits
// for its own answer.
TEST_F(NetworkFaults, ALookUpWaitsPastAnswersToOtherQueries) {
  network_->stray_dns_answers = 2;
  ASSERT_EQ(Download(), EFI_SUCCESS);
  EXPECT_EQ(rom_, SignedCapsule());
  EXPECT_EQ(fake::CallCount(fake::Call::kUdpReceive), 3u);
}

TEST_F(NetworkFaults, ADownloadThatSucceedsHasTheWholeImage) {
  ASSERT_EQ(Download(), EFI_SUCCESS);
  EXPECT_EQ(rom_, SignedCapsule());
  EXPECT_EQ(*stick_->File(u"\\Z990M.CAP"), SignedCapsule());

  for (const fake::Call call :
       {fake::Call::kUdpTransmit, fake::Call::kUdpReceive, fake::Call::kTcpConnect,
        fake::Call::kTcpTransmit, fake::Call::kTcpReceive, fake::Call::kWriteFile}) {
    SCOPED_TRACE(static_cast<int>(call));
    // Each piece of the archive is a receive of its own.
    const size_t stride = call == fake::Call::kTcpReceive ? 23 : 1;
    size_t failures = 0;
    FailEachInTurn(
        call, [&] { status_ = Download(); },
        [&](bool met) {
          if (EFI_ERROR(status_)) {
            EXPECT_TRUE(met) << "a download that met no failure failed";
            ++failures;
            return;
          }
          EXPECT_EQ(rom_, SignedCapsule());
          // The copy may be missing, but a copy that is there is whole.
          if (const Bytes* copy = stick_->File(u"\\Z990M.CAP")) {
            EXPECT_EQ(*copy, SignedCapsule());
          }
        },
        stride);
    // A request that could not be sent is sent again on a new connection; the rest fail.
    if (call != fake::Call::kWriteFile && call != fake::Call::kTcpTransmit) {
      EXPECT_GT(failures, 0u);
    }
  }
}

}  // namespace
