// GET requests on one kept connection.
#pragma once

#include "update/net/http/http_message.h"
#include "update/net/http/tcp_connection.h"
#include "update/net/http/update_index.h"

struct HTTP_DATA {
  UpdateIndex IdexDataptr;     // From GET_Idx.
  HttpBody ZipData;            // The last body that Download_File received,
  Bytes Rom;                   // the image that it last unpacked,
  std::u16string outFileName;  // and that image's name in the archive.
  std::string Request;         // Sent by HTTP_GET; its response has not been received yet.
  bool Resent = false;         // On a new connection, which it is only once.
  TCP4_PACK::Endpoints Endpoints{};
  NetWatch Watch;  // Of the exchange under way on the connection; HTTPInit hands it to it.
  TCP4_PACK Connection;
};

// What a response may be: how large its body, and whether that body must be whole within a fixed
// time (a small file such as the index) or keep to a least rate (a download).
struct HttpLimits {
  uint64_t largest_body;
  bool paced;
};
inline constexpr HttpLimits kHttpIndexLimits = {.largest_body = kLongestIndex, .paced = false};
inline constexpr HttpLimits kHttpFileLimits = {.largest_body = kHttpLargestBody, .paced = true};

// The transfer in progress. Timers read it.
struct HttpProgress {
  volatile uint64_t ExpectedSize;
  volatile uint64_t ReceivedSize;
};

struct NetClient;

// Requests a file: 0 when the request went out, EFI_ABORTED when the user gave up waiting for it
// to, otherwise kNetRequestFailed (or EFI_INVALID_PARAMETER for a connection that is not the
// client's open one). Its response is then due within a bound of its own.
[[nodiscard]] EFI_STATUS HTTP_GET(NetClient& client, HTTP_DATA* data, const char* host,
                                  const char* path);

// Receives the file that HTTP_GET requested, within `limits`, and keeps the client's progress
// counts meanwhile. Fails with EFI_CONNECTION_FIN when the server closed the connection too early,
// with EFI_ABORTED when the user gave up waiting, and otherwise with kNetRequestFailed; the
// connection is then reset.
[[nodiscard]] EFI_STATUS HTTP_RecieveFile(NetClient& client, HTTP_DATA* data, HttpBody& body,
                                          const HttpLimits& limits);
