#include "engine/core/image/jpeg_stream.h"

#include <algorithm>
#include <numeric>

#include "platform/base/byte_reader.h"

namespace {

enum Marker : uint8_t {
  kStuffedByte = 0x00,
  kBaselineFrame = 0xC0,
  kHuffmanTables = 0xC4,
  kStartOfImage = 0xD8,
  kEndOfImage = 0xD9,
  kStartOfScan = 0xDA,
  kQuantizationTables = 0xDB,
  kRestartInterval = 0xDD,
  kJfifApplication = 0xE0,
};

constexpr uint8_t kSamplePrecision = 8;
constexpr uint8_t kComponentCount = 3;
constexpr uint8_t kJfifSignature[] = {'J', 'F', 'I', 'F', 0};

// A table's first byte: its class (or precision) in the high nibble, its number in the low one.
constexpr uint8_t kTableNumberMask = 0x0F;
constexpr uint8_t kDcClass = 0;
constexpr uint8_t kAcClass = 1;

bool HasNoSegment(uint8_t marker) {
  return marker == kStuffedByte || marker == kStartOfImage ||
         (marker >= kJpegFirstRestartMarker && marker <= kJpegLastRestartMarker);
}

// Null for the table numbers that no component uses.
JpegComponentTables* TablesOf(JpegStream& stream, uint8_t id) {
  const int number = id & kTableNumberMask;
  return number == 0 ? &stream.luminance : number == 1 ? &stream.chrominance : nullptr;
}

bool ReadFrame(ByteReader in, JpegStream& stream) {
  if (in.U8() != kSamplePrecision) return false;
  stream.height = in.U16Be();
  stream.width = in.U16Be();
  if (in.U8() != kComponentCount) return false;
  for (uint8_t& sampling : stream.sampling) {
    in.Skip(1);  // The component's id.
    sampling = in.U8();
    in.Skip(1);  // Its quantisation table.
  }
  return in.Ok();
}

bool ReadQuantizationTables(ByteReader in, JpegStream& stream) {
  while (in.Ok() && in.Remaining() != 0) {
    const uint8_t id = in.U8();
    if (id > kTableNumberMask) return false;  // 16-bit values are not baseline.
    const ByteView values = in.Bytes(kJpegBlockSize);
    if (JpegComponentTables* tables = TablesOf(stream, id)) tables->quantization = values;
  }
  return in.Ok();
}

bool ReadHuffmanTables(ByteReader in, JpegStream& stream) {
  while (in.Remaining() != 0) {
    const uint8_t id = in.U8();
    const ByteView counts = in.Bytes(kJpegMaxCodeLength);
    const ByteView symbols = in.Bytes(std::accumulate(counts.begin(), counts.end(), size_t{0}));
    if (!in.Ok()) return false;

    JpegComponentTables* tables = TablesOf(stream, id);
    if (tables == nullptr) continue;
    if (id >> 4 == kDcClass) tables->dc = JpegBuildHuffmanCodes(counts, symbols);
    if (id >> 4 == kAcClass) tables->ac = JpegBuildHuffmanCodes(counts, symbols);
  }
  return true;
}

bool ReadSegment(uint8_t marker, ByteView body, JpegStrictness strictness, JpegStream& stream) {
  ByteReader in(body);
  switch (marker) {
    case kBaselineFrame:
      return ReadFrame(in, stream);
    case kQuantizationTables:
      return ReadQuantizationTables(in, stream);
    case kHuffmanTables:
      return ReadHuffmanTables(in, stream);
    case kRestartInterval:
      stream.restart_interval = in.U16Be();
      return in.Ok();
    case kJfifApplication:
      stream.has_jfif_header |= std::ranges::equal(in.Bytes(sizeof kJfifSignature), kJfifSignature);
      return true;
    default:
      // What follows the application segments is comments and extensions, all harmless.
      return marker > kJfifApplication || strictness == JpegStrictness::kLenient;
  }
}

std::optional<uint8_t> ReadMarker(ByteReader& in, JpegStrictness strictness) {
  const bool strict = strictness == JpegStrictness::kStrict;
  bool after_prefix = false;
  while (in.Remaining() != 0) {
    const uint8_t byte = in.U8();
    if (after_prefix && byte != kJpegMarkerPrefix) return byte;
    if (strict && (after_prefix || byte != kJpegMarkerPrefix)) break;
    after_prefix = byte == kJpegMarkerPrefix;
  }
  return std::nullopt;
}

bool IsComplete(const JpegComponentTables& tables) {
  return !tables.quantization.empty() && tables.dc && tables.ac;
}

bool IsComplete(const JpegStream& stream) {
  return stream.width != 0 && stream.height != 0 && IsComplete(stream.luminance) &&
         IsComplete(stream.chrominance);
}

}  // namespace

std::optional<JpegHuffmanTable> JpegBuildHuffmanCodes(ByteView counts, ByteView symbols) {
  JpegHuffmanTable table;
  uint32_t code = 0;
  for (size_t length = 1; length <= kJpegMaxCodeLength; ++length) {
    const size_t count = counts[length - 1];
    if (code + count > size_t{1} << length) return std::nullopt;
    table[length - 1] = {.first_code = code, .symbols = symbols.first(count)};
    symbols = symbols.subspan(count);
    code = (code + static_cast<uint32_t>(count)) * 2;
  }
  return table;
}

bool IsJpeg(ByteView file) {
  return file.size() >= 2 && file[0] == kJpegMarkerPrefix && file[1] == kStartOfImage;
}

std::optional<JpegStream> JpegParseMarkers(ByteView file, JpegStrictness strictness) {
  if (!IsJpeg(file)) return std::nullopt;
  JpegStream stream;
  ByteReader in(file);
  while (const std::optional<uint8_t> marker = ReadMarker(in, strictness)) {
    if (*marker == kEndOfImage) break;
    if (*marker == kStuffedByte && strictness == JpegStrictness::kStrict) break;
    if (HasNoSegment(*marker)) continue;

    const size_t length = in.U16Be();
    if (length < sizeof(uint16_t)) break;
    const ByteView body = in.Bytes(length - sizeof(uint16_t));
    if (!in.Ok()) break;

    if (*marker == kStartOfScan) {
      // The one scan has to interleave all three components.
      if (ByteReader(body).U8() != kComponentCount || !IsComplete(stream)) break;
      stream.scan = in.Rest();
      return stream;
    }
    if (!ReadSegment(*marker, body, strictness, stream)) break;
  }
  return std::nullopt;
}
