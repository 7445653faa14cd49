#pragma once

#include "platform/uefi/types.h"

struct EFI_FIRMWARE_VOLUME_BLOCK2_PROTOCOL {
  static constexpr EFI_GUID kGuid = "8F644FA9-E850-4DB1-9CE2-0B44698E8DA4"_guid;
  using Self = EFI_FIRMWARE_VOLUME_BLOCK2_PROTOCOL;

  void* GetAttributes;
  void* SetAttributes;
  EFI_STATUS (*GetPhysicalAddress)(Self*, EFI_PHYSICAL_ADDRESS* address);
  // `count` is the number of blocks of that size from `block` on.
  EFI_STATUS (*GetBlockSize)(Self*, EFI_LBA block, size_t* size, size_t* count);
  void* Read;
  void* Write;
  void* EraseBlocks;
  EFI_HANDLE ParentHandle;
};
static_assert(sizeof(EFI_FIRMWARE_VOLUME_BLOCK2_PROTOCOL) == 64);
