/*
 * Checks the byte-level helpers beneath UEFI device paths: a reader whose failure sticks, the GUID
 * literal, and paths built by appending nodes. Expected values are spelled out as raw bytes, so
 * the layout itself is pinned. Paths that are cut short or give a wrong length must yield no nodes
 * at all.
 */
#include "platform/uefi/device_path.h"

#include <gtest/gtest.h>

#include "platform/base/byte_reader.h"

namespace {

TEST(ByteReader, AReadPastTheEndFailsForGood) {
  const Bytes bytes = {0x12, 0x34, 0x56};
  ByteReader in(bytes);
  EXPECT_EQ(in.U16Be(), 0x1234);
  // One byte is left where two are needed, so the read gives 0, and the Seek below does not clear
  // the failure.
  EXPECT_EQ(in.U16(), 0);
  in.Seek(0);
  EXPECT_EQ(in.U8(), 0);
  EXPECT_FALSE(in.Ok());

  ByteReader unterminated(bytes);
  EXPECT_EQ(unterminated.Asciiz(), "");
  EXPECT_FALSE(unterminated.Ok());
}

TEST(Guid, ALiteralHasTheMixedByteOrderOfUefi) {
  EXPECT_EQ(ToBytes(AsBytes("00112233-4455-6677-8899-aaBBccDDeeFF"_guid)),
            (Bytes{0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC,
                   0xDD, 0xEE, 0xFF}));
}

TEST(DevicePath, IsBuiltAndWalkedNodeByNode) {
  // The length 6 is a 4-byte header plus 2 data bytes; the 4-byte end node follows.
  const Bytes device = DevicePathAppendNode({}, NodeKind::kPci, Bytes{2, 0x1F});
  EXPECT_EQ(device, (Bytes{1, 1, 6, 0, 2, 0x1F, 0x7F, 0xFF, 4, 0}));

  const Bytes file = DevicePathAppendFile(device, u"\\A");
  ASSERT_EQ(DevicePathNodes(file).size(), 2u);
  EXPECT_EQ(ByteReader(DevicePathFindNode(file, NodeKind::kFilePath)->Data()).Utf16z(), u"\\A");
  EXPECT_TRUE(DevicePathStartsWith(file, device));
  EXPECT_FALSE(DevicePathStartsWith(device, file));
}

TEST(DevicePath, AMalformedOneHasNoNodes) {
  const Bytes cases[] = {
      {},
      {1, 1, 6, 0, 2, 0x1F},                     // No end node.
      {1, 1, 0, 0, 0x7F, 0xFF, 4, 0},            // A length of 0 would never advance.
      {1, 1, 60, 0, 2, 0x1F, 0x7F, 0xFF, 4, 0},  // Longer than the bytes.
      {0x7F, 0xFF, 4},
  };
  for (const Bytes& path : cases) {
    EXPECT_FALSE(DevicePathIsWellFormed(path));
    EXPECT_TRUE(DevicePathNodes(path).empty());
  }
}

}  // namespace
