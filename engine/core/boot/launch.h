// Starts operating systems and applications. Each call returns when the boot fails or ends.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/uefi/load_option.h"
#include "platform/uefi/types.h"

inline constexpr EFI_GUID BootImageStartEventGuid = "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid;
inline constexpr EFI_GUID BootReturnEventGuid = "8C12A959-70BC-4362-B437-B80514A1916E"_guid;
inline constexpr EFI_GUID BootMenuLaunchGuid = "C8AC3A9A-3AEA-4526-A2A3-B57E7F68C37E"_guid;

inline constexpr EFI_GUID kBuiltInShellFileGuid = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

// The one launcher behind all the others. With `report`, failures go to the status-code service.
EFI_STATUS BootLaunchDevicePath(ByteView path, ByteView load_options, bool report);

// `order` is the rest of BootOrder from this option on, which a legacy boot may fall through to.
EFI_STATUS BootLaunchOption(uint16_t number, std::span<const uint16_t> order = {});

// `by_order` must be what the menu passed to BootGetMenuEntryName when it listed the entry.
EFI_STATUS BootLaunchMenuEntry(uint16_t entry, bool by_order);

// Try every firmware volume, or every file system, until the file starts and succeeds.
EFI_STATUS BootLaunchFvFile(const EFI_GUID& file);
EFI_STATUS BootLaunchFilePath(std::u16string_view path);
