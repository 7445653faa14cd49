// Typed access to the handle database. A protocol is a struct that names its GUID `kGuid`.
#pragma once

#include <vector>

#include "platform/uefi/services.h"

// The first instance of a protocol, or null.
template <typename Protocol>
Protocol* LocateProtocol(const EFI_GUID& guid = Protocol::kGuid) {
  void* interface = nullptr;
  if (EFI_ERROR(LibBootServices->LocateProtocol(&guid, nullptr, &interface))) return nullptr;
  return static_cast<Protocol*>(interface);
}

// The handle's instance of a protocol, or null.
template <typename Protocol>
Protocol* HandleProtocol(EFI_HANDLE handle, const EFI_GUID& guid = Protocol::kGuid) {
  void* interface = nullptr;
  if (!handle || EFI_ERROR(LibBootServices->HandleProtocol(handle, &guid, &interface)))
    return nullptr;
  return static_cast<Protocol*>(interface);
}

// Also true for a marker protocol, whose interface is null.
bool HandleHasProtocol(EFI_HANDLE handle, const EFI_GUID& guid);

std::vector<EFI_HANDLE> LocateHandles(const EFI_GUID& guid);
std::vector<EFI_HANDLE> LocateAllHandles();

// Makes a new handle when `handle` is null.
template <typename Protocol>
[[nodiscard]] EFI_STATUS InstallProtocol(EFI_HANDLE& handle, Protocol* interface,
                                         const EFI_GUID& guid = Protocol::kGuid) {
  return LibBootServices->InstallProtocolInterface(
      &handle, &guid, EFI_NATIVE_INTERFACE, const_cast<std::remove_const_t<Protocol>*>(interface));
}

// Installs on a handle of its own, for good.
template <typename Protocol>
[[nodiscard]] EFI_STATUS InstallProtocol(Protocol* interface) {
  EFI_HANDLE handle = nullptr;
  return InstallProtocol(handle, interface);
}

template <typename Protocol>
EFI_STATUS UninstallProtocol(EFI_HANDLE handle, Protocol* interface,
                             const EFI_GUID& guid = Protocol::kGuid) {
  return LibBootServices->UninstallProtocolInterface(
      handle, &guid, const_cast<std::remove_const_t<Protocol>*>(interface));
}

// Offers every device to every driver, recursively: each device that has no parent device among the
// handles, which its recursion reaches.
void ConnectAllControllers();
