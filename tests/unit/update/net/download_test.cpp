// A download over a kept HTTP connection: the request goes out, then its response is received,
// and each of the two steps fails in its own way.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/fake/clock.h"
#include "tests/fake/faults.h"
#include "tests/fake/inspect.h"
#include "tests/fake/machine.h"
#include "tests/fake/network.h"
#include "update/net/http/http_client.h"
#include "update/net/net_client.h"
#include "update/net/net_protocols.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr char kHost[] = "download.example";
constexpr char kArchivePath[] = "/Z990M.zip";
constexpr char kMissingPath[] = "/none.zip";
constexpr size_t kArchiveSize = 3 * kTcpReceiveSize;

constexpr char kSendFailed[] = "HTTP_GET File cmd Fail\n";
constexpr char kReceiveFailed[] = "HTTP_RecieveFile Fail";

class Download : public testing::Test {
 protected:
  void SetUp() override {
    fake::PowerOn();
    network_ = &fake::AddNetwork();
    network_->files[kArchivePath] = Bytes(kArchiveSize, 0x5A);
    client_.HttpInterface.ImageHandle = gImageHandle;
    client_.NetServerAddress = network_->server;
    HTTP_DATA* http = nullptr;
    ASSERT_EQ(client_.HttpInterface.HTTPInit(&client_.HttpInterface, &http, network_->station,
                                             EFI_IPv4_ADDRESS{{255, 255, 255, 0}}),
              EFI_SUCCESS);
    ASSERT_EQ(
        client_.HttpInterface.HTTPConnect(&client_.HttpInterface, network_->card, nullptr, http),
        EFI_SUCCESS);
    client_.DownloadInterface.HTTPptr = http;
  }

  // The archive as it is, neither unpacked nor copied.
  EFI_STATUS Fetch(const char* path) {
    log_start_ = fake::DebugLog().size();
    return client_.DownloadInterface.Download_File(&client_.DownloadInterface, kHost, path, false,
                                                   false, nullptr, nullptr);
  }

  // What the last Fetch traced.
  std::string Trace() const { return fake::DebugLog().substr(log_start_); }

  NetClient client_;
  fake::Network* network_ = nullptr;
  size_t log_start_ = 0;
};

TEST_F(Download, ARequestThatIsNotSentIsNotAnsweredFor) {
  const std::string too_long = "/" + std::string(127, 'a');
  struct Case {
    const char* what;
    const char* path;
    bool transmits_fail;
    size_t transmits;  // The request once, and once more on a new connection.
  };
  for (const Case& c : {Case{"every transmit fails", kArchivePath, true, 2},
                        Case{"the path is too long", too_long.c_str(), false, 0}}) {
    SCOPED_TRACE(c.what);
    if (c.transmits_fail) fake::FailAlways(fake::Call::kTcpTransmit, EFI_DEVICE_ERROR);
    const size_t transmits = fake::CallCount(fake::Call::kTcpTransmit);
    const size_t receives = fake::CallCount(fake::Call::kTcpReceive);
    EXPECT_EQ(Fetch(c.path), kNetRequestFailed);
    fake::Heal(fake::Call::kTcpTransmit);
    EXPECT_EQ(fake::CallCount(fake::Call::kTcpTransmit) - transmits, c.transmits);
    EXPECT_EQ(fake::CallCount(fake::Call::kTcpReceive), receives);
    EXPECT_THAT(Trace(), HasSubstr(std::string("\n") + kSendFailed));
    EXPECT_THAT(Trace(), Not(HasSubstr(kReceiveFailed)));
    EXPECT_THAT(Trace(), Not(HasSubstr("ReceiveFile fin")));
  }
  // The connection still carries the next request.
  EXPECT_EQ(Fetch(kArchivePath), EFI_SUCCESS);
  EXPECT_EQ(ToBytes(client_.DownloadInterface.HTTPptr->ZipData.View()),
            network_->files[kArchivePath]);
}

TEST_F(Download, AResponseThatDoesNotArriveWholeFails) {
  struct Case {
    const char* what;
    const char* path;
    EFI_STATUS receive_fails_with;
    size_t receives_first;
    EFI_STATUS expected;
  };
  for (const Case& c : {
           Case{"the file is missing", kMissingPath, EFI_SUCCESS, 0, kNetRequestFailed},
           Case{"every receive fails", kArchivePath, EFI_DEVICE_ERROR, 0, kNetRequestFailed},
           Case{"the server closes early", kArchivePath, EFI_CONNECTION_FIN, 1, EFI_CONNECTION_FIN},
       }) {
    SCOPED_TRACE(c.what);
    if (EFI_ERROR(c.receive_fails_with)) {
      fake::FailAlways(fake::Call::kTcpReceive, c.receive_fails_with, c.receives_first);
    }
    EXPECT_EQ(Fetch(c.path), c.expected);
    fake::Heal(fake::Call::kTcpReceive);
    EXPECT_THAT(Trace(), HasSubstr(kReceiveFailed));
    EXPECT_THAT(Trace(), Not(HasSubstr(std::string("\n") + kSendFailed)));
    ASSERT_EQ(client_.HttpInterface.HTTPConnect(&client_.HttpInterface, network_->card, nullptr,
                                                client_.DownloadInterface.HTTPptr),
              EFI_SUCCESS);
  }
}

