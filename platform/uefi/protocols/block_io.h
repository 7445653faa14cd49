#pragma once

#include "platform/uefi/types.h"

struct EFI_BLOCK_IO_MEDIA {
  uint32_t MediaId;
  bool RemovableMedia;
  bool MediaPresent;
  bool LogicalPartition;
  bool ReadOnly;
  bool WriteCaching;
  uint32_t BlockSize;
  uint32_t IoAlign;
  EFI_LBA LastBlock;
};
static_assert(offsetof(EFI_BLOCK_IO_MEDIA, BlockSize) == 12 && sizeof(EFI_BLOCK_IO_MEDIA) == 32);

struct EFI_BLOCK_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "964E5B21-6459-11D2-8E39-00A0C969723B"_guid;
  using Self = EFI_BLOCK_IO_PROTOCOL;

  uint64_t Revision;
  EFI_BLOCK_IO_MEDIA* Media;
  EFI_STATUS (*Reset)(Self*, bool extended_verification);
  EFI_STATUS (*ReadBlocks)(Self*, uint32_t media_id, EFI_LBA, size_t size, void* buffer);
  EFI_STATUS (*WriteBlocks)(Self*, uint32_t media_id, EFI_LBA, size_t size, const void* buffer);
  EFI_STATUS (*FlushBlocks)(Self*);
};
static_assert(sizeof(EFI_BLOCK_IO_PROTOCOL) == 48);

struct EFI_DISK_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "CE345171-BA0B-11D2-8E4F-00A0C969723B"_guid;
  using Self = EFI_DISK_IO_PROTOCOL;

  uint64_t Revision;
  EFI_STATUS (*ReadDisk)(Self*, uint32_t media_id, uint64_t offset, size_t size, void* buffer);
  EFI_STATUS (*WriteDisk)(Self*, uint32_t media_id, uint64_t offset, size_t size,
                          const void* buffer);
};

struct EFI_DISK_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "D432A67F-14DC-484B-B3BB-3F0291849327"_guid;
  static constexpr EFI_GUID kIdeInterface = "5E948FE3-26D3-42B5-AF17-610287188DEC"_guid;
  static constexpr EFI_GUID kAhciInterface = "9E498932-4ABC-45AF-A34D-0247787BE7C6"_guid;
  using Self = EFI_DISK_INFO_PROTOCOL;

  EFI_GUID Interface;
  EFI_STATUS (*Inquiry)(Self*, void* data, uint32_t* size);
  EFI_STATUS (*Identify)(Self*, void* data, uint32_t* size);
  EFI_STATUS (*SenseData)(Self*, void* data, uint32_t* size, uint8_t* count);
  EFI_STATUS (*WhichIde)(Self*, uint32_t* channel, uint32_t* device);
};
static_assert(sizeof(EFI_DISK_INFO_PROTOCOL) == 48);
