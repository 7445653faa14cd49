#include "engine/core/variables/nvar_store.h"

#include <algorithm>
#include <numeric>

#include "platform/base/byte_reader.h"

namespace {

constexpr uint32_t kSignature = 0x5241564E;  // "NVAR"
constexpr size_t kHeaderSize = 10;
constexpr uint16_t kErasedSize = 0xFFFF;
constexpr uint32_t kNoNext = 0xFFFFFF;

constexpr uint8_t kAsciiName = 0x02;
constexpr uint8_t kInlineGuid = 0x04;
constexpr uint8_t kDataOnly = 0x08;
constexpr uint8_t kHasTrailer = 0x10;
constexpr uint8_t kInUse = 0x80;
constexpr uint8_t kErasedFlags = 0xFF;

// A trailer starts with its attributes and ends with its own size.
constexpr size_t kMinTrailerSize = sizeof(uint8_t) + sizeof(uint16_t);
constexpr uint8_t kTrailerHasChecksum = 0x01;

struct Header {
  uint32_t signature;
  uint16_t size;
  uint32_t next;
  uint8_t flags;
};

// Nothing when there is no plausible record size at `offset`, which ends every walk.
std::optional<Header> ReadHeader(size_t offset, const NvarStore& store) {
  if (offset >= store.end) return std::nullopt;
  ByteReader in(store.image.subspan(offset, store.end - offset));
  Header header;
  header.signature = in.U32();
  header.size = in.U16();
  const uint32_t link = in.U32();
  header.next = link & kNoNext;
  header.flags = static_cast<uint8_t>(link >> 24);
  if (!in.Ok() || header.size == kErasedSize || header.size <= kHeaderSize ||
      header.size > store.end - offset) {
    return std::nullopt;
  }
  return header;
}

// The link to the next version is left out, so that a record can be superseded in place.
bool ChecksumHolds(const Header& header, ByteView body) {
  const unsigned header_sum = header.flags + (header.size & 0xFF) + (header.size >> 8);
  return static_cast<uint8_t>(std::accumulate(body.begin(), body.end(), header_sum)) == 0;
}

// What follows the header, without the trailer.
std::optional<ByteView> CheckedPayload(const Header& header, ByteView body) {
  if (!(header.flags & kHasTrailer)) return body;
  if (body.size() < kMinTrailerSize) return std::nullopt;
  const size_t trailer_size = ByteReader(body.last(sizeof(uint16_t))).U16();
  if (trailer_size < kMinTrailerSize || trailer_size > body.size()) return std::nullopt;

  const bool has_checksum = body.last(trailer_size).front() & kTrailerHasChecksum;
  if ((header.flags & kInUse) && has_checksum && !ChecksumHolds(header, body)) return std::nullopt;
  return body.first(body.size() - trailer_size);
}

std::optional<EFI_GUID> ReadGuid(ByteReader& in, uint8_t flags, const NvarStore& store) {
  if (flags & kInlineGuid) return in.Read<EFI_GUID>();
  const size_t from_end = (in.U8() + 1) * sizeof(EFI_GUID);
  if (from_end > store.image.size()) return std::nullopt;
  return ByteReader(store.image.last(from_end)).Read<EFI_GUID>();
}

std::u16string ReadName(ByteReader& in, uint8_t flags) {
  std::u16string name;
  while (const char16_t unit = (flags & kAsciiName) ? in.U8() : in.U16()) name += unit;
  return name;
}

std::optional<NvarRecord> ReadRecord(size_t offset, const NvarStore& store) {
  const std::optional<Header> header = ReadHeader(offset, store);
  if (!header || header->signature != kSignature || header->flags == kErasedFlags) {
    return std::nullopt;
  }
  NvarRecord record;
  record.offset = offset;
  record.size = header->size;
  record.is_head = (header->flags & kInUse) && !(header->flags & kDataOnly);
  if (header->next != kNoNext) {
    if (header->next < header->size || header->next > store.end - offset) return std::nullopt;
    record.next = offset + header->next;
  }

  const ByteView body = store.image.subspan(offset, header->size).subspan(kHeaderSize);
  const std::optional<ByteView> payload = CheckedPayload(*header, body);
  if (!payload) return std::nullopt;
  ByteReader in(*payload);
  if (!(header->flags & kDataOnly)) {
    const std::optional<EFI_GUID> guid = ReadGuid(in, header->flags, store);
    record.name = ReadName(in, header->flags);
    if (!guid || !in.Ok()) return std::nullopt;
    record.guid = *guid;
  }
  record.data = in.Rest();
  return record;
}

std::optional<NvarRecord> FindHeadFrom(size_t offset, const NvarStore& store) {
  while (const std::optional<Header> header = ReadHeader(offset, store)) {
    std::optional<NvarRecord> record = ReadRecord(offset, store);
    if (record && record->is_head) return record;
    offset += header->size;
  }
  return std::nullopt;
}

}  // namespace

NvarStore NvarStoreInit(ByteView image, size_t first_record) {
  NvarStore store = {image, std::min(first_record, image.size()), image.size()};
  if (!NvarIsValid(store.first, store)) store.end = store.first;
  return store;
}

bool NvarIsValid(size_t offset, const NvarStore& store) {
  return ReadRecord(offset, store).has_value();
}

std::optional<NvarRecord> NvarFirstRecord(const NvarStore& store) {
  return FindHeadFrom(store.first, store);
}

std::optional<NvarRecord> NvarNextRecord(const NvarRecord& record, const NvarStore& store) {
  return FindHeadFrom(record.offset + record.size, store);
}

bool NvarMatchName(const NvarRecord& record, std::u16string_view name, const EFI_GUID& guid) {
  return record.name == name && record.guid == guid;
}

std::optional<NvarRecord> NvarFind(std::u16string_view name, const EFI_GUID& guid,
                                   const NvarStore& store) {
  std::optional<NvarRecord> head = NvarFirstRecord(store);
  while (head && !NvarMatchName(*head, name, guid)) head = NvarNextRecord(*head, store);
  return head;
}

ByteView NvarGetData(const NvarRecord& head, const NvarStore& store) {
  ByteView data = head.data;
  for (std::optional<size_t> next = head.next; next;) {
    const std::optional<NvarRecord> version = ReadRecord(*next, store);
    if (!version) break;
    data = version->data;
    next = version->next;
  }
  return data;
}

EFI_STATUS NvarGetVariable(const char16_t* name, const EFI_GUID* guid, size_t* size, void* data,
                           const NvarStore& store) {
  if (!name || !guid || !size || (!data && *size != 0)) return EFI_INVALID_PARAMETER;
  const std::optional<NvarRecord> head = NvarFind(name, *guid, store);
  if (!head) return EFI_NOT_FOUND;

  const ByteView value = NvarGetData(*head, store);
  const size_t capacity = *size;
  *size = value.size();
  if (capacity < value.size()) return EFI_BUFFER_TOO_SMALL;
  std::copy(value.begin(), value.end(), static_cast<uint8_t*>(data));
  return EFI_SUCCESS;
}
