// GET requests on one kept connection.
#pragma once

#include "update/net/http/http_message.h"
#include "update/net/http/tcp_connection.h"
#include "update/net/http/update_index.h"

struct HTTP_DATA {
  UpdateIndex Index;           // From GET_Idx.
  HttpBody ZipData;            // The last body that Download_File received,
  Bytes Rom;                   // the image that it last unpacked,
  std::u16string outFileName;  // and that image's name in the archive.
  TCP4_PACK::Endpoints Endpoints{};
  TCP4_PACK Connection;
};

// The transfer in progress. Timers read it.
struct HttpProgress {
  volatile uint64_t ExpectedSize;
  volatile uint64_t ReceivedSize;
};
inline HttpProgress HttpTransferProgress;

// Requests a file and receives it. Fails with EFI_CONNECTION_FIN when the server closed the
// connection too early, and otherwise with kNetRequestFailed.
[[nodiscard]] EFI_STATUS HttpFetch(HTTP_DATA* data, const char* host, const char* path,
                                   HttpBody& body);
