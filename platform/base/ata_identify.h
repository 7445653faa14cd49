// What an ATA drive answers to IDENTIFY DEVICE.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct AtaIdentify {
  // Word numbers, each followed by its flags.
  static constexpr size_t kConfiguration = 0;
  static constexpr uint16_t kPacketDevice = 1 << 15;
  static constexpr size_t kModel = 27;
  static constexpr size_t kSectors28 = 60;
  static constexpr size_t kCommandSets = 83;
  static constexpr uint16_t kLba48 = 1 << 10;
  static constexpr size_t kSectors48 = 100;
  static constexpr size_t kSectorFormat = 106;
  static constexpr uint16_t kValidityMask = 3 << 14;
  static constexpr uint16_t kValid = 1 << 14;
  static constexpr uint16_t kLongSectors = 1 << 12;
  static constexpr size_t kWordsPerSector = 117;

  static constexpr size_t kModelLength = 40;
  static constexpr uint32_t kUsualSectorSize = 512;

  bool IsPacketDevice() const { return words[kConfiguration] & kPacketDevice; }

  // Without its trailing blanks.
  std::string Model() const;
  void SetModel(std::string_view model);

  // In bytes.
  uint64_t Capacity() const;
  void SetSectorCount(uint64_t sectors);

  uint16_t words[256] = {};
};
static_assert(sizeof(AtaIdentify) == 512);
