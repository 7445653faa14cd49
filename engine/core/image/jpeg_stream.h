// The segments of a baseline JPEG file, up to its scan data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/base/bytes.h"

inline constexpr size_t kJpegBlockSide = 8;
inline constexpr size_t kJpegBlockSize = kJpegBlockSide * kJpegBlockSide;
inline constexpr size_t kJpegMaxCodeLength = 16;

inline constexpr uint8_t kJpegMarkerPrefix = 0xFF;
inline constexpr uint8_t kJpegFirstRestartMarker = 0xD0;
inline constexpr uint8_t kJpegLastRestartMarker = 0xD7;

// The codes of one length are consecutive numbers, and so are the places of their symbols.
struct JpegHuffmanRun {
  uint32_t first_code = 0;
  ByteView symbols;
};

// Indexed by code length minus one.
using JpegHuffmanTable = std::array<JpegHuffmanRun, kJpegMaxCodeLength>;

// `counts` holds the number of codes of each length, `symbols` as many symbols as they add up to.
// Nothing when there are more codes than their lengths can tell apart.
std::optional<JpegHuffmanTable> JpegBuildHuffmanCodes(ByteView counts, ByteView symbols);

struct JpegComponentTables {
  ByteView quantization;  // 64 values in zigzag order.
  std::optional<JpegHuffmanTable> dc;
  std::optional<JpegHuffmanTable> ac;
};

// Views into the file, which must outlive them.
struct JpegStream {
  size_t width = 0;
  size_t height = 0;
  std::array<uint8_t, 3> sampling = {};  // Y, Cb, Cr: horizontal factor in the high nibble.
  JpegComponentTables luminance;
  JpegComponentTables chrominance;
  std::optional<uint16_t> restart_interval;
  bool has_jfif_header = false;
  ByteView scan;
};

enum class JpegStrictness {
  kStrict,   // Every byte belongs to a known segment.
  kLenient,  // Stray bytes and unknown segments are passed over.
};

bool IsJpeg(ByteView file);

// Nothing unless the file has a three-component baseline frame, all its tables and a scan.
std::optional<JpegStream> JpegParseMarkers(ByteView file, JpegStrictness strictness);
