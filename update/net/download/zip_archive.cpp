#include "update/net/download/zip_archive.h"

#include <zlib.h>

#include "platform/base/byte_reader.h"
#include "platform/uefi/services.h"
#include "update/net/net_support.h"

namespace {

constexpr size_t kLocalHeaderCrcOffset = 14;
constexpr uint32_t kLargestMember = 64 << 20;

// Shrinks `output` to what the raw DEFLATE stream gave. Whether that is all is the CRC's to say.
EFI_STATUS Inflate(ByteView input, Bytes& output) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return EFI_OUT_OF_RESOURCES;
  stream.next_in = input.data();
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = output.data();
  stream.avail_out = static_cast<uInt>(output.size());
  inflate(&stream, Z_FINISH);
  output.resize(output.size() - stream.avail_out);
  inflateEnd(&stream);
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS UnzipFirstMember(ByteView archive, ZipMember& member) {
  ByteReader in(archive);
  in.Seek(kLocalHeaderCrcOffset);
  const uint32_t expected_crc = in.U32();
  const uint32_t packed_size = in.U32();
  const uint32_t size = in.U32();
  const uint16_t name_length = in.U16();
  const uint16_t extra_length = in.U16();
  const ByteView name = in.Bytes(name_length);
  in.Skip(extra_length);
  const ByteView packed = in.Bytes(packed_size);
  if (!in.Ok() || name.empty() || size > kLargestMember) return EFI_CRC_ERROR;

  Bytes contents;
  if (!TryResize(contents, size)) return EFI_OUT_OF_RESOURCES;
  RETURN_IF_ERROR(Inflate(packed, contents));
  uint32_t crc = 0;  // That of nothing; the boot services take no empty buffer.
  if (!contents.empty() &&
      EFI_ERROR(LibBootServices->CalculateCrc32(contents.data(), contents.size(), &crc)))
    return EFI_CRC_ERROR;
  if (crc != expected_crc) {
    NetTrace("Check CRC32 error: %x != %x", crc, expected_crc);
    return EFI_CRC_ERROR;
  }
  if (contents.empty()) return EFI_CRC_ERROR;
  member = {std::u16string(name.begin(), name.end()), std::move(contents)};
  return EFI_SUCCESS;
}

std::u16string ZipSafeFileName(std::u16string_view member_name, size_t limit) {
  constexpr std::u16string_view kForbidden = u"\"*<>?|";
  constexpr size_t kLongestExtension = 4;  // With its dot.

  std::u16string name(member_name.substr(member_name.find_last_of(u"/\\:") + 1));
  for (char16_t& c : name) {
    if (c <= u' ' || c > u'~' || kForbidden.find(c) != kForbidden.npos) c = u'_';
  }
  if (name.size() > limit) {
    const size_t dot = name.rfind(u'.');
    const size_t kept =
        dot != name.npos && name.size() - dot <= kLongestExtension ? name.size() - dot : 0;
    name.erase(limit - kept, name.size() - limit);
  }
  name.erase(name.find_last_not_of(u'.') + 1);  // This also leaves nothing of "." and "..".
  return name;
}
