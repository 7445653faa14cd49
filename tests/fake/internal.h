// What the pieces of the fake machine share with each other. Tests do not include this.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/services.h"

namespace fake {

// The one T, which is never destroyed.
template <typename T>
T& Instance() {
  static T& instance = *new T();
  return instance;
}

// Reports a misuse of the firmware that a real machine would answer with a hang or with damage.
[[noreturn]] void Fatal(const char* what);

// A handle value that has never been used, so that a stale one is always recognised.
void* NewToken();

// The two-call convention: copies `data`, or answers EFI_BUFFER_TOO_SMALL; sets `*size` either way.
EFI_STATUS CopyOut(ByteView data, size_t* size, void* buffer);

// A pool block for the caller to free. Planned faults do not apply to it.
void* NewPoolBlock(ByteView contents);

// Installs an interface, on a new handle when `handle` is null, and returns the handle.
EFI_HANDLE Publish(EFI_HANDLE handle, const EFI_GUID& guid, const void* interface);

// The caller is waiting for something: lets time pass.
void Poll();

// Signals the timers that are due, and tells when the next one is.
void FireTimers();
std::optional<uint64_t> NextTimerDeadline();

// Give control back to the test: when the running task's time is up, and for good. Outside a task
// they return.
void YieldIfDue();
void StopTask(bool halted);
bool InTask();

// Each forgets the state of its piece and fills in its services.
void ResetFaults();
void ResetClock();
void ResetMemory(EFI_BOOT_SERVICES& services);
void ResetEvents(EFI_BOOT_SERVICES& services);
void ResetHandles(EFI_BOOT_SERVICES& services);
void ResetImages(EFI_BOOT_SERVICES& services);
void ResetRuntime(EFI_RUNTIME_SERVICES& services, bool keep_non_volatile);
void ResetHardware();

// A Loaded Image handle for the program under test.
EFI_HANDLE NewImageHandle();

void InstallStatusCodes();
void InstallHiiStrings();
void InstallHiiFont();
void InstallConfigRouting();

uint32_t Crc32(ByteView data);

}  // namespace fake
