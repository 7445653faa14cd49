// The .CMO file in which setup keeps a user profile: a header that names the board, the processor
// family and the layout of the settings, then the Setup variable itself. Passwords live in other
// variables and never go into a profile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>

#include "platform/base/bytes.h"
#include "platform/vendor/setup_service.h"

namespace board {

struct ProfileHeader {
  static constexpr char kMagic[4] = {'V', 'C', 'M', 'O'};
  static constexpr uint16_t kFormatVersion = 1;
  static constexpr size_t kBoardLength = 24;

  char magic[4];
  uint16_t format_version;
  uint16_t header_size;
  char board[kBoardLength];  // The model name, padded with zeros.
  uint32_t cpu_family;       // CPUID leaf 1: family and extended family.
  uint32_t control_version;  // Changes whenever the layout of the settings changes.
  uint32_t payload_size;
  uint32_t payload_crc;  // CRC-32 of the payload.
};
static_assert(sizeof(ProfileHeader) == 48);
static_assert(offsetof(ProfileHeader, board) == 8);
static_assert(offsetof(ProfileHeader, cpu_family) == 32);
static_assert(offsetof(ProfileHeader, payload_crc) == 44);

// What a profile has to match on this machine.
struct ProfileIdentity {
  const char* board;
  uint32_t cpu_family;
  uint32_t control_version;
};

uint32_t ProfileCrc32(ByteView bytes);

Bytes ProfileBuild(const ProfileIdentity& identity, ByteView settings);

// The settings that the file holds, or why it cannot be loaded here. A file is checked whole
// before anything is taken from it.
std::variant<Bytes, UserProfileResult> ProfileParse(const ProfileIdentity& identity, ByteView file,
                                                    size_t settings_size);

}  // namespace board
