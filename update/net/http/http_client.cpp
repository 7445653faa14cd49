#include "update/net/http/http_client.h"

#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "update/net/http/http_message.h"
#include "update/net/net_client.h"

void NetRecordDeleter::operator()(HTTP_DATA* data) const { delete data; }

namespace {

constexpr uint16_t kHttpPort = 80;

// How long an exchange may last in all, beyond the 20 s of silence that end any one wait. A server
// that sends a byte now and then is no faster for it.
constexpr uint64_t kConnectSeconds = 20;    // TCP itself gives up after 15.
constexpr uint64_t kHeaderSeconds = 15;     // From the request to the end of its response's header.
constexpr uint64_t kSmallBodySeconds = 30;  // Then the rest of a response that is not paced.
// A paced body must bring so many bytes per second, over each window, and be whole by the time
// that its announced length takes at that rate.
constexpr uint64_t kLeastBodyRate = 8 * 1024;
constexpr uint64_t kRateWindowSeconds = 10;

bool IsCurrent(const NetClient& client, const HTTP_DATA* data) {
  return data && data == client.http_data.get();
}

bool IsCurrent(VornHttpProtocol* self, const HTTP_DATA* data) {
  return self && IsCurrent(NetClient::Of(self), data);
}

EFI_STATUS SendRequest(HTTP_DATA& data) {
  return NetCheck(data.Connection.Send(data.Request), "GET Fail");
}

// Once the header is in, the body's own bounds follow.
EFI_STATUS PaceBody(NetWatch& watch, const HttpLimits& limits, uint64_t length) {
  if (!limits.paced) return watch.Extend(kSmallBodySeconds);
  RETURN_IF_ERROR(watch.Extend(kRateWindowSeconds + length / kLeastBodyRate));
  return watch.LeastRate(kLeastBodyRate * kRateWindowSeconds, kRateWindowSeconds);
}

EFI_STATUS ReceiveResponse(HttpProgress& progress, HTTP_DATA& data, HttpResponse& response,
                           const HttpLimits& limits) {
  const ScopeExit end_progress([&progress] {
    progress.ExpectedSize = 0;
    progress.ReceivedSize = 0;
  });
  while (response.state() != HttpResponse::State::kComplete) {
    const bool in_header = response.state() == HttpResponse::State::kHeader;
    const uint64_t had = response.ReceivedSize();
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
      NetTrace("The response was refused");
      data.Connection.Abort();
      return EFI_PROTOCOL_ERROR;
    }
    if (in_header && state != HttpResponse::State::kHeader) {
      if (const EFI_STATUS paced = PaceBody(data.Watch, limits, response.ExpectedSize());
          EFI_ERROR(paced)) {
        data.Connection.Abort();
        return paced;
      }
    }
    data.Watch.Arrived(response.ReceivedSize() - had);
    // Pieces that were waiting each time would never let a wait see its bounds.
    if (const EFI_STATUS stopped = data.Watch.Check(); EFI_ERROR(stopped)) {
      data.Connection.Abort();
      return stopped;
    }
    progress.ExpectedSize = response.ExpectedSize();
    progress.ReceivedSize = response.ReceivedSize();
  }
  return EFI_SUCCESS;
}

// Servers close a kept connection that lies idle, as it does while the user makes up their mind:
// a request that found it closed goes once more, on a new one. A silent server is not asked again.
bool ReconnectToResend(HTTP_DATA& data, EFI_STATUS failed) {
  if (failed == EFI_TIMEOUT || failed == EFI_ABORTED || std::exchange(data.Resent, true))
    return false;
  return !EFI_ERROR(data.Connection.Connect(data.Endpoints));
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
  if (!self || !data) return EFI_INVALID_PARAMETER;
  NetClient& client = NetClient::Of(self);
  client.http_data = MakeNetRecord<HTTP_DATA>();
  client.http_data->Endpoints = {
      .agent = self->ImageHandle, .station = station, .subnet_mask = mask, .port = kHttpPort};
  client.http_data->Connection.Watch(&client.http_data->Watch);
  *data = client.http_data.get();
  return EFI_SUCCESS;
}

