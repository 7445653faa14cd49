// The flash-update protocol, which each firmware image brings in its flasher module, and the name
// protocol through which the tool that writes the flash announces itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

inline constexpr EFI_GUID kFlasherModuleFileGuid = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"_guid;

// The firmware capsule that wraps an image: the standard capsule header, then where the image
// starts.
struct FirmwareCapsuleHeader {
  static constexpr EFI_GUID kGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

  EFI_GUID guid;
  uint32_t header_size;
  uint32_t flags;
  uint32_t capsule_size;  // Header and image.
  uint16_t image_offset;
  uint16_t reserved;
};
static_assert(offsetof(FirmwareCapsuleHeader, capsule_size) == 24 &&
              offsetof(FirmwareCapsuleHeader, image_offset) == 28 &&
              sizeof(FirmwareCapsuleHeader) == 32);

// The mode word that the tool sets before each check and write.
inline constexpr uint32_t kFlashUpdateMode = 0x40101;
// The constant that the tool passes to both operations.
inline constexpr uint32_t kFlashUpdateOptions = 16;

#pragma pack(push, 1)
// What the protocol tells of the image that it checked last. Every field points.
struct FlashUpdateRecord {
  uint8_t reserved0[25];
  const char* version_major;  // "19"
  const char* version_minor;  // "00"
  uint8_t reserved1[8];
  const char* build_date;  // "MM/DD/YYYY"
  uint8_t reserved2[4];
  uint32_t* mode;
  uint32_t* remaining;  // Counts down while a write runs.
  const char* model;
  const char* error_message;  // Of the last failure.
};
#pragma pack(pop)
static_assert(offsetof(FlashUpdateRecord, version_major) == 25 &&
              offsetof(FlashUpdateRecord, version_minor) == 33 &&
              offsetof(FlashUpdateRecord, build_date) == 49 &&
              offsetof(FlashUpdateRecord, mode) == 61 &&
              offsetof(FlashUpdateRecord, remaining) == 69 &&
              offsetof(FlashUpdateRecord, model) == 77 &&
              offsetof(FlashUpdateRecord, error_message) == 85);

struct FlashUpdateProtocol {
  static constexpr EFI_GUID kGuid = "87D4C966-0B3D-486B-8D53-E5D1C9D82E40"_guid;
  using ProgressCallback = void (*)();

  // Both operations answer 0 for success. The image starts with a capsule header or a volume
  // header, which gives its size.
  uint64_t revision;
  FlashUpdateRecord* record;
  uint32_t (*Write)(const uint8_t* image, ProgressCallback progress, uint32_t options);
  uint32_t (*Check)(const uint8_t* image, ProgressCallback progress, uint32_t options);
};
static_assert(offsetof(FlashUpdateProtocol, record) == 8 &&
              offsetof(FlashUpdateProtocol, Write) == 16 &&
              offsetof(FlashUpdateProtocol, Check) == 24);
