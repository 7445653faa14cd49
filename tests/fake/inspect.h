// What the boot services hold, for tests that look for leaks and leftovers.
#pragma once

#include <string>
#include <vector>

#include "platform/uefi/services.h"

namespace fake {

// Allocated and not yet freed.
size_t PoolBlockCount();
size_t PoolByteCount();

size_t OpenEventCount();
EFI_TPL CurrentTpl();

// How many handles carry a protocol now, and how often it has been installed; the second also
// counts the signals of SignalEventByGuid.
size_t ProtocolCount(const EFI_GUID& guid);
size_t InstallCount(const EFI_GUID& guid);

// Every protocol that has been installed, in order; a test may forget the earlier ones.
std::vector<EFI_GUID>& InstallHistory();

// A new handle with its own copy of a device path.
EFI_HANDLE AddDevice(const std::vector<uint8_t>& device_path);

// The path of a PCI device on the root bus, to build others on.
std::vector<uint8_t> PciPath(uint8_t device, uint8_t function = 0);

struct StatusCode {
  uint32_t type = 0;
  uint32_t value = 0;
  std::string text;  // Of a debug trace.
};
std::vector<StatusCode>& StatusCodes();

// All debug traces, one after the other.
std::string DebugLog();

}  // namespace fake
