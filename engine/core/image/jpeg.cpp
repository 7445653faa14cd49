#include "engine/core/image/jpeg.h"

#include <algorithm>
#include <utility>

#include "engine/core/image/jpeg_math.h"

namespace {

using Block = std::array<int16_t, kJpegBlockSize>;

constexpr uint8_t kSampledOnce = 0x11;
constexpr uint8_t kSampledTwice = 0x22;
constexpr uint8_t kEndOfBlock = 0x00;
constexpr int kLevelShift = 128;
constexpr size_t kFewestBitsPerBlock = 2;  // A DC code and the end of the block.

constexpr uint8_t kZigzagToNatural[kJpegBlockSize] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

constexpr size_t DivideRoundingUp(size_t value, size_t divisor) {
  return (value + divisor - 1) / divisor;
}

// Decodes the scan one minimum coded unit (MCU) at a time. After the first fault it yields zeros
// and Ok() is false.
class ScanDecoder {
 public:
  // An MCU is `blocks_per_side` luminance blocks wide and high.
  ScanDecoder(const JpegStream& stream, size_t blocks_per_side)
      : stream_(stream), blocks_per_side_(blocks_per_side), data_(stream.scan) {}

  bool Ok() const { return ok_; }

  // Draws the next MCU with its top-left corner at left, top; what overhangs is dropped.
  void JpegDecodeMcu(BltImage& image, size_t left, size_t top) {
    RestartWhenDue();
    std::array<Block, 4> y_blocks;
    for (size_t i = 0; i < blocks_per_side_ * blocks_per_side_; ++i) {
      y_blocks[i] = JpegDecodeBlock(stream_.luminance, predictors_.y, kLevelShift);
    }
    const Block cb = JpegDecodeBlock(stream_.chrominance, predictors_.cb, 0);
    const Block cr = JpegDecodeBlock(stream_.chrominance, predictors_.cr, 0);

    const size_t side = blocks_per_side_ * kJpegBlockSide;
    for (size_t y = 0; y < std::min(side, image.height - top); ++y) {
      const auto row = image.Row(top + y).subspan(left);
      for (size_t x = 0; x < std::min(side, row.size()); ++x) {
        const Block& luma = y_blocks[y / kJpegBlockSide * blocks_per_side_ + x / kJpegBlockSide];
        const size_t chroma = y / blocks_per_side_ * kJpegBlockSide + x / blocks_per_side_;
        row[x] = JpegYCbCrToRgb(luma[y % kJpegBlockSide * kJpegBlockSide + x % kJpegBlockSide],
                                cb[chroma], cr[chroma]);
      }
    }
  }

 private:
  struct Predictors {
    int16_t y = 0;
    int16_t cb = 0;
    int16_t cr = 0;
  };

  struct Code {
    uint8_t symbol = kEndOfBlock;  // High nibble: zeros before the value. Low nibble: its bits.
    int value = 0;
  };

  uint8_t TakeByte() {
    if (data_.empty()) ok_ = false;
    if (!ok_) return 0;
    const uint8_t byte = data_.front();
    data_ = data_.subspan(1);
    return byte;
  }

  uint32_t JpegReadBit() {
    if (bits_left_ == 0) {
      byte_ = TakeByte();
      bits_left_ = 8;
      // A data byte of this value is followed by a zero. Anything else is a marker, come early.
      if (byte_ == kJpegMarkerPrefix && TakeByte() != 0) ok_ = false;
    }
    return byte_ >> --bits_left_ & 1;
  }

  // A value whose top bit is clear is negative.
  int ReadValue(int bit_count) {
    int bits = 0;
    for (int i = 0; i < bit_count; ++i) bits = bits * 2 + static_cast<int>(JpegReadBit());
    return bits * 2 >= 1 << bit_count ? bits : bits - ((1 << bit_count) - 1);
  }

  Code JpegDecodeHuffman(const JpegHuffmanTable& table) {
    uint32_t code = 0;
    for (const JpegHuffmanRun& run : table) {
      code = code * 2 + JpegReadBit();
      if (code - run.first_code >= run.symbols.size()) continue;
      const uint8_t symbol = run.symbols[code - run.first_code];
      return {symbol, ReadValue(symbol & 0x0F)};
    }
    ok_ = false;
    return {};
  }