// A server that keeps sending a little at a time is held to the exchange as a whole: its header
// is due within 15 s of the request, a download must bring 80 KiB in every 10 s, and the user may
// give up waiting at any time. A slow download that keeps to that rate runs as long as it needs.
TEST_F(Download, AServerThatDripsIsHeldToTheWholeExchange) {
  constexpr char kLargePath[] = "/large.zip";
  network_->files[kLargePath] = Bytes(300 * 1024, 0xA5);
  struct Case {
    const char* what;
    const char* path;
    size_t drip_bytes;
    uint64_t drip_ms;
    NetWatch::GaveUp gave_up;
    EFI_STATUS expected;
    uint64_t least_ms;
    uint64_t most_ms;
    const char* trace;
  };
  const auto never = [] { return false; };
  const auto at_once = [] { return true; };
  for (const Case& c : {
           Case{"a header byte a second", kArchivePath, 1, 1000, never, kNetRequestFailed, 15'000,
                16'000, "The server took too long"},
           Case{"a body at 4 KiB a second", kLargePath, 4096, 1000, never, kNetRequestFailed,
                10'000, 12'000, "bytes in 10 s, too few"},
           Case{"a body at 16 KiB a second", kLargePath, 4096, 250, never, EFI_SUCCESS, 18'000,
                20'000, "ReceiveFile fin, Status = EFI_SUCCESS"},
           Case{"Esc", kLargePath, 4096, 1000, at_once, EFI_ABORTED, 1'000, 2'000,
                "The user gave up waiting"},
       }) {
    SCOPED_TRACE(c.what);
    network_->drip_bytes = c.drip_bytes;
    network_->drip_ms = c.drip_ms;
    client_.on_waiting = c.gave_up;
    const uint64_t start = fake::NowMs();
    EXPECT_EQ(Fetch(c.path), c.expected);
    const uint64_t took = fake::NowMs() - start;
    EXPECT_GE(took, c.least_ms);
    EXPECT_LE(took, c.most_ms);
    EXPECT_THAT(Trace(), HasSubstr(c.trace));
    // A connection that was given up is reset; the next exchange needs a new one.
    if (EFI_ERROR(c.expected)) {
      EXPECT_FALSE(client_.DownloadInterface.HTTPptr->Connection.IsOpen());
      ASSERT_EQ(client_.HttpInterface.HTTPConnect(&client_.HttpInterface, network_->card, nullptr,
                                                  client_.DownloadInterface.HTTPptr),
                EFI_SUCCESS);
    }
  }
  // The bounds ended with their exchanges: a fast server is not cut off by the last one's.
  network_->drip_bytes = 0;
  network_->drip_ms = 0;
  client_.on_waiting = never;
  fake::AdvanceMs(60'000);
  EXPECT_EQ(Fetch(kArchivePath), EFI_SUCCESS);
}

// The index must fit its bound whole, or it is not read at all.
TEST_F(Download, AnIndexTooLongToReadWholeIsRefused) {
  constexpr char kIndexPath[] = "/index.idx";
  std::string entry = "<version> 1900\r\n<release-date> 1/1/2026\r\n<path> /a/K1900.zip\r\n";
  std::string index;
  while (index.size() + entry.size() <= kLongestIndex) index += entry;
  const size_t entries = index.size() / entry.size();
  index.resize(kLongestIndex, '\n');  // What lies between the entries is not read.
  network_->files[kIndexPath] = ToBytes(AsBytes(std::string_view(index)));
  HTTP_DATA* http = client_.DownloadInterface.HTTPptr;
  EXPECT_EQ(client_.HttpInterface.GET_Idx(&client_.HttpInterface, http, kHost, kIndexPath),
            EFI_SUCCESS);
  EXPECT_EQ(http->IdexDataptr.entries.size(), entries);

  network_->files[kIndexPath].push_back('\n');
  EXPECT_EQ(client_.HttpInterface.GET_Idx(&client_.HttpInterface, http, kHost, kIndexPath),
            kNetRequestFailed);
  EXPECT_THAT(fake::DebugLog(), HasSubstr("The response was refused"));
}

}  // namespace
