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
  TCP4_PACK Connection;
};

// The transfer in progress. Timers read it.
struct HttpProgress {
  volatile uint64_t ExpectedSize;
  volatile uint64_t ReceivedSize;
};

struct NetClient;

// Requests a file: 0 when the request went out, otherwise kNetRequestFailed (or
// EFI_INVALID_PARAMETER for a connection that is not the client's open one).
[[nodiscard]] EFI_STATUS HTTP_GET(NetClient& client, HTTP_DATA* data, const char* host,
                                  const char* path);

// Receives the file that HTTP_GET requested, and keeps the client's progress counts meanwhile.
// Fails with EFI_CONNECTION_FIN when the server closed the connection too early, and otherwise with
// kNetRequestFailed.
[[nodiscard]] EFI_STATUS HTTP_RecieveFile(NetClient& client, HTTP_DATA* data, HttpBody& body);
