#include "update/net/http/http_client.h"

#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "update/net/http/http_message.h"

namespace {

constexpr uint16_t kHttpPort = 80;

std::unique_ptr<HTTP_DATA> current;

bool IsCurrent(const HTTP_DATA* data) { return data && data == current.get(); }

EFI_STATUS HTTP_GET(HTTP_DATA& data, const std::string& request) {
  return NetCheck(data.Connection.Send(request), "GET Fail");
}

EFI_STATUS HTTP_RecieveFile(HTTP_DATA& data, HttpResponse& response) {
  const ScopeExit end_progress([] {
    HttpTransferProgress.ExpectedSize = 0;
    HttpTransferProgress.ReceivedSize = 0;
  });
  while (response.state() != HttpResponse::State::kComplete) {
    // Only the header passes through the connection's buffer; the body goes where it stays.
    HttpResponse::State state;
    if (response.state() == HttpResponse::State::kBody) {
      size_t received = 0;
      RETURN_IF_ERROR(NetCheck(data.Connection.Receive(response.Room(kTcpReceiveSize), received),
                               "HTTP Receive Fail: %r"));
      state = response.Filled(received);
    } else {
      ByteView piece;
      RETURN_IF_ERROR(NetCheck(data.Connection.Receive(piece), "HTTP Receive Fail: %r"));
      state = response.Add(piece);
    }
    if (state == HttpResponse::State::kRefused) {
      // The rest of this response would be taken for the start of the next.
      data.Connection.Abort();
      return EFI_PROTOCOL_ERROR;
    }
    HttpTransferProgress.ExpectedSize = response.ExpectedSize();
    HttpTransferProgress.ReceivedSize = response.ReceivedSize();
  }
  return EFI_SUCCESS;
}

EFI_STATUS Exchange(HTTP_DATA& data, const std::string& request, HttpResponse& response) {
  RETURN_IF_ERROR(HTTP_GET(data, request));
  return HTTP_RecieveFile(data, response);
}

// A text that is no dotted address is refused, and leaves the address as it was.
EFI_STATUS StrToIp(const char16_t* text, EFI_IPv4_ADDRESS* address) {
  constexpr size_t kLongestText = 127;
  if (!text || !address) return EFI_INVALID_PARAMETER;
  const auto parsed = ParseIpv4Address(Narrow(std::u16string_view(text).substr(0, kLongestText)));
  if (!parsed) return EFI_INVALID_PARAMETER;
  *address = *parsed;
  return EFI_SUCCESS;
}

EFI_STATUS HTTPInit(VornHttpProtocol* self, HTTP_DATA** data, EFI_IPv4_ADDRESS station,
                    EFI_IPv4_ADDRESS mask) {
  NetTrace("HTTP Init Start");
  if (!data) return EFI_INVALID_PARAMETER;
  current = std::make_unique<HTTP_DATA>();
  current->Endpoints = {
      .agent = self->ImageHandle, .station = station, .subnet_mask = mask, .port = kHttpPort};
  *data = current.get();
  return EFI_SUCCESS;
}

EFI_STATUS HTTPConnect(VornHttpProtocol*, EFI_HANDLE device, const NET_IP_CONFIG* config,
                       HTTP_DATA* data) {
  if (!device) return EFI_ABORTED;
  if (!IsCurrent(data)) return EFI_INVALID_PARAMETER;
  const std::span<const NET_ROUTE> routes = NetRoutesOf(config);
  data->Endpoints.device = device;
  data->Endpoints.server = NetServerAddress;
  data->Endpoints.routes.assign(routes.begin(), routes.end());
  RETURN_IF_ERROR(data->Connection.Connect(data->Endpoints));
  NetTrace("HTTP Start");
  return EFI_SUCCESS;
}

EFI_STATUS GET_Idx(VornHttpProtocol*, HTTP_DATA* data, const char* host, const char* path) {
  HttpBody body;
  RETURN_IF_ERROR(NetCheck(HttpFetch(data, host, path, body), "GET_Idx Status = %r"));
  data->Index = AnalyzeIdx({reinterpret_cast<const char*>(body.data()), body.size()});
  if (data->Index.entries.empty()) {
    NetTrace("can't find <version>");
  } else {
    const IDX_DATA& newest = data->Index.entries.front();
    NetTrace("Now version is :%04d, %s in %s", newest.Version, newest.Name, newest.ROMPath);
  }
  return EFI_SUCCESS;
}

EFI_STATUS Disconnect(VornHttpProtocol*, HTTP_DATA* data) {
  if (!IsCurrent(data)) return EFI_INVALID_PARAMETER;
  data->Endpoints.device = nullptr;
  return data->Connection.Close();
}

}  // namespace

EFI_STATUS HttpFetch(HTTP_DATA* data, const char* host, const char* path, HttpBody& body) {
  if (!IsCurrent(data) || !host || !path) return EFI_INVALID_PARAMETER;
  const std::optional<std::string> request = HttpBuildRequest(host, path);
  if (!request || !data->Endpoints.device) return kNetRequestFailed;

  HttpResponse response;
  EFI_STATUS status = Exchange(*data, *request, response);
  // Servers close a kept connection that lies idle, as it does while the user makes up their mind.
  if (EFI_ERROR(status) && status != EFI_TIMEOUT && response.IsEmpty() &&
      !EFI_ERROR(data->Connection.Connect(data->Endpoints))) {
    status = Exchange(*data, *request, response);
  }
  NetTrace("ReceiveFile fin, Status = %r", status);
  if (EFI_ERROR(status)) return status == EFI_CONNECTION_FIN ? status : kNetRequestFailed;
  body = response.TakeBody();
  return EFI_SUCCESS;
}

VornHttpProtocol HttpInterface = {
    .DeviceHandle = NetListDevices<EFI_TCP4_PROTOCOL>,
    .StrToIp = StrToIp,
    .HTTPInit = HTTPInit,
    .HTTPConnect = HTTPConnect,
    .GET_Idx = GET_Idx,
    .Disconnect = Disconnect,
};
