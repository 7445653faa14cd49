// The system table with its boot and runtime services. Services that nothing here calls are
// untyped slots.
#pragma once

#include "platform/uefi/types.h"

struct EFI_DEVICE_PATH_PROTOCOL;
struct EFI_SIMPLE_TEXT_INPUT_PROTOCOL;
struct EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL;

struct EFI_TABLE_HEADER {
  uint64_t Signature;
  uint32_t Revision;
  uint32_t HeaderSize;
  uint32_t CRC32;
  uint32_t Reserved;
};

inline constexpr EFI_TPL TPL_APPLICATION = 4;
inline constexpr EFI_TPL TPL_CALLBACK = 8;
inline constexpr EFI_TPL TPL_NOTIFY = 16;
inline constexpr EFI_TPL TPL_HIGH_LEVEL = 31;

inline constexpr uint32_t EVT_TIMER = 0x80000000;
inline constexpr uint32_t EVT_NOTIFY_WAIT = 0x100;
inline constexpr uint32_t EVT_NOTIFY_SIGNAL = 0x200;
inline constexpr uint32_t EVT_SIGNAL_EXIT_BOOT_SERVICES = 0x201;

inline constexpr EFI_GUID EFI_EVENT_GROUP_READY_TO_BOOT =
    "7CE88FB3-4BD7-4679-87A8-A8D8DEE50D2B"_guid;
inline constexpr EFI_GUID EFI_EVENT_GROUP_EXIT_BOOT_SERVICES =
    "27ABF055-B1B8-4C26-8048-748F37BAA2DF"_guid;

using EFI_EVENT_NOTIFY = void (*)(EFI_EVENT event, void* context);

enum EFI_TIMER_DELAY : uint32_t { TimerCancel, TimerPeriodic, TimerRelative };

// Timers count in units of 100 ns.
inline constexpr uint64_t kTimerTicksPerMillisecond = 10'000;
inline constexpr uint64_t kTimerTicksPerSecond = 1000 * kTimerTicksPerMillisecond;

inline constexpr size_t EFI_PAGE_SIZE = 4096;

enum EFI_ALLOCATE_TYPE : uint32_t { AllocateAnyPages, AllocateMaxAddress, AllocateAddress };

enum EFI_MEMORY_TYPE : uint32_t {
  EfiReservedMemoryType,
  EfiLoaderCode,
  EfiLoaderData,
  EfiBootServicesCode,
  EfiBootServicesData,
  EfiRuntimeServicesCode,
  EfiRuntimeServicesData,
  EfiConventionalMemory,
  EfiUnusableMemory,
  EfiACPIReclaimMemory,
  EfiACPIMemoryNVS,
  EfiMemoryMappedIO,
  EfiMemoryMappedIOPortSpace,
};

struct EFI_MEMORY_DESCRIPTOR {
  EFI_MEMORY_TYPE Type;
  EFI_PHYSICAL_ADDRESS PhysicalStart;
  uint64_t VirtualStart;
  uint64_t NumberOfPages;
  uint64_t Attribute;
};
static_assert(sizeof(EFI_MEMORY_DESCRIPTOR) == 40);

enum EFI_INTERFACE_TYPE : uint32_t { EFI_NATIVE_INTERFACE };
enum EFI_LOCATE_SEARCH_TYPE : uint32_t { AllHandles, ByRegisterNotify, ByProtocol };

inline constexpr uint32_t EFI_OPEN_PROTOCOL_BY_HANDLE_PROTOCOL = 0x01;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_GET_PROTOCOL = 0x02;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_TEST_PROTOCOL = 0x04;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER = 0x08;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_BY_DRIVER = 0x10;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_EXCLUSIVE = 0x20;

struct EFI_OPEN_PROTOCOL_INFORMATION_ENTRY {
  EFI_HANDLE AgentHandle;
  EFI_HANDLE ControllerHandle;
  uint32_t Attributes;
  uint32_t OpenCount;
};

struct EFI_BOOT_SERVICES {
  EFI_TABLE_HEADER Hdr;

  EFI_TPL (*RaiseTPL)(EFI_TPL new_tpl);
  void (*RestoreTPL)(EFI_TPL old_tpl);

