/*
 * Launches fake images by path, option number, menu position or file, and checks which image is
 * started and what remains after it returns. The fixture builds on the boot rig, whose added
 * options have images that note their number in booted_. Paths may be incomplete, and the launch
 * must then find the device among those that are present. Status codes and messages tell how a
 * failure was reported. The repair tests use the same fixture with a storage controller that has
 * to be repaired before the boot goes on.
 */
#include "engine/core/boot/launch.h"

#include "board/settings.h"
#include "board/storage/drives.h"
#include "engine/core/lib/events.h"
#include "engine/core/post/post_state.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/driver_health.h"
#include "platform/uefi/protocols/usb_io.h"
#include "platform/uefi/variables.h"
#include "tests/support/boot_rig.h"

namespace {

using testing::ElementsAre;

class Launch : public BootRig {
 protected:
  static EFI_STATUS Boot(ByteView path) { return BootLaunchDevicePath(path, {}, /*report=*/true); }

  // Keeps only the status codes of one type, in the order in which they were reported, so progress
  // codes do not disturb the comparison.
  static std::vector<uint32_t> ReportedErrors() {
    std::vector<uint32_t> values;
    for (const fake::StatusCode& code : fake::StatusCodes()) {
      if (code.type == 0x80000002) values.push_back(code.value);
    }
    return values;
  }

