/*
 * Counts how many connections ConnectAllControllers makes itself once a small device tree is added
 * to the fake machine. Devices are handles with device paths, and a path that extends another
 * makes a child. The fake must be powered on first, and counts are taken as differences, since its
 * call counter keeps running.
 */
#include "platform/uefi/handles.h"

#include <gtest/gtest.h>

#include "platform/uefi/device_path.h"
#include "tests/fake/faults.h"
#include "tests/fake/machine.h"

namespace {

size_t ConnectionsOfConnectAll() {
  const size_t before = fake::CallCount(fake::Call::kConnectController);
  ConnectAllControllers();
  return fake::CallCount(fake::Call::kConnectController) - before;
}

EFI_HANDLE AddDevice(ByteView path) {
  EFI_HANDLE handle = nullptr;
  EXPECT_EQ(InstallProtocol(handle, AsDevicePath(path)), EFI_SUCCESS);
  return handle;
}

Bytes Under(ByteView parent, uint8_t device) {
  return DevicePathAppendNode(parent, NodeKind::kPci, Bytes{0, device});
}

// Each connection is recursive, so a device whose parent is connected is reached through it.
TEST(ConnectAllControllers, ConnectsEachDeviceThatHasNoParentDeviceOnce) {
  fake::PowerOn();
  // The machine's own devices are connected again in the second pass, so their count is subtracted
  // there.
  const size_t machine = ConnectionsOfConnectAll();

  const Bytes root =
      DevicePathAppendNode({}, NodeKind::kAcpi, Bytes{0xD0, 0x41, 0x03, 0x0A, 7, 0, 0, 0});
  const Bytes child = Under(root, 1);
  const Bytes grandchild = Under(child, 2);
  const Bytes orphan = Under(Under(root, 9), 3);  // Its parent has no handle.
  for (const Bytes* path : {&root, &child, &grandchild, &orphan}) AddDevice(*path);
  // A handle without a device path must not add to the count.
  EFI_HANDLE no_device = nullptr;
  ASSERT_EQ(InstallProtocol<void>(no_device, nullptr, "5D6C2F0A-2B1E-4C77-9F3A-0E1D2C3B4A59"_guid),
            EFI_SUCCESS);

  EXPECT_EQ(ConnectionsOfConnectAll() - machine, 2u);  // The root and the orphan.
}

}  // namespace
