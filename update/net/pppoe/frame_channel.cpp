#include "update/net/pppoe/frame_channel.h"

#include "update/net/pppoe/pppoe_frame.h"

EFI_STATUS FrameChannel::Open(EFI_HANDLE controller, EFI_HANDLE agent, uint16_t ether_type,
                              Receiver receiver) {
  RETURN_IF_ERROR(NetCheck(mnp_.Open(controller, agent), "Open Mnp Protocol Fail= %r"));
  const EFI_MANAGED_NETWORK_CONFIG_DATA config{.ProtocolTypeFilter = ether_type,
                                               .EnableUnicastReceive = true,
                                               .EnableBroadcastReceive = true,
                                               .FlushQueuesOnReset = true};
  RETURN_IF_ERROR(
      NetCheck(mnp_->Configure(mnp_.get(), &config), "Include Mnp Configuration Table Fail = %r"));
  EFI_SIMPLE_NETWORK_MODE card{};
  RETURN_IF_ERROR(NetCheck(mnp_->GetModeData(mnp_.get(), nullptr, &card),
                           "Get Underlayer Mode(SnpMode) Fail = %r"));
  if (card.MediaHeaderSize != kEthernetHeaderSize) return EFI_UNSUPPORTED;
  own_address_ = card.CurrentAddress.Ethernet;

  receiver_ = std::move(receiver);
  RETURN_IF_ERROR(received_.Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, [this] { OnReceived(); }));
  return PostReceive();
}

void FrameChannel::Close() {
  if (!mnp_) return;
  mnp_->Configure(mnp_.get(), nullptr);
  mnp_.Close();
  received_.Close();
  transmissions_.clear();
}

void FrameChannel::PPPOE_Send_Frame(Bytes frame) {
  if (!mnp_) return;
  const auto sending = transmissions_.emplace(transmissions_.end());
  const auto size = static_cast<uint32_t>(frame.size());
  sending->frame = std::move(frame);
  sending->data = {.DataLength = size - uint32_t{kEthernetHeaderSize},
                   .HeaderLength = kEthernetHeaderSize,
                   .FragmentCount = 1,
                   .Fragment = {size, sending->frame.data()}};

  const auto forget = [this, sending] { transmissions_.erase(sending); };
  EFI_STATUS status = sending->sent.Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, forget);
  sending->token = {sending->sent.get(), EFI_NOT_READY, &sending->data};
  if (!EFI_ERROR(status)) status = mnp_->Transmit(mnp_.get(), &sending->token);
  if (EFI_ERROR(NetCheck(status, "Mnp Transmit Fail"))) forget();
}

void FrameChannel::Poll() {
  if (mnp_) mnp_->Poll(mnp_.get());
}

EFI_STATUS FrameChannel::PostReceive() {
  receive_token_ = {received_.get(), EFI_NOT_READY};
  return mnp_->Receive(mnp_.get(), &receive_token_);
}

void FrameChannel::OnReceived() {
  const EFI_MANAGED_NETWORK_RECEIVE_DATA* data = receive_token_.Packet;
  if (EFI_ERROR(NetCheck(receive_token_.Status, "Mnp error, Status=%r.")) || !data) return;
  ByteWriter frame;
  frame.Append(AsBytes(*data->DestinationAddress))
      .Append(AsBytes(*data->SourceAddress))
      .U16Be(data->ProtocolType);
  frame.Append({data->PacketData, data->DataLength});
  LibBootServices->SignalEvent(data->RecycleEvent);
  receiver_(frame.View());
  NetCheck(PostReceive(), "Mnp error, Status=%r.");
}