EFI_STATUS HTTPConnect(VornHttpProtocol* self, EFI_HANDLE device, const NET_IP_CONFIG* config,
                       HTTP_DATA* data) {
  if (!device) return EFI_ABORTED;
  if (!IsCurrent(self, data)) return EFI_INVALID_PARAMETER;
  const std::span<const NET_ROUTE> routes = NetRoutesOf(config);
  NetClient& client = NetClient::Of(self);
  data->Endpoints.device = device;
  data->Endpoints.server = client.NetServerAddress;
  data->Endpoints.routes.assign(routes.begin(), routes.end());
  RETURN_IF_ERROR(data->Watch.Begin(kConnectSeconds, client.on_waiting));
  const ScopeExit end_watch([data] { data->Watch.End(); });
  RETURN_IF_ERROR(data->Connection.Connect(data->Endpoints));
  NetTrace("HTTP Start");
  return EFI_SUCCESS;
}

EFI_STATUS GET_Idx(VornHttpProtocol* self, HTTP_DATA* data, const char* host, const char* path) {
  if (!self) return EFI_INVALID_PARAMETER;
  NetClient& client = NetClient::Of(self);
  const EFI_STATUS sent = HTTP_GET(client, data, host, path);
  NetTrace("GET_Idx Status = %r", sent);
  if (EFI_ERROR(sent)) {
    NetTrace("HTTP_GET cmd fail");
    return sent;
  }
  HttpBody body;
  RETURN_IF_ERROR(HTTP_RecieveFile(client, data, body, kHttpIndexLimits));
  data->IdexDataptr = AnalyzeIdx({reinterpret_cast<const char*>(body.data()), body.size()});
  if (data->IdexDataptr.damaged) {
    NetTrace("The index is damaged after %d entries", data->IdexDataptr.entries.size());
  } else if (data->IdexDataptr.entries.empty()) {
    NetTrace("can't find <version>");
  } else {
    const IDX_DATA& newest = data->IdexDataptr.entries.front();
    NetTrace("Now version is :%04d, %s in %s", newest.Version, newest.Name, newest.ROMPath);
  }
  return EFI_SUCCESS;
}

EFI_STATUS Disconnect(VornHttpProtocol* self, HTTP_DATA* data) {
  if (!IsCurrent(self, data)) return EFI_INVALID_PARAMETER;
  data->Endpoints.device = nullptr;
  return data->Connection.Close();
}

}  // namespace

EFI_STATUS HTTP_GET(NetClient& client, HTTP_DATA* data, const char* host, const char* path) {
  if (!IsCurrent(client, data) || !host || !path) return EFI_INVALID_PARAMETER;
  data->Request.clear();
  data->Resent = false;
  const std::optional<std::string> request = HttpBuildRequest(host, path);
  if (!request || !data->Endpoints.device) return kNetRequestFailed;
  if (EFI_ERROR(data->Watch.Begin(kHeaderSeconds, client.on_waiting))) return kNetRequestFailed;
  data->Request = *request;
  EFI_STATUS status = SendRequest(*data);
  if (EFI_ERROR(status) && ReconnectToResend(*data, status)) status = SendRequest(*data);
  if (EFI_ERROR(status)) {
    data->Watch.End();
    data->Request.clear();
    return status == EFI_ABORTED ? status : kNetRequestFailed;
  }
  return EFI_SUCCESS;
}

EFI_STATUS HTTP_RecieveFile(NetClient& client, HTTP_DATA* data, HttpBody& body,
                            const HttpLimits& limits) {
  if (!IsCurrent(client, data)) return EFI_INVALID_PARAMETER;
  if (data->Request.empty()) return kNetRequestFailed;  // Nothing was asked for.
  const ScopeExit end_watch([data] { data->Watch.End(); });
  HttpProgress& progress = client.HttpTransferProgress;
  HttpResponse response(limits.largest_body);
  EFI_STATUS status = ReceiveResponse(progress, *data, response, limits);
  if (EFI_ERROR(status) && response.IsEmpty() && ReconnectToResend(*data, status)) {
    status = SendRequest(*data);
    if (!EFI_ERROR(status)) status = ReceiveResponse(progress, *data, response, limits);
  }
  data->Request.clear();
  NetTrace("ReceiveFile fin, Status = %r", status);
  if (status == EFI_CONNECTION_FIN || status == EFI_ABORTED) return status;
  if (EFI_ERROR(status)) return kNetRequestFailed;
  body = response.TakeBody();
  return EFI_SUCCESS;
}

VornHttpProtocol NetHttpOperations() {
  return {
      .DeviceHandle = NetListDevices<EFI_TCP4_PROTOCOL>,
      .StrToIp = StrToIp,
      .HTTPInit = HTTPInit,
      .HTTPConnect = HTTPConnect,
      .GET_Idx = GET_Idx,
      .Disconnect = Disconnect,
  };
}
