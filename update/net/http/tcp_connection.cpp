#include "update/net/http/tcp_connection.h"

namespace {

// A server that is silent for this long is gone. TCP's own keep-alive would take two hours.
constexpr uint64_t kSilenceSeconds = 20;
// A reset needs no answer; this is only for the stack to send it.
constexpr uint64_t kResetSeconds = 1;

constexpr uint8_t kTimeToLive = 128;
constexpr EFI_TCP4_OPTION kOptions = {
    .ReceiveBufferSize = 0xFFFF,
    .SendBufferSize = 0xFFFF,
    .MaxSynBackLog = 5,
    .ConnectionTimeout = 15,
    .DataRetries = 12,
    .FinTimeout = 2,
    .TimeWaitTimeout = 1,
    .KeepAliveProbes = 6,
    .KeepAliveTime = 7200,
    .KeepAliveInterval = 30,
    .EnableNagle = true,
};

}  // namespace

template <typename Data>
EFI_STATUS TCP4_PACK::Finish(EFI_STATUS started, NetCompletion<Data>& completion) {
  const auto poll = [this] { tcp_->Poll(tcp_.get()); };
  const auto stop = [this] { return watch_ ? watch_->Check() : EFI_SUCCESS; };
  const EFI_STATUS status =
      EFI_ERROR(started) ? started : completion.Wait(kSilenceSeconds, poll, stop);
  if (EFI_ERROR(status)) Abort();
  return status;
}

EFI_STATUS TCP4_PACK::Configure(const Endpoints& endpoints) {
  RETURN_IF_ERROR(control_.Create());
  RETURN_IF_ERROR(reset_.Create());
  RETURN_IF_ERROR(transmit_.Create());
  RETURN_IF_ERROR(receive_.Create());
  const EFI_TCP4_CONFIG_DATA config{
      .TimeToLive = kTimeToLive,
      .AccessPoint = {.StationAddress = endpoints.station,
                      .SubnetMask = endpoints.subnet_mask,
                      .RemoteAddress = endpoints.server,
                      .RemotePort = endpoints.port,
                      .ActiveFlag = true},
      .ControlOption = &kOptions,
  };
  RETURN_IF_ERROR(NetCheck(tcp_->Configure(tcp_.get(), &config), "TCP Configure Fail"));
  return NetCheck(NetAddRoutes(*tcp_.get(), endpoints.routes), "TCP Add Route Fail, Status = %r");
}

EFI_STATUS TCP4_PACK::Connect(const Endpoints& endpoints) {
  RETURN_IF_ERROR(
      NetCheck(tcp_.Open(endpoints.device, endpoints.agent), "Open Tcp4 Protocol Fail"));
  EFI_STATUS started = Configure(endpoints);
  if (!EFI_ERROR(started)) started = tcp_->Connect(tcp_.get(), control_.Arm());
  return NetCheck(Finish(started, control_), "Connect to Server Fail = %r");
}

EFI_STATUS TCP4_PACK::Send(std::string text) {
  if (!tcp_) return EFI_NOT_STARTED;
  const auto size = static_cast<uint32_t>(text.size());
  EFI_TCP4_TRANSMIT_DATA data{
      .Push = true, .DataLength = size, .FragmentCount = 1, .Fragment = {size, text.data()}};
  return Finish(tcp_->Transmit(tcp_.get(), transmit_.Arm(&data)), transmit_);
}

EFI_STATUS TCP4_PACK::Receive(ByteView& piece) {
  size_t received = 0;
  RETURN_IF_ERROR(Receive(buffer_, received));
  piece = ByteView(buffer_).first(received);
  return EFI_SUCCESS;
}

EFI_STATUS TCP4_PACK::Receive(MutableByteView into, size_t& received) {
  if (!tcp_) return EFI_NOT_STARTED;
  const auto size = static_cast<uint32_t>(std::min<size_t>(into.size(), UINT32_MAX));
  if (size == 0) return EFI_BUFFER_TOO_SMALL;
  EFI_TCP4_RECEIVE_DATA data{
      .DataLength = size, .FragmentCount = 1, .Fragment = {size, into.data()}};
  RETURN_IF_ERROR(Finish(tcp_->Receive(tcp_.get(), receive_.Arm(&data)), receive_));
  received = std::min<size_t>(data.DataLength, size);
  return EFI_SUCCESS;
}

void TCP4_PACK::Abort() {
  if (!tcp_) return;
  if (!EFI_ERROR(tcp_->Close(tcp_.get(), reset_.Arm(kTcpAbortOnClose))))
    (void)reset_.Wait(kResetSeconds, [this] { tcp_->Poll(tcp_.get()); });
  tcp_.Close();
}

EFI_STATUS TCP4_PACK::Close() {
  if (!tcp_) return EFI_SUCCESS;
  RETURN_IF_ERROR(Finish(tcp_->Close(tcp_.get(), control_.Arm()), control_));
  NetTrace("Debug: Close TCP4 Protocol");
  return tcp_.Close();
}
