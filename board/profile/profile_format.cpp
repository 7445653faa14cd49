#include "board/profile/profile_format.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace board {
namespace {

constexpr uint32_t kCrc32Polynomial = 0xEDB88320;  // Reflected, as in zip and PNG.

bool SameBoard(const ProfileHeader& header, std::string_view board) {
  const char* end = std::find(std::begin(header.board), std::end(header.board), '\0');
  const std::string_view named(header.board, static_cast<size_t>(end - header.board));
  return named == board.substr(0, ProfileHeader::kBoardLength);
}

}  // namespace

uint32_t ProfileCrc32(ByteView bytes) {
  uint32_t crc = ~0u;
  for (const uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (kCrc32Polynomial & (0u - (crc & 1)));
  }
  return ~crc;
}

Bytes ProfileBuild(const ProfileIdentity& identity, ByteView settings) {
  ProfileHeader header = {};
  std::memcpy(header.magic, ProfileHeader::kMagic, sizeof header.magic);
  header.format_version = ProfileHeader::kFormatVersion;
  header.header_size = sizeof(ProfileHeader);
  const std::string_view board(identity.board);
  board.copy(header.board, std::min(board.size(), ProfileHeader::kBoardLength));
  header.cpu_family = identity.cpu_family;
  header.control_version = identity.control_version;
  header.payload_size = static_cast<uint32_t>(settings.size());
  header.payload_crc = ProfileCrc32(settings);
  return ByteWriter().Append(AsBytes(header)).Append(settings).Take();
}

std::variant<Bytes, UserProfileResult> ProfileParse(const ProfileIdentity& identity, ByteView file,
                                                    size_t settings_size) {
  ByteReader in(file);
  const ProfileHeader header = in.Read<ProfileHeader>();
  if (!in.Ok() || std::memcmp(header.magic, ProfileHeader::kMagic, sizeof header.magic) != 0 ||
      header.header_size != sizeof(ProfileHeader) ||
      header.format_version != ProfileHeader::kFormatVersion) {
    return kUserProfileDamaged;
  }
  const ByteView payload = in.Rest();
  if (payload.size() != header.payload_size || ProfileCrc32(payload) != header.payload_crc) {
    return kUserProfileDamaged;
  }
  if (!SameBoard(header, identity.board)) return kUserProfileOtherPlatform;
  if (header.cpu_family != identity.cpu_family) return kUserProfileOtherCpuFamily;
  if (header.control_version != identity.control_version || payload.size() != settings_size) {
    return kUserProfileOtherControlVersion;
  }
  return ToBytes(payload);
}

}  // namespace board
