// Where the power-on flow stands, and what has been asked of it.
#pragma once

#include <cstdint>

#include "platform/vendor/post_services.h"

// The values of the BootFlow variable.
enum class BootFlow : uint32_t {
  kNormal = 0,
  kError = 1,
  kRecovery = 2,
  kFirmwareUi = 4,  // The operating system asked for setup.
  kResume = 5,      // Boot at once, and never fall back to setup.
  kBootMenu = 6,
  kFastBoot = 7,
  kFlashUpdate = 9,
  kHotKeyOption = 0xA,
  kProvidedImage = 0xB,
  kKeyProvider = 0x1005,
  kZoUpdate = 0xA001,
  kBoardSetup = 0xA002,
};

enum class AccessLevel : uint32_t { kNone = 0, kUser = 1, kAdministrator = 2 };

inline PostPhase PostState = POST_STATE_START;

// The number of PostHandOff calls now running.
inline uint64_t PostHandOffDepth = 0;

// Enter setup at the next chance. Like PostBootFlow, it is also set from the key-check timer.
inline bool EnterSetupFlag = false;
inline BootFlow PostBootFlow = BootFlow::kNormal;

// Wait for ever, and enter setup again whenever it ends.
inline bool StayInSetupFlag = false;

inline bool SetupActiveFlag = false;
inline bool PostMessagesEnabled = true;
inline bool QuietBootLogoShown = false;

// What the password prompts have granted so far.
inline AccessLevel SystemAccessLevel = AccessLevel::kNone;

// The page at which a boot flow asked setup to open; 0 when none did.
inline uint32_t RequestedStartPage = 0;
