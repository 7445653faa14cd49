// The two configuration-string operations of Config Access, for a store kept in a variable.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

namespace board {

struct ConfigStore {
  const char16_t* name;
  EFI_GUID guid;
  uint32_t attributes;
  size_t size;
  ByteView device_path;  // Of the driver that serves it.
};

// A request that is null, or only a header, asks for the whole store.
EFI_STATUS ExtractStoreConfig(const ConfigStore& store, const char16_t* request,
                              const char16_t** progress, char16_t** results);

EFI_STATUS RouteStoreConfig(const ConfigStore& store, const char16_t* configuration,
                            const char16_t** progress);

}  // namespace board
