#include "update/net/ppp/md5.h"

#include <algorithm>
#include <bit>

namespace {

constexpr size_t kBlockSize = 64;
using State = std::array<uint32_t, 4>;

// The whole part of 2^32 * |sin(step + 1)|.
constexpr uint32_t kSines[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391};
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

void AddBlock(State& state, ByteView block) {
  auto [a, b, c, d] = state;
  for (size_t step = 0; step < std::size(kSines); ++step) {
    const size_t round = step / 16;
    const uint32_t mixed[] = {(b & c) | (~b & d), (d & b) | (~d & c), b ^ c ^ d, c ^ (b | ~d)};
    const size_t word_index[] = {step, 5 * step + 1, 3 * step + 5, 7 * step};
    // A block is 16 words long.
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
    const uint32_t word = *LoadAs<uint32_t>(block, word_index[round] % 16 * sizeof(uint32_t));
    const uint32_t sum = a + mixed[round] + kSines[step] + word;
    a = d;
    d = c;
    c = b;
    b += std::rotl(sum, kShifts[round][step % 4]);
  }
  state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

}  // namespace

Md5Digest CHAP_MD5_Digest(ByteView input) {
  State state = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
  const uint64_t bits = input.size() * 8;
  for (; input.size() >= kBlockSize; input = input.subspan(kBlockSize)) AddBlock(state, input);

  // What is left, a single 1 bit, zeros, and the length at the end of a block.
  std::array<uint8_t, 2 * kBlockSize> tail{};
  *std::copy(input.begin(), input.end(), tail.begin()) = 0x80;
  const size_t size = AlignUp(input.size() + 1 + sizeof bits, kBlockSize);
  std::memcpy(&tail[size - sizeof bits], &bits, sizeof bits);
  for (size_t at = 0; at < size; at += kBlockSize) AddBlock(state, ByteView(tail).subspan(at));
  SecureWipe(tail);
  return std::bit_cast<Md5Digest>(state);
}
