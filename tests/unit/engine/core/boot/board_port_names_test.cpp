// Drives are named by the board's connectors, and devices by short path texts.

#include "engine/core/boot/board_port_names.h"
#include "board/settings.h"
#include "board/storage/drives.h"
#include "engine/core/boot/device_text.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/device_path.h"
#include "tests/support/boot_rig.h"

namespace {

// By the processor generation, which decides how the ports are wired.
class BoardPortNames : public BootRig, public testing::WithParamInterface<uint8_t> {};

TEST_P(BoardPortNames, EveryDriveGetsTheCodeOfItsConnector) {
  // The generation is set before Start, because the drives that are compared below exist only
  // after it.
  board::settings.processor_generation = GetParam();
  Start();
  // Without a drive the loop would check nothing and the test would pass.
  ASSERT_FALSE(board::Drives().empty());
  for (const board::Drive& drive : board::Drives()) {
    // Packet devices are left out; the other drives must have the slot number in the low 16 bits
    // of their port code.
    if (drive.identify.IsPacketDevice()) continue;
    EXPECT_EQ(static_cast<uint16_t>(BootDevicePortCode(drive.handle)), drive.slot)
        << "port " << int{drive.port};
  }
}

INSTANTIATE_TEST_SUITE_P(Generations, BoardPortNames, testing::Values(1, 2, 3, 4, 5));

TEST(DeviceText, NodesHaveTheirShortForms) {
  const EFI_GUID signature = "12345678-9ABC-DEF0-1122-334455667788"_guid;
  struct Case {
    NodeKind kind;
    Bytes data;
    std::u16string text;
  };
  // The data follows the node layouts of the UEFI standard. A PCI node holds the function before
  // the device, so {2, 0x1F} is shown as 1F|2. The last two bytes of a hard drive node tell a GUID
  // signature (2, 2) from a 32-bit one (1, 1), which fills only the first four of its sixteen
  // bytes. An ACPI node adds no text, and a node without a short form is shown by its type and
  // subtype in hexadecimal.
  const Case cases[] = {
      {NodeKind::kPci, {2, 0x1F}, u"PCI(1F|2)\\"},
      {NodeKind::kAtapi, {1, 0, 0, 0}, u"ATA(Sec,Ma)\\"},
      {NodeKind::kUsb, {3, 1}, u"USB(3,1)\\"},
      {NodeKind::kHardDrive,
       ByteWriter().U32(2).U64(34).U64(100).Guid(signature).U8(2).U8(2).Take(),
       u"HD(Part2,Sig12345678-9abc-def0-1122-334455667788)"},
      {NodeKind::kHardDrive,
       ByteWriter().U32(1).U64(63).U64(100).U32(0xCAFE).Append(Bytes(12)).U8(1).U8(1).Take(),
       u"HD(Part1,Sig0000CAFE)"},
      {NodeKind::kAcpi, Bytes(8), u""},
      {NodeKind::kIpv4, Bytes(23), u"DevicePath(Type 3, SubType c)"},
  };
  for (const Case& test : cases) {
    const Bytes path = DevicePathAppendNode({}, test.kind, test.data);
    EXPECT_EQ(DevicePathToDisplayText(path), test.text);
  }
  // The node claims 40 bytes where only four exist, so there is no text at all, not even a partial
  // one.
  EXPECT_EQ(DevicePathToDisplayText(Bytes{1, 1, 40, 0}), std::nullopt);
}

}  // namespace
