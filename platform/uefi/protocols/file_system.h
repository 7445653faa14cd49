#pragma once

#include <memory>

#include "platform/uefi/types.h"

inline constexpr uint64_t EFI_FILE_MODE_READ = 1;
inline constexpr uint64_t EFI_FILE_MODE_WRITE = 2;
inline constexpr uint64_t EFI_FILE_MODE_CREATE = 1ull << 63;

inline constexpr uint64_t EFI_FILE_READ_ONLY = 0x01;
inline constexpr uint64_t EFI_FILE_HIDDEN = 0x02;
inline constexpr uint64_t EFI_FILE_SYSTEM = 0x04;
inline constexpr uint64_t EFI_FILE_DIRECTORY = 0x10;
inline constexpr uint64_t EFI_FILE_ARCHIVE = 0x20;

// The file's terminated name follows.
struct EFI_FILE_INFO {
  static constexpr EFI_GUID kGuid = "09576E92-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t Size;
  uint64_t FileSize;
  uint64_t PhysicalSize;
  EFI_TIME CreateTime;
  EFI_TIME LastAccessTime;
  EFI_TIME ModificationTime;
  uint64_t Attribute;
};
static_assert(sizeof(EFI_FILE_INFO) == 80);

// The volume's terminated label follows.
struct [[gnu::packed]] EFI_FILE_SYSTEM_INFO {
  static constexpr EFI_GUID kGuid = "09576E93-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t Size;
  bool ReadOnly;
  uint8_t Padding[7];
  uint64_t VolumeSize;
  uint64_t FreeSpace;
  uint32_t BlockSize;
};
static_assert(sizeof(EFI_FILE_SYSTEM_INFO) == 36);

struct EFI_FILE_PROTOCOL {
  using Self = EFI_FILE_PROTOCOL;

  uint64_t Revision;
  EFI_STATUS (*Open)(Self*, Self** file, const char16_t* name, uint64_t mode, uint64_t attributes);
  EFI_STATUS (*Close)(Self*);
  EFI_STATUS (*Delete)(Self*);
  EFI_STATUS (*Read)(Self*, size_t* size, void* buffer);
  EFI_STATUS (*Write)(Self*, size_t* size, const void* buffer);
  EFI_STATUS (*GetPosition)(Self*, uint64_t* position);
  EFI_STATUS (*SetPosition)(Self*, uint64_t position);
  EFI_STATUS (*GetInfo)(Self*, const EFI_GUID* type, size_t* size, void* buffer);
  EFI_STATUS (*SetInfo)(Self*, const EFI_GUID* type, size_t size, const void* buffer);
  EFI_STATUS (*Flush)(Self*);
};
static_assert(sizeof(EFI_FILE_PROTOCOL) == 88);

struct FileCloser {
  void operator()(EFI_FILE_PROTOCOL* file) const { file->Close(file); }
};
using FilePtr = std::unique_ptr<EFI_FILE_PROTOCOL, FileCloser>;

struct EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
  static constexpr EFI_GUID kGuid = "964E5B22-6459-11D2-8E39-00A0C969723B"_guid;

  uint64_t Revision;
  EFI_STATUS (*OpenVolume)(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL*, EFI_FILE_PROTOCOL** root);
};
