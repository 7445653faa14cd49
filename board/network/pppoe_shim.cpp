#include <algorithm>
#include <list>

#include "board/network/network.h"
#include "board/network/pppoe_framing.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"

namespace board {
namespace {

using Snp = EFI_SIMPLE_NETWORK_PROTOCOL;

// The stack holds pointers to the card's protocol, so its operations are replaced in place.
struct Card {
  // The stack waits to get each of its buffers back, and the card was given one of ours.
  struct Substitute {
    Bytes frame;
    void* original;
  };

  Snp* protocol;
  Snp real;
  std::list<Substitute> substitutes;
  std::list<void*> consumed;  // Buffers that never went to the card.
  std::list<Bytes> local_answers;
};

std::list<Card> cards;
const VornPppoeData* published;
ScopedEvent on_published;

Card& CardOf(const Snp* protocol) {
  return *std::find_if(cards.begin(), cards.end(),
                       [&](const Card& card) { return card.protocol == protocol; });
}

const VornPppoeData* SessionOn(const Snp& snp) {
  const bool active = published && published->Active &&
                      published->ClientAddress == snp.Mode->CurrentAddress.Ethernet;
  return active ? published : nullptr;
}

template <typename T>
T TakeFirst(std::list<T>& list) {
  T first = std::move(list.front());
  list.pop_front();
  return first;
}

EFI_STATUS GetStatus(Snp* snp, uint32_t* interrupts, void** sent) {
  Card& card = CardOf(snp);
  if (sent && !card.consumed.empty()) {
    *sent = TakeFirst(card.consumed);
    return interrupts ? card.real.GetStatus(snp, interrupts, nullptr) : EFI_SUCCESS;
  }
  RETURN_IF_ERROR(card.real.GetStatus(snp, interrupts, sent));
  if (!sent) return EFI_SUCCESS;
  const auto ours = std::find_if(card.substitutes.begin(), card.substitutes.end(),
                                 [&](const auto& s) { return s.frame.data() == *sent; });
  if (ours != card.substitutes.end()) {
    *sent = ours->original;
    card.substitutes.erase(ours);
  }
  return EFI_SUCCESS;
}

EFI_STATUS Transmit(Snp* snp, size_t header_size, size_t size, void* buffer,
                    EFI_MAC_ADDRESS* source, EFI_MAC_ADDRESS* destination, uint16_t* protocol) {
  Card& card = CardOf(snp);
  const VornPppoeData* session = SessionOn(*snp);
  const ByteView frame(static_cast<const uint8_t*>(buffer), size);
  // With a header size, the header is still to be filled in.
  const uint16_t type = header_size != 0 && protocol ? *protocol : EtherTypeOf(frame);
  if (!session || size < kEthernetHeaderSize || (type != kEtherTypeIpv4 && type != kEtherTypeArp)) {
    return card.real.Transmit(snp, header_size, size, buffer, source, destination, protocol);
  }

  if (type == kEtherTypeArp) {
    if (auto answer = AnswerArp(*session, frame)) card.local_answers.push_back(std::move(*answer));
    card.consumed.push_back(buffer);
    return EFI_SUCCESS;
  }
  std::optional<Bytes> wrapped = WrapIpv4(*session, frame);
  if (!wrapped) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(
      card.real.Transmit(snp, 0, wrapped->size(), wrapped->data(), nullptr, nullptr, nullptr));
  card.substitutes.push_back({std::move(*wrapped), buffer});
  return EFI_SUCCESS;
}

// Leaves in `buffer` the next frame as the stack should see it.
EFI_STATUS NextFrame(Card& card, const VornPppoeData& session, size_t& size, uint8_t* buffer) {
  const size_t room = size;
  std::optional<Bytes> replacement;
  if (!card.local_answers.empty()) {
    replacement = TakeFirst(card.local_answers);
  } else {
    RETURN_IF_ERROR(
        card.real.Receive(card.protocol, nullptr, &size, buffer, nullptr, nullptr, nullptr));
    const uint16_t type = EtherTypeOf({buffer, size});
    if (type == kEtherTypeIpv4 || type == kEtherTypeArp) return EFI_NOT_READY;  // Not of the link.
    replacement = UnwrapIpv4(session, {buffer, size});
  }
  if (!replacement) return EFI_SUCCESS;  // A control frame.
  size = replacement->size();
  if (size > room) return EFI_BUFFER_TOO_SMALL;
  std::copy(replacement->begin(), replacement->end(), buffer);
  return EFI_SUCCESS;
}

EFI_STATUS Receive(Snp* snp, size_t* header_size, size_t* size, void* buffer,
                   EFI_MAC_ADDRESS* source, EFI_MAC_ADDRESS* destination, uint16_t* protocol) {
  Card& card = CardOf(snp);
  const VornPppoeData* session = SessionOn(*snp);
  if (!session)
    return card.real.Receive(snp, header_size, size, buffer, source, destination, protocol);

  RETURN_IF_ERROR(NextFrame(card, *session, *size, static_cast<uint8_t*>(buffer)));
  ByteReader header({static_cast<const uint8_t*>(buffer), *size});
  for (EFI_MAC_ADDRESS* address : {destination, source}) {
    const auto read = header.Read<EthernetAddress>();
    if (address) *address = {read};
  }
  if (protocol) *protocol = header.U16Be();
  if (header_size) *header_size = kEthernetHeaderSize;
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS InstallPppoeShim() {
  const ScopedTpl tpl(TPL_CALLBACK);
  for (EFI_HANDLE handle : LocateHandles(Snp::kGuid)) {
    Snp* snp = HandleProtocol<Snp>(handle);
    if (snp->Transmit == Transmit || snp->Mode->MediaHeaderSize != kEthernetHeaderSize) continue;
    cards.push_back({snp, *snp});
    snp->GetStatus = GetStatus;
    snp->Transmit = Transmit;
    snp->Receive = Receive;
  }
  return on_published.CreateProtocolNotify(VornPppoeData::kGuid,
                                           [] { published = LocateProtocol<VornPppoeData>(); });
}

}  // namespace board
