// What the firmware knows: variables, tables, hand-off blocks, volumes and controller names.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/base/bytes.h"
#include "platform/uefi/hob.h"
#include "platform/uefi/services.h"

struct EFI_UNICODE_COLLATION_PROTOCOL;

// Reads a variable of any size. `attributes` may be null.
[[nodiscard]] EFI_STATUS LibGetVariableAlloc(const char16_t* name, const EFI_GUID& guid,
                                             uint32_t* attributes, Bytes& value);

// The same for callers to whom every failure means that there is no value.
std::optional<Bytes> NvramReadVariableAlloc(const char16_t* name, const EFI_GUID& guid,
                                            uint32_t* attributes = nullptr);

// The first configuration table with this GUID, or null.
void* LibFindConfigTable(const EFI_GUID& guid);

// The first hand-off block, which tells the boot mode; null when the firmware publishes none.
const EFI_HOB_HANDOFF_INFO_TABLE* GetHobList();

// Advances `*hob` to the next capsule block; EFI_NOT_FOUND at the end of the list.
[[nodiscard]] EFI_STATUS LibFindNextCapsuleHob(const EFI_HOB_GENERIC_HEADER** hob);

// Reads the raw section of a firmware file from the first volume that has it.
[[nodiscard]] EFI_STATUS FvReadFileRawSection(const EFI_GUID& file, Bytes& data,
                                              std::span<const EFI_HANDLE> volumes);
[[nodiscard]] EFI_STATUS FvReadFileRawSection(const EFI_GUID& file, Bytes& data);  // All volumes.
// The same for a reader that only looks: `section` shows the section in place where its volume lies
// in memory, and a copy in `storage` elsewhere.
[[nodiscard]] EFI_STATUS FvViewFileRawSection(const EFI_GUID& file, Bytes& storage,
                                              ByteView& section);

struct ControllerName {
  std::u16string text;
  bool through_child = false;
};

// The English name that its driver gives a controller, or one of its children.
std::optional<ControllerName> LibGetControllerName(EFI_HANDLE controller,
                                                   EFI_HANDLE child = nullptr);

// Unicode Collation 2, or its predecessor.
[[nodiscard]] EFI_STATUS LocateUnicodeCollation(EFI_UNICODE_COLLATION_PROTOCOL** collation);