  Block JpegDecodeBlock(const JpegComponentTables& tables, int16_t& predictor, int level_shift) {
    Block block = {};
    const auto store = [&](size_t position, int value) {
      block[kZigzagToNatural[position]] =
          static_cast<int16_t>(value * tables.quantization[position]);
    };

    // The stream checks both tables before a scan starts.
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
    predictor = static_cast<int16_t>(predictor + JpegDecodeHuffman(*tables.dc).value);
    store(0, predictor);
    for (size_t position = 1; position < kJpegBlockSize; ++position) {
      // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
      const Code code = JpegDecodeHuffman(*tables.ac);
      position += code.symbol >> 4;
      if (code.symbol == kEndOfBlock || position >= kJpegBlockSize) break;
      store(position, code.value);
    }

    for (size_t row = 0; row < kJpegBlockSide; ++row) JpegIdct8(&block[row * kJpegBlockSide], 1);
    for (size_t column = 0; column < kJpegBlockSide; ++column) {
      JpegIdct8(&block[column], kJpegBlockSide);
    }
    for (int16_t& value : block) value = static_cast<int16_t>(value + level_shift);
    return block;
  }

  // Each restart interval begins on a byte boundary, behind a marker, with fresh predictors.
  void RestartWhenDue() {
    const size_t interval = stream_.restart_interval.value_or(0);
    const size_t index = mcu_count_++;
    if (interval == 0 || index == 0 || index % interval != 0) return;

    uint8_t marker = TakeByte();
    if (marker != kJpegMarkerPrefix) ok_ = false;
    while (marker == kJpegMarkerPrefix) marker = TakeByte();
    if (marker < kJpegFirstRestartMarker || marker > kJpegLastRestartMarker) ok_ = false;
    bits_left_ = 0;
    predictors_ = {};
  }

  const JpegStream& stream_;
  const size_t blocks_per_side_;
  ByteView data_;
  uint8_t byte_ = 0;
  int bits_left_ = 0;
  size_t mcu_count_ = 0;
  Predictors predictors_;
  bool ok_ = true;
};

}  // namespace

EFI_STATUS JpegDecodeStream(const JpegStream& stream, BltImage& image) {
  const auto [luma, cb, cr] = stream.sampling;
  if ((luma != kSampledOnce && luma != kSampledTwice) || cb != kSampledOnce || cr != kSampledOnce) {
    return EFI_UNSUPPORTED;
  }
  const size_t blocks_per_side = luma == kSampledTwice ? 2 : 1;
  const size_t side = blocks_per_side * kJpegBlockSide;
  const size_t mcus = DivideRoundingUp(stream.width, side) * DivideRoundingUp(stream.height, side);
  if (mcus * side * side >= kBltImagePixelLimit) return EFI_UNSUPPORTED;
  // A tiny file that claims a huge picture is refused before memory is spent on it.
  const size_t blocks = mcus * (blocks_per_side * blocks_per_side + 2);
  if (blocks * kFewestBitsPerBlock > stream.scan.size() * 8) return EFI_UNSUPPORTED;

  BltImage decoded;
  if (!decoded.Allocate(stream.width, stream.height)) return EFI_OUT_OF_RESOURCES;
  ScanDecoder scan(stream, blocks_per_side);
  for (size_t top = 0; top < stream.height; top += side) {
    for (size_t left = 0; left < stream.width; left += side) {
      scan.JpegDecodeMcu(decoded, left, top);
      if (!scan.Ok()) return EFI_UNSUPPORTED;
    }
  }
  image = std::move(decoded);
  return EFI_SUCCESS;
}

EFI_STATUS JpegDecodeToBlt(ByteView file, BltImage& image) {
  const std::optional<JpegStream> stream = JpegParseMarkers(file, JpegStrictness::kStrict);
  return stream ? JpegDecodeStream(*stream, image) : EFI_UNSUPPORTED;
}
