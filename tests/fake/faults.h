// Counting the firmware's calls, and making them fail.
#pragma once

#include "platform/uefi/types.h"

namespace fake {

enum class Call {
  kAllocatePool,
  kAllocatePages,
  kCreateEvent,
  kSetTimer,
  kInstallProtocol,
  kRegisterProtocolNotify,
  kConnectController,
  kLoadImage,
  kStartImage,
  kSetWatchdogTimer,
  kGetVariable,
  kSetVariable,
  kGetTime,
  kSetTime,
  kNewPackageList,
  kExportPackageLists,
  kRegisterPackageNotify,
  kGetString,
  kSetString,  // NewString too.
  kGetLanguages,
  kGetGlyph,
  kStringToImage,
  kExtractConfig,
  kRouteConfig,
  kOutputString,
  kQueryTextMode,
  kSetTextMode,
  kSetGraphicsMode,
  kBlt,
  kReadSection,
  kOpenVolume,
  kOpenFile,
  kReadFile,
  kWriteFile,
  kFlushFile,
  kSetFileInfo,  // Which also renames and resizes.
  kReadBlocks,
  kWriteBlocks,
  kDhcpStart,  // The network's calls fail through their completion tokens.
  kUdpTransmit,
  kUdpReceive,
  kTcpConnect,
  kTcpTransmit,
  kTcpReceive,
};

// The next `skip` calls succeed, and the one after them gives `status`.
void FailOnce(Call call, EFI_STATUS status, size_t skip = 0);

// The same for every call from then on, until Heal.
void FailAlways(Call call, EFI_STATUS status, size_t skip = 0);
void Heal(Call call);

// The calls since the machine started, failed ones included.
size_t CallCount(Call call);

// For a fake service: counts the call and gives the failure planned for it, if any.
[[nodiscard]] EFI_STATUS Enter(Call call);

}  // namespace fake