  EFI_STATUS (*AllocatePages)(EFI_ALLOCATE_TYPE, EFI_MEMORY_TYPE, size_t pages,
                              EFI_PHYSICAL_ADDRESS*);
  EFI_STATUS (*FreePages)(EFI_PHYSICAL_ADDRESS, size_t pages);
  EFI_STATUS (*GetMemoryMap)(size_t* size, EFI_MEMORY_DESCRIPTOR* map, size_t* key,
                             size_t* descriptor_size, uint32_t* descriptor_version);
  EFI_STATUS (*AllocatePool)(EFI_MEMORY_TYPE, size_t size, void** buffer);
  EFI_STATUS (*FreePool)(void* buffer);

  EFI_STATUS (*CreateEvent)(uint32_t type, EFI_TPL, EFI_EVENT_NOTIFY, void* context, EFI_EVENT*);
  EFI_STATUS (*SetTimer)(EFI_EVENT, EFI_TIMER_DELAY, uint64_t ticks);
  EFI_STATUS (*WaitForEvent)(size_t count, EFI_EVENT* events, size_t* index);
  EFI_STATUS (*SignalEvent)(EFI_EVENT);
  EFI_STATUS (*CloseEvent)(EFI_EVENT);
  EFI_STATUS (*CheckEvent)(EFI_EVENT);

  EFI_STATUS (*InstallProtocolInterface)(EFI_HANDLE*, const EFI_GUID*, EFI_INTERFACE_TYPE, void*);
  EFI_STATUS (*ReinstallProtocolInterface)(EFI_HANDLE, const EFI_GUID*, void* old, void* next);
  EFI_STATUS (*UninstallProtocolInterface)(EFI_HANDLE, const EFI_GUID*, void* interface);
  EFI_STATUS (*HandleProtocol)(EFI_HANDLE, const EFI_GUID*, void** interface);
  void* Reserved;
  EFI_STATUS (*RegisterProtocolNotify)(const EFI_GUID*, EFI_EVENT, void** registration);
  EFI_STATUS (*LocateHandle)(EFI_LOCATE_SEARCH_TYPE, const EFI_GUID*, void* key, size_t* size,
                             EFI_HANDLE* buffer);
  EFI_STATUS (*LocateDevicePath)(const EFI_GUID*, const EFI_DEVICE_PATH_PROTOCOL**, EFI_HANDLE*);
  EFI_STATUS (*InstallConfigurationTable)(const EFI_GUID*, void* table);

  EFI_STATUS (*LoadImage)(bool boot_policy, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL*,
                          const void* source, size_t source_size, EFI_HANDLE* image);
  EFI_STATUS (*StartImage)(EFI_HANDLE image, size_t* exit_data_size, char16_t** exit_data);
  EFI_STATUS (*Exit)(EFI_HANDLE image, EFI_STATUS, size_t exit_data_size, char16_t* exit_data);
  EFI_STATUS (*UnloadImage)(EFI_HANDLE image);
  EFI_STATUS (*ExitBootServices)(EFI_HANDLE image, size_t map_key);

  EFI_STATUS (*GetNextMonotonicCount)(uint64_t* count);
  EFI_STATUS (*Stall)(size_t microseconds);
  EFI_STATUS (*SetWatchdogTimer)(size_t seconds, uint64_t code, size_t size, const char16_t* data);

  EFI_STATUS (*ConnectController)(EFI_HANDLE controller, EFI_HANDLE* drivers,
                                  const EFI_DEVICE_PATH_PROTOCOL* remaining, bool recursive);
  EFI_STATUS (*DisconnectController)(EFI_HANDLE controller, EFI_HANDLE driver, EFI_HANDLE child);

  EFI_STATUS (*OpenProtocol)(EFI_HANDLE, const EFI_GUID*, void** interface, EFI_HANDLE agent,
                             EFI_HANDLE controller, uint32_t attributes);
  EFI_STATUS (*CloseProtocol)(EFI_HANDLE, const EFI_GUID*, EFI_HANDLE agent, EFI_HANDLE controller);
  EFI_STATUS (*OpenProtocolInformation)(EFI_HANDLE, const EFI_GUID*,
                                        EFI_OPEN_PROTOCOL_INFORMATION_ENTRY**, size_t* count);

  EFI_STATUS (*ProtocolsPerHandle)(EFI_HANDLE, EFI_GUID*** protocols, size_t* count);
  EFI_STATUS (*LocateHandleBuffer)(EFI_LOCATE_SEARCH_TYPE, const EFI_GUID*, void* key,
                                   size_t* count, EFI_HANDLE** buffer);
  EFI_STATUS (*LocateProtocol)(const EFI_GUID*, void* registration, void** interface);
  EFI_STATUS (*InstallMultipleProtocolInterfaces)(EFI_HANDLE*, ...);
  EFI_STATUS (*UninstallMultipleProtocolInterfaces)(EFI_HANDLE, ...);

