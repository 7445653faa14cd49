// A download over a kept HTTP connection: the request goes out, then its response is received,
// and each of the two steps fails in its own way.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

}  // namespace