  static Bytes DefaultFileOn(const fake::FileSystem& volume) {
    return DevicePathAppendFile(DevicePathOfHandle(volume.handle), kRemovableMediaFile);
  }
};

TEST_F(Launch, AnImageRunsAtTheLowestLevelWithItsOptionsAndEverythingIsPutBack) {
  // These checks run inside the started image, where the state during a boot can be seen. The
  // launch below is made at TPL_CALLBACK, so it has to lower the level for the image and raise it
  // again.
  AddOption(7, LOAD_OPTION_ACTIVE, [] {
    EXPECT_EQ(fake::CurrentTpl(), TPL_APPLICATION);
    EXPECT_EQ(EnginePost().PostState, POST_STATE_BOOT);
    return EFI_ABORTED;
  });
  // Replaces the variable that AddOption made, now with three bytes of optional data. The image at
  // PathOf(7) stays the same.
  StoreOption(u"Boot0007", {LOAD_OPTION_ACTIVE, u"OS", PathOf(7), {1, 2, 3}});
  StartAndEnumerate();
  int ready_to_boot = 0;
  ScopedEvent listener;
  ASSERT_EQ(listener.CreateInGroup(EFI_EVENT_GROUP_READY_TO_BOOT, [&] { ++ready_to_boot; }),
            EFI_SUCCESS);
  // Counted after the listener was created, so the comparison at the end finds only events that
  // the launch left open.
  const size_t events = fake::OpenEventCount();
  {
    const ScopedTpl raised(TPL_CALLBACK);
    EXPECT_EQ(BootLaunchOption(7), EFI_ABORTED);
    EXPECT_EQ(fake::CurrentTpl(), TPL_CALLBACK);
  }
  EXPECT_THAT(booted_, ElementsAre(7));
  EXPECT_EQ(ready_to_boot, 1);
  EXPECT_THAT(fake::StartedImages().back().load_options, ElementsAre(1, 2, 3));
  EXPECT_EQ(EnginePost().PostState, POST_STATE_LOGO);
  EXPECT_EQ(fake::OpenEventCount(), events);
  // BootCurrent is valid only during the boot, so it must be gone once the image has returned.
  EXPECT_FALSE(ReadVariable(u"BootCurrent", kGlobalVariableGuid));
  EXPECT_EQ(BootLaunchOption(8), EFI_NOT_FOUND);
}

TEST_F(Launch, FailuresAreReportedAndARefusalIsExplained) {
  AddOption(1);
  fake::AddBrokenImage(PathOf(2), EFI_ACCESS_DENIED);
  InstallPlugin();
  Start();
  // This image is started and fails by itself, which is reported but shown to nobody. The next one
  // is denied while it is being loaded, and only that is explained to the user.
  EXPECT_EQ(Boot(PathOf(1)), EFI_LOAD_ERROR);
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(EFI_ERROR(Boot(PathOf(2))));
  EXPECT_TRUE(messages_.at(0).starts_with(u"Secure Boot Violation: "));
  // The two codes differ: the first is for an image that ran and failed, the second for one that
  // could not be loaded.
  EXPECT_THAT(ReportedErrors(), ElementsAre(0x03051003, 0x03051002));
}

TEST_F(Launch, AMenuEntryIsCountedAsTheMenuListedIt) {
  AddOption(1);
  AddOption(2, LOAD_OPTION_ACTIVE, [] {
    // The mark of a menu launch must be there exactly once while the image runs. The image returns
    // success only then, so the result below depends on it.
    return fake::ProtocolCount(BootMenuLaunchGuid) == 1 ? EFI_SUCCESS : EFI_ABORTED;
  });
  StoreOrder({2, 1});
  StartAndEnumerate();
  EXPECT_EQ(BootLaunchMenuEntry(0, /*by_order=*/true), EFI_SUCCESS);
  // The same position means option 2 in the boot order and option 1 in the plain list.
  BootLaunchMenuEntry(0, /*by_order=*/false);
  // Two options give the positions 0 and 1, so 2 is just past the end and starts nothing.
  EXPECT_EQ(BootLaunchMenuEntry(2, /*by_order=*/true), EFI_OUT_OF_RESOURCES);
  EXPECT_THAT(booted_, ElementsAre(2, 1));
  EXPECT_EQ(fake::ProtocolCount(BootMenuLaunchGuid), 0u);
}

TEST_F(Launch, AShortPathFindsThePartitionWithItsSignatureOnAnyDisk) {
  // The 32-bit signature and 12 zero bytes fill the 16-byte signature field, and the two ones at
  // the end mark an MBR partition with such a signature.
  const auto partition = [](ByteView disk, uint32_t signature, uint64_t size) {
    return DevicePathAppendNode(
        disk, NodeKind::kHardDrive,
        ByteWriter().U32(1).U64(2048).U64(size).U32(signature).Fill(12).U8(1).U8(1).View());
  };
  // The disk's number is also its signature, so the path of the started image shows which
  // partition was chosen.
  for (const uint8_t disk : {4, 5}) {
    const Bytes path = partition(fake::PciPath(disk), disk, 100);
    fake::AddDisk(path).media.LogicalPartition = true;
    fake::AddImage(DevicePathAppendFile(path, u"\\os.efi"));
  }
  Start();
  // The path starts at the partition node, without a disk before it. The size of 999 does not
  // match the real 100, so the signature is what finds the partition on disk 5.
  EXPECT_EQ(Boot(DevicePathAppendFile(partition({}, 5, 999), u"\\os.efi")), EFI_SUCCESS);
  EXPECT_TRUE(DevicePathStartsWith(fake::StartedImages().back().path, fake::PciPath(5)));
  EXPECT_EQ(Boot(DevicePathAppendFile(partition({}, 6, 100), u"\\os.efi")), EFI_NOT_FOUND);
}

TEST_F(Launch, AVolumeWithoutAFileNameBootsTheDefaultFile) {
  // The first stick has no default file, so a launch by file name alone has to go on to the second
  // one.
  fake::AddUsbStick(0);
  const fake::FileSystem& stick = fake::AddUsbStick(1);
  fake::AddImage(DefaultFileOn(stick));
  Start();
  EXPECT_EQ(Boot(DevicePathOfHandle(stick.handle)), EFI_SUCCESS);
  // A file that is named but missing is an error. The default file on the same stick must not be
  // started in its place.
  EXPECT_EQ(Boot(DevicePathAppendFile(DevicePathOfHandle(stick.handle), u"\\gone.efi")),
            EFI_NOT_FOUND);
  EXPECT_EQ(BootLaunchFilePath(kRemovableMediaFile), EFI_SUCCESS);
  EXPECT_EQ(BootLaunchFilePath(u"\\gone.efi"), EFI_UNSUPPORTED);
  EXPECT_EQ(fake::StartedImages().size(), 2u);
}

TEST_F(Launch, UsbClassAndSerialNumberPathsFindTheirStick) {
  static EFI_DISK_IO_PROTOCOL disk_io = {};
  static EFI_USB_IO_PROTOCOL usb = {};
  usb.UsbGetDeviceDescriptor = [](EFI_USB_IO_PROTOCOL*, EFI_USB_DEVICE_DESCRIPTOR* device) {
    *device = {};
    // The class is what the first kind of path looks for; the second uses the vendor, the product
    // and the serial number, which is read through string 3.
    device->DeviceClass = 8, device->IdVendor = 0x1234, device->IdProduct = 0x5678,
    device->StrSerialNumber = 3;
    return EFI_SUCCESS;
  };
  usb.UsbGetSupportedLanguages = [](EFI_USB_IO_PROTOCOL*, uint16_t** languages, uint16_t* size) {
    static uint16_t english = 0x0409;
    *languages = &english, *size = sizeof english;
    return EFI_SUCCESS;
  };
  usb.UsbGetStringDescriptor = [](EFI_USB_IO_PROTOCOL*, uint16_t, uint8_t, char16_t** text) {
    *text = static_cast<char16_t*>(PoolCopy(u"S1", sizeof u"S1"));
    return EFI_SUCCESS;
  };
  Start();
  fake::FileSystem& stick = fake::AddUsbStick();
  fake::AddImage(DefaultFileOn(stick));
  ASSERT_EQ(InstallProtocol(stick.handle, &usb), EFI_SUCCESS);
  ASSERT_EQ(InstallProtocol(stick.handle, &disk_io), EFI_SUCCESS);
  void* opened = nullptr;
  // Records that the stick's disk interface is in use by a driver, with the stick itself as the
  // controller.
  ASSERT_EQ(LibBootServices->OpenProtocol(stick.handle, &disk_io.kGuid, &opened, gImageHandle,
                                          stick.handle, EFI_OPEN_PROTOCOL_BY_DRIVER),
            EFI_SUCCESS);

  // In a class path, bytes of FF match any vendor, product, subclass and protocol, so only the
  // device class decides.
  const auto by_class = [](uint8_t device_class) {
    return DevicePathAppendNode({}, NodeKind::kUsbClass,
                                ByteWriter().Fill(4, 0xFF).U8(device_class).Fill(2, 0xFF).View());
  };
  // The serial number follows the interface, vendor and product numbers and has no terminating
  // zero.
  const auto by_serial = [](std::u16string_view serial) {
    return DevicePathAppendNode(
        {}, NodeKind::kUsbWwid,
        ByteWriter().U16(0).U16(0x1234).U16(0x5678).Append(AsBytes(serial)).View());
  };
  // Compared again after the four boots, so an image that stays loaded after a launch or a failed
  // search is noticed.
  const size_t images = fake::ProtocolCount(EFI_LOADED_IMAGE_PROTOCOL::kGuid);
  EXPECT_EQ(Boot(by_class(8)), EFI_SUCCESS);
  EXPECT_EQ(Boot(by_class(3)), EFI_NOT_FOUND);
  EXPECT_EQ(Boot(by_serial(u"S1")), EFI_SUCCESS);
  EXPECT_EQ(Boot(by_serial(u"S2")), EFI_NOT_FOUND);
  EXPECT_EQ(fake::ProtocolCount(EFI_LOADED_IMAGE_PROTOCOL::kGuid), images);
}

TEST_F(Launch, TheBuiltInShellGetsACursor) {
  const fake::FirmwareVolume& volume = fake::AddFirmwareVolume();
  fake::AddImage(DevicePathAppendNode(DevicePathOfHandle(volume.handle), NodeKind::kFirmwareFile,
                                      AsBytes(kBuiltInShellFileGuid)),
                 [](EFI_HANDLE) {
                   EXPECT_FALSE(fake::Console().mode.CursorVisible);
                   // The event comes from within the image, so the cursor has to be switched on
                   // while the shell is running and not when it returns.
                   SignalEventByGuid("6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid);
                   EXPECT_TRUE(fake::Console().mode.CursorVisible);
                   return EFI_SUCCESS;
                 });
  Start();
  EXPECT_EQ(BootLaunchFvFile(kBuiltInShellFileGuid), EFI_SUCCESS);
}

TEST_F(Launch, ALegacyPathWithoutALegacyBiosIsAnError) {
  Start();
  // A BBS path names a type of legacy device and no file, so without a legacy BIOS there is
  // nothing that could start it.
  EXPECT_EQ(Boot(DevicePathAppendNode({}, NodeKind::kBbs, Bytes{2, 0, 0, 0, 0})), EFI_NOT_FOUND);
}

// The board's SATA driver reports its chipset controller in need of a repair; the drives behind it
// hold no data, so each boot still fails, but only after the repair.
enum class RepairedThrough { kDrive, kController, kPartition };

class BootRepair : public Launch, public testing::WithParamInterface<RepairedThrough> {
 protected:
  static EFI_DRIVER_HEALTH_STATUS ControllerState(EFI_HANDLE controller) {
    auto* health = LocateProtocol<EFI_DRIVER_HEALTH_PROTOCOL>();
    // Starts with a state that no test expects, so a query that succeeds without setting it is
    // noticed.
    EFI_DRIVER_HEALTH_STATUS state = EfiDriverHealthStatusFailed;
    EXPECT_EQ(health->GetHealthStatus(health, controller, nullptr, &state, nullptr, nullptr),
              EFI_SUCCESS);
    return state;
  }

  // A partition that some other driver found on the drive, and a relation that leads back to it.
  static Bytes AddPartition(const board::Drive& drive) {
    // Only the address matters. Installing an interface on a null handle creates the new handle
    // that acts as the partition driver.
    static int marker = 0;
    EFI_HANDLE partition_driver = nullptr;
    EXPECT_EQ(LibBootServices->InstallProtocolInterface(&partition_driver, &kPartitionDriverGuid,
                                                        EFI_NATIVE_INTERFACE, &marker),
              EFI_SUCCESS);
    const Bytes path = DevicePathAppendNode(drive.path, NodeKind::kHardDrive, Bytes(38));
    const EFI_HANDLE partition = fake::AddDevice(path);
    void* interface = nullptr;
    // An open by child controller is how UEFI records a parent and its child, which makes the
    // partition a child of the drive.
    EXPECT_EQ(LibBootServices->OpenProtocol(drive.handle, &EFI_DISK_INFO_PROTOCOL::kGuid,
                                            &interface, partition_driver, partition,
                                            EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER),
              EFI_SUCCESS);
    // The same kind of record in the other direction closes a loop from the drive to the partition
    // and back. A search for the controllers behind a path must not follow it forever.
    EXPECT_EQ(LibBootServices->OpenProtocol(partition, &EFI_DEVICE_PATH_PROTOCOL::kGuid, &interface,
                                            partition_driver, drive.handle,
                                            EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER),
              EFI_SUCCESS);
    return path;
  }

  static constexpr EFI_GUID kPartitionDriverGuid = "5C0E1D23-7E3F-4F0B-9D51-2B6A8C4E7F10"_guid;
};

TEST_P(BootRepair, ABootBehindAControllerInNeedOfRepairRepairsTheControllerFirst) {
  board::settings.storage_health = EfiDriverHealthStatusRepairRequired;
  Start();
  const board::Drive& drive = board::Drives().front();
  // Makes sure that the repair is still needed, so the healthy state below must come from the
  // boot.
  ASSERT_EQ(ControllerState(drive.controller), EfiDriverHealthStatusRepairRequired);
  // The controller is reached from the drive behind it, from its own path, or from a partition
  // that is one more step away.
  Bytes path = drive.path;
  if (GetParam() == RepairedThrough::kController)
    path = ToBytes(DevicePathOfHandle(drive.controller));
  if (GetParam() == RepairedThrough::kPartition) path = AddPartition(drive);

  // The boot itself must fail, so the healthy controller and the one reported error together show
  // that the repair came first and did not hide the failure.
  EXPECT_TRUE(EFI_ERROR(Boot(path)));
  EXPECT_EQ(ControllerState(drive.controller), EfiDriverHealthStatusHealthy);
  EXPECT_THAT(ReportedErrors(), ElementsAre(0x03051002));
}

INSTANTIATE_TEST_SUITE_P(Paths, BootRepair,
                         testing::Values(RepairedThrough::kDrive, RepairedThrough::kController,
                                         RepairedThrough::kPartition));

}  // namespace
