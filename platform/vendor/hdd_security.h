// The security of ATA drives, as the platform's drive driver offers it: one interface per drive.
#pragma once

#include <cstdint>

#include "platform/uefi/types.h"

inline constexpr size_t kHddPasswordBytes = 32;

// The security word of the drive's identify data.
inline constexpr uint16_t kHddSecuritySupported = 1 << 0;
inline constexpr uint16_t kHddSecurityEnabled = 1 << 1;
inline constexpr uint16_t kHddSecurityLocked = 1 << 2;
inline constexpr uint16_t kHddSecurityFrozen = 1 << 3;
inline constexpr uint16_t kHddSecurityCountExpired = 1 << 4;  // Unlocks wait for a power-off.

// Password flags.
inline constexpr uint32_t kHddMasterPasswordSet = 1u << 16;  // The power-on prompt offers it.
inline constexpr uint32_t kHddUserPasswordSet = 1u << 17;

// Bit 0 of a control word.
enum class HddPasswordKind : uint16_t { kUser = 0, kMaster = 1 };

struct HddSecurityProtocol {
  static constexpr EFI_GUID kGuid = "F4F63529-281E-4040-A313-C1D6766384BE"_guid;

  // A drive of an AHCI port tells its port through its Disk Info protocol.
  enum class Bus : uint32_t { kOther = 0, kAhciPort = 1, kNamedByModel = 2 };

  EFI_STATUS (*ReadStatus)(HddSecurityProtocol* self, uint16_t* status);
  EFI_STATUS (*SetPassword)(HddSecurityProtocol* self, HddPasswordKind kind,
                            const uint8_t* password, uint16_t revision);
  EFI_STATUS (*Unlock)(HddSecurityProtocol* self, HddPasswordKind kind, const uint8_t* password);
  EFI_STATUS (*DisablePassword)(HddSecurityProtocol* self, HddPasswordKind kind,
                                const uint8_t* password);
  EFI_STATUS (*Freeze)(HddSecurityProtocol* self);
  void* reserved;
  EFI_STATUS (*ReadPasswordFlags)(HddSecurityProtocol* self, uint32_t* flags);
  Bus bus;
  // The engine writes the addresses of its drive count and drive list here.
  const void* drive_count;
  const void* drive_list;
};
static_assert(offsetof(HddSecurityProtocol, ReadPasswordFlags) == 6 * sizeof(void*));

// Installed by the drive driver on every handle that gains an HddSecurityProtocol.
inline constexpr EFI_GUID kHddSecurityArrivalGuid = "AD77AE29-4C20-4FDD-8504-8176619B676A"_guid;
// Installed by the engine on each such handle once it has been dealt with.
inline constexpr EFI_GUID kHddSecurityHandledGuid = "1FD29BE6-70D0-42A4-A6E7-E5D10E6AC376"_guid;
// Installed, or reinstalled, when a round of power-on prompts is over.
inline constexpr EFI_GUID kHddPromptRoundDoneGuid = "6DE538E4-E391-4881-806C-C8F966FBEE35"_guid;
// Event groups around the prompt for one drive.
inline constexpr EFI_GUID kHddPromptStartGroup = "8E8D584A-6E32-44BF-B96E-1D2707C4EB5C"_guid;
inline constexpr EFI_GUID kHddPromptEndGroup = "E22AF903-FD6F-4D22-94CE-F849C614C345"_guid;
