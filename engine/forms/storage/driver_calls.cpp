#include "engine/forms/storage/driver_calls.h"

#include "engine/core/hii/hii_protocols.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"

EFI_STATUS HiiHandleGetDriver(EFI_HII_HANDLE handle, EFI_HANDLE* driver) {
  if (!handle) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(HiiLocateProtocols());
  return EngineHii().EngineHiiDatabase->GetPackageListHandle(EngineHii().EngineHiiDatabase, handle,
                                                             driver);
}

EFI_STATUS HiiHandleGetConfigAccess(EFI_HII_HANDLE handle,
                                    EFI_HII_CONFIG_ACCESS_PROTOCOL** access) {
  EFI_HANDLE driver = nullptr;
  RETURN_IF_ERROR(HiiHandleGetDriver(handle, &driver));
  *access = HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(driver);
  return *access ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

ByteView HiiHandleGetDevicePath(EFI_HII_HANDLE handle) {
  EFI_HANDLE driver = nullptr;
  return EFI_ERROR(HiiHandleGetDriver(handle, &driver)) ? ByteView() : DevicePathOfHandle(driver);
}
