#include "engine/core/lib/firmware.h"

#include "platform/uefi/dxe_services.h"
#include "platform/uefi/firmware_files.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/protocols/component_name.h"
#include "platform/uefi/protocols/unicode_collation.h"
#include "platform/uefi/variables.h"
#include "platform/uefi/volume_image.h"

namespace {

using ComponentName = EFI_COMPONENT_NAME2_PROTOCOL;
using ProtocolUser = EFI_OPEN_PROTOCOL_INFORMATION_ENTRY;

struct NameSource {
  EFI_GUID protocol;
  const char* language;
};
constexpr NameSource kNameSources[] = {
    {ComponentName::kGuid, "en-US"},
    {ComponentName::kGuid, "en"},
    {ComponentName::kFirstVersionGuid, "eng"},
};

std::vector<EFI_GUID> ProtocolsOf(EFI_HANDLE handle) {
  EFI_GUID** list = nullptr;
  size_t count = 0;
  if (EFI_ERROR(LibBootServices->ProtocolsPerHandle(handle, &list, &count))) return {};
  const PoolPtr<EFI_GUID*> owner(list);
  std::vector<EFI_GUID> protocols;
  for (const EFI_GUID* protocol : std::span(list, count)) protocols.push_back(*protocol);
  return protocols;
}

std::vector<ProtocolUser> UsersOf(EFI_HANDLE handle, const EFI_GUID& protocol) {
  ProtocolUser* list = nullptr;
  size_t count = 0;
  if (EFI_ERROR(LibBootServices->OpenProtocolInformation(handle, &protocol, &list, &count)))
    return {};
  const PoolPtr<ProtocolUser> owner(list);
  return {list, list + count};
}

const char16_t* AskDriver(EFI_HANDLE driver, EFI_HANDLE controller, EFI_HANDLE child) {
  for (const auto& [protocol, language] : kNameSources) {
    auto* names = HandleProtocol<ComponentName>(driver, protocol);
    const char16_t* name = nullptr;
    if (names && !EFI_ERROR(names->GetControllerName(names, controller, child, language, &name))) {
      return name;
    }
  }
  return nullptr;
}

}  // namespace

EFI_STATUS LibGetVariableAlloc(const char16_t* name, const EFI_GUID& guid, uint32_t* attributes,
                               Bytes& value) {
  size_t size = value.size();
  EFI_STATUS status = LibRuntimeServices->GetVariable(name, &guid, attributes, &size, value.data());
  if (status == EFI_BUFFER_TOO_SMALL) {
    if (!TryResize(value, size)) return EFI_OUT_OF_RESOURCES;
    status = LibRuntimeServices->GetVariable(name, &guid, attributes, &size, value.data());
  }
  value.resize(EFI_ERROR(status) ? 0 : size);
  return status;
}

std::optional<Bytes> NvramReadVariableAlloc(const char16_t* name, const EFI_GUID& guid,
                                            uint32_t* attributes) {
  return ReadVariable(name, guid, attributes);
}

void* LibFindConfigTable(const EFI_GUID& guid) { return FindConfigurationTable<void>(guid); }

const EFI_HOB_HANDOFF_INFO_TABLE* GetHobList() {
  return static_cast<const EFI_HOB_HANDOFF_INFO_TABLE*>(LibFindConfigTable(kHobListGuid));
}

EFI_STATUS LibFindNextCapsuleHob(const EFI_HOB_GENERIC_HEADER** hob) {
  if (!hob || !*hob) return EFI_INVALID_PARAMETER;
  const EFI_HOB_GENERIC_HEADER* block = *hob;
  while (block->HobType != EFI_HOB_TYPE_END_OF_HOB_LIST && block->HobLength >= sizeof *block) {
    block = reinterpret_cast<const EFI_HOB_GENERIC_HEADER*>(
        reinterpret_cast<const uint8_t*>(block) + block->HobLength);
    if (block->HobType == EFI_HOB_TYPE_UEFI_CAPSULE) {
      *hob = block;
      return EFI_SUCCESS;
    }
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS FvReadFileRawSection(const EFI_GUID& file, Bytes& data,
                                std::span<const EFI_HANDLE> volumes) {
  for (const EFI_HANDLE handle : volumes) {
    const EFI_STATUS status = ReadHandleSection(handle, file, EFI_SECTION_RAW, 0, data);
    if (!EFI_ERROR(status) || status == EFI_BUFFER_TOO_SMALL) return status;
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS FvReadFileRawSection(const EFI_GUID& file, Bytes& data) {
  return FvReadFileRawSection(file, data, LocateHandles(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid));
}

EFI_STATUS FvViewFileRawSection(const EFI_GUID& file, Bytes& storage, ByteView& section) {
  for (const EFI_HANDLE handle : LocateHandles(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid)) {
    const EFI_STATUS status = ViewHandleSection(handle, file, EFI_SECTION_RAW, 0, storage, section);
    if (!EFI_ERROR(status) || status == EFI_BUFFER_TOO_SMALL) return status;
  }
  return EFI_NOT_FOUND;
}

std::optional<ControllerName> LibGetControllerName(EFI_HANDLE controller, EFI_HANDLE child) {
  for (const EFI_GUID& protocol : ProtocolsOf(controller)) {
    // Disk I/O leads to the partition and file system drivers, whose names say nothing of the
    // drive.
    if (protocol == EFI_DISK_IO_PROTOCOL::kGuid) continue;
    for (const ProtocolUser& user : UsersOf(controller, protocol)) {
      const bool is_child = child && user.ControllerHandle == child &&
                            (user.Attributes & EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER);
      if (!is_child && !(user.Attributes & EFI_OPEN_PROTOCOL_BY_DRIVER)) continue;
      if (const char16_t* name = AskDriver(user.AgentHandle, controller, child)) {
        return ControllerName{name, is_child};
      }
    }
  }
  return std::nullopt;
}

EFI_STATUS LocateUnicodeCollation(EFI_UNICODE_COLLATION_PROTOCOL** collation) {
  using Collation = EFI_UNICODE_COLLATION_PROTOCOL;
  *collation = LocateProtocol<Collation>();
  if (!*collation) *collation = LocateProtocol<Collation>(Collation::kFirstVersionGuid);
  return *collation ? EFI_SUCCESS : EFI_NOT_FOUND;
}
