#include "platform/uefi/handles.h"

#include <algorithm>
#include <utility>

#include "platform/uefi/device_path.h"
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

using Device = std::pair<EFI_HANDLE, ByteView>;

bool IsParentOf(ByteView parent, ByteView child) {
  return DevicePathStartsWith(child, parent) &&
         DevicePathNodes(parent).size() + 1 == DevicePathNodes(child).size();
}

}  // namespace

bool HandleHasProtocol(EFI_HANDLE handle, const EFI_GUID& guid) {
  void* interface = nullptr;
  return handle && !EFI_ERROR(LibBootServices->HandleProtocol(handle, &guid, &interface));
}

std::vector<EFI_HANDLE> LocateHandles(const EFI_GUID& guid) { return Search(ByProtocol, &guid); }

std::vector<EFI_HANDLE> LocateAllHandles() { return Search(AllHandles, nullptr); }

// A recursive connection goes on to the children that the parent's drivers made, old and new, so
// offering a child to every driver again finds nothing more; with the machine's hundred drivers
// each offer costs about a millisecond. A handle without a device path is no controller.
void ConnectAllControllers() {
  std::vector<Device> devices;
  for (EFI_HANDLE handle : LocateAllHandles()) {
    if (const ByteView path = DevicePathOfHandle(handle); !path.empty())
      devices.emplace_back(handle, path);
  }
  for (const auto& [handle, path] : devices) {
    const bool has_parent = std::ranges::any_of(
        devices, [&](const Device& other) { return IsParentOf(other.second, path); });
    if (!has_parent) LibBootServices->ConnectController(handle, nullptr, nullptr, true);
  }
}