  EFI_STATUS (*CalculateCrc32)(const void* data, size_t size, uint32_t* crc);
  void (*CopyMem)(void* destination, const void* source, size_t size);
  void (*SetMem)(void* buffer, size_t size, uint8_t value);
  EFI_STATUS (*CreateEventEx)(uint32_t type, EFI_TPL, EFI_EVENT_NOTIFY, const void* context,
                              const EFI_GUID* group, EFI_EVENT*);
};
static_assert(offsetof(EFI_BOOT_SERVICES, LoadImage) == 200 && sizeof(EFI_BOOT_SERVICES) == 376);

inline constexpr uint32_t EFI_VARIABLE_NON_VOLATILE = 0x01;
inline constexpr uint32_t EFI_VARIABLE_BOOTSERVICE_ACCESS = 0x02;
inline constexpr uint32_t EFI_VARIABLE_RUNTIME_ACCESS = 0x04;
inline constexpr uint32_t EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS = 0x20;
inline constexpr uint32_t EFI_VARIABLE_APPEND_WRITE = 0x40;

enum EFI_RESET_TYPE : uint32_t { EfiResetCold, EfiResetWarm, EfiResetShutdown };

struct EFI_RUNTIME_SERVICES {
  EFI_TABLE_HEADER Hdr;

  EFI_STATUS (*GetTime)(EFI_TIME*, void* capabilities);
  EFI_STATUS (*SetTime)(const EFI_TIME*);
  EFI_STATUS (*GetWakeupTime)(bool* enabled, bool* pending, EFI_TIME*);
  EFI_STATUS (*SetWakeupTime)(bool enable, const EFI_TIME*);

  void* SetVirtualAddressMap;
  void* ConvertPointer;

  EFI_STATUS (*GetVariable)(const char16_t* name, const EFI_GUID*, uint32_t* attributes,
                            size_t* size, void* data);
  EFI_STATUS (*GetNextVariableName)(size_t* name_size, char16_t* name, EFI_GUID*);
  EFI_STATUS (*SetVariable)(const char16_t* name, const EFI_GUID*, uint32_t attributes, size_t size,
                            const void* data);

  void* GetNextHighMonotonicCount;
  void (*ResetSystem)(EFI_RESET_TYPE, EFI_STATUS, size_t size, const void* data);

  void* UpdateCapsule;
  void* QueryCapsuleCapabilities;
  void* QueryVariableInfo;
};
static_assert(offsetof(EFI_RUNTIME_SERVICES, GetVariable) == 72 &&
              sizeof(EFI_RUNTIME_SERVICES) == 136);

struct EFI_CONFIGURATION_TABLE {
  EFI_GUID VendorGuid;
  void* VendorTable;
};

struct EFI_SYSTEM_TABLE {
  EFI_TABLE_HEADER Hdr;
  const char16_t* FirmwareVendor;
  uint32_t FirmwareRevision;
  EFI_HANDLE ConsoleInHandle;
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* ConIn;
  EFI_HANDLE ConsoleOutHandle;
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* ConOut;
  EFI_HANDLE StandardErrorHandle;
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* StdErr;
  EFI_RUNTIME_SERVICES* RuntimeServices;
  EFI_BOOT_SERVICES* BootServices;
  size_t NumberOfTableEntries;
  EFI_CONFIGURATION_TABLE* ConfigurationTable;
};
static_assert(offsetof(EFI_SYSTEM_TABLE, BootServices) == 96 && sizeof(EFI_SYSTEM_TABLE) == 120);

inline EFI_HANDLE gImageHandle;
inline EFI_SYSTEM_TABLE* LibSystemTable;
inline EFI_BOOT_SERVICES* LibBootServices;
inline EFI_RUNTIME_SERVICES* LibRuntimeServices;

// Sets the four globals above; the first thing that an image does.
inline void BindServices(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  gImageHandle = image;
  LibSystemTable = system_table;
  LibBootServices = system_table->BootServices;
  LibRuntimeServices = system_table->RuntimeServices;
}

// Whoever changes a field of a service table owes it a new checksum.
inline void RenewTableCrc(EFI_TABLE_HEADER& header) {
  header.CRC32 = 0;
  uint32_t crc = 0;
  LibBootServices->CalculateCrc32(&header, header.HeaderSize, &crc);
  header.CRC32 = crc;
}
