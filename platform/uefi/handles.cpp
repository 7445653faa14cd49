#include "platform/uefi/handles.h"

#include "platform/uefi/owners.h"

namespace {

std::vector<EFI_HANDLE> Search(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid) {
  size_t count = 0;
  EFI_HANDLE* handles = nullptr;
  if (EFI_ERROR(LibBootServices->LocateHandleBuffer(type, guid, nullptr, &count, &handles)))
    return {};
  const PoolPtr<EFI_HANDLE> owner(handles);
  return std::vector<EFI_HANDLE>(handles, handles + count);
}

}  // namespace

bool HandleHasProtocol(EFI_HANDLE handle, const EFI_GUID& guid) {
  void* interface = nullptr;
  return handle && !EFI_ERROR(LibBootServices->HandleProtocol(handle, &guid, &interface));
}

std::vector<EFI_HANDLE> LocateHandles(const EFI_GUID& guid) { return Search(ByProtocol, &guid); }

std::vector<EFI_HANDLE> LocateAllHandles() { return Search(AllHandles, nullptr); }

void ConnectAllControllers() {
  for (EFI_HANDLE handle : LocateAllHandles())
    LibBootServices->ConnectController(handle, nullptr, nullptr, true);
}
