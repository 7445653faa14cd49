/*
 * Checks the order of the legacy devices, which one variable holds as a group of device numbers
 * for each device type. Enumeration lays the groups out in the boot order and drops devices that
 * do not exist. Edits go to the cached copy at byte offsets inside the current group and are
 * stored by BbsSaveLegacyDevOrder. A launch finally turns the groups into priorities in the BBS
 * table. A disabled device keeps its number in the low byte and has FF in the high byte, so device
 * 0 becomes FF00.
 */
#include "engine/core/boot/legacy_order.h"

#include "board/settings.h"
#include "engine/core/boot/boot_menu.h"
#include "engine/core/boot/launch.h"
#include "engine/core/boot/legacy_bios.h"
#include "engine/core/boot/order_edit.h"
#include "engine/core/boot/order_save.h"
#include "engine/core/variables/var_cache.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/variables.h"
#include "tests/fake/inspect.h"
#include "tests/support/boot_rig.h"

namespace {

using testing::ElementsAre;
using Entries = std::vector<uint16_t>;

// The device types that head the groups; they are not the option numbers 0, 1 and 2.
constexpr uint32_t kDisks = 2, kOptical = 3, kNetwork = 6;
constexpr uint16_t M = 0xFFFF;  // The disabled marker.

Bytes Image(std::initializer_list<LegacyDevOrderGroup> groups) {
  ByteWriter image;
  for (const LegacyDevOrderGroup& group : groups) group.AppendTo(image);
  return image.Take();
}

// The board has two disks (0, 1), an optical drive (2) and a network card (3), and makes the
// options 0, 1 and 2 for these three types.
class LegacyOrder : public BootRig {
 protected:
  // The legacy BIOS has to be enabled before Start for the legacy options to be made.
  LegacyOrder() {
    board::settings.legacy_bios = true;
    Start();
  }

  // An empty image keeps the variable as it is. The cache is loaded after the enumeration, which
  // may have rewritten the variable, and the group is selected last because the edits take their
  // offsets from it.
  static void Enumerate(ByteView image = {}) {
    if (!image.empty()) {
      ASSERT_EQ(WriteVariable(kLegacyDevOrderName, kLegacyDevicesGuid, kNonVolatileRuntime, image),
                EFI_SUCCESS);
    }
    ASSERT_EQ(BootEnumerateOptions(), EFI_SUCCESS);
    ASSERT_EQ(VarCacheLoad(), EFI_SUCCESS);
    // This selects the disks, also when the boot order puts another group first.
    BbsSelectCurrentGroup(0);
  }

  static Bytes Stored() { return *ReadVariable(kLegacyDevOrderName, kLegacyDevicesGuid); }

  // A group is its header followed by two bytes for each device, so the position has to be
  // doubled.
  static size_t OffsetOf(size_t position) {
    return BbsCurrentGroup()->group_offset + LegacyDevOrderGroup::kHeaderSize + 2 * position;
  }
  static void Edit(size_t position, uint16_t value) {
    ASSERT_EQ(VarCacheSet(EngineVarLegacyDevOrder, OffsetOf(position), value), EFI_SUCCESS);
  }

  // The index in the result is the device's place in the BBS table; the value is its priority,
  // where 0 is tried first.
  static Entries Priorities() {
    Entries priorities;
    const BbsInfo bbs = *BbsGetInfo();
    for (const BBS_TABLE& device : bbs.devices) priorities.push_back(uint16_t{device.BootPriority});
    return priorities;
  }
};

TEST_F(LegacyOrder, GroupsFollowBootOrderAndLoseWhatNoLongerExists) {
  StoreOrder({2, 1, 0});
  // The board has no devices 77 and 99. The optical group is left without a device, so it
  // disappears together with option 1. The marks of 1 and 3 are also removed here.
  Enumerate(Image({{kDisks, {0xFF01, 77, 0}}, {kNetwork, {0xFF03}}, {kOptical, {99}}}));

  EXPECT_EQ(Stored(), Image({{kNetwork, {3}}, {kDisks, {1, 0}}}));
  EXPECT_THAT(ReadOptionOrder(kBootOrderName), ElementsAre(2, 0));
  EXPECT_EQ(VarCacheGet<uint16_t>(EngineVarLegacyDev), 2);
  // The menu counts single devices: the network card and two disks. Entry 1 is therefore disk 1,
  // the first of the second group.
  EXPECT_EQ(BootGetMenuEntryCount(), 3);
  EXPECT_EQ(BootGetMenuEntryName(1, /*by_order=*/true), u"SATA2: VORN HDD 2000");
}

TEST_F(LegacyOrder, ADamagedGroupLeavesStorageAloneAndIsNotBooted) {
  Bytes image = Image({{kDisks, {0, 1}}, {kOptical, {2}}});
  // A header is four bytes of type and two of length. The first group takes 6 + 4 bytes, so the
  // second starts at 10 and its length is at 14.
  image[14] += 2;  // The second group's length now runs past the end.
  Enumerate(image);
  EXPECT_EQ(Stored(), image);
  EXPECT_THAT(ReadOptionOrder(kBootOrderName), ElementsAre(0, 1, 2));
  EXPECT_FALSE(BbsGroupIsBootable(*BootFindOption(1)));
  // The save must also leave the damaged bytes alone, although it reports success.
  EXPECT_EQ(BbsSaveLegacyDevOrder(), EFI_SUCCESS);
  EXPECT_EQ(Stored(), image);
}

TEST_F(LegacyOrder, AGroupWithoutAKnownDeviceIsPassedOverAndADamagedOneIsSaidOnce) {
  StoreOrder({0, 1, 2});
  // The empty first group must not hide the later group of the same type, which has devices.
  Enumerate(Image({{kDisks, {}}, {kOptical, {200, 0xFF77}}, {kDisks, {1, 0}}}));
  EXPECT_EQ(Stored(), Image({{kDisks, {1, 0}}}));

  Bytes image = Image({{kDisks, {0, 1}}});
  // One byte is too short to be a group header.
  image.push_back(0x7F);
  Enumerate(image);
  ASSERT_EQ(BootEnumerateOptions(), EFI_SUCCESS);
  const std::string log = fake::DebugLog();
  const std::string line = "variable LegacyDevOrder: a group runs past its end";
  EXPECT_NE(log.find(line), std::string::npos);
  // The first and the last match are the same, so the line was logged once although the order was
  // enumerated twice.
  EXPECT_EQ(log.find(line), log.rfind(line));
}

TEST_F(LegacyOrder, ADisabledDeviceStaysSoAcrossARebuildUntilTheDefaultsAreLoaded) {
  const Bytes factory = Stored();
  StoreOrder({1, 0, 2});
  Enumerate();
  // The disks are 0 and 1, so one step down from the first is 1. After the edit the first is 1
  // itself, and the disabled device 0 is not offered.
  EXPECT_EQ(BbsOrderAdjacentValue(OffsetOf(0), /*up=*/false), 1);
  Edit(0, M);
  EXPECT_EQ(BbsOrderAdjacentValue(OffsetOf(0), /*up=*/false), 1);
  // The group has only the positions 0 and 1, so this offset is behind it and is refused.
  EXPECT_FALSE(BbsOrderSetEntry(0, OffsetOf(2)));
  EXPECT_EQ(BootGetOptionName(*BbsCurrentGroup()), u"SATA2: VORN HDD 2000");

  ASSERT_EQ(BbsSaveLegacyDevOrder(), EFI_SUCCESS);
  Enumerate();
  EXPECT_EQ(Stored(), Image({{kOptical, {2}}, {kDisks, {1, 0xFF00}}, {kNetwork, {3}}}));
  EXPECT_TRUE(BootIsMenuEntryDisabled(2, /*by_order=*/true));
  // Only the options 0 and 2 take part. Disk 1 gets priority 0 and the network card 1; the
  // disabled disk is excluded, and the optical drive, whose option was not given, has no priority.
  BootLaunchOption(0, Entries{0, 2});
  EXPECT_THAT(Priorities(), ElementsAre(BBS_DO_NOT_BOOT_FROM, 0, BBS_UNPRIORITIZED_ENTRY, 1));

  // This disables the last usable disk, so the group has no device left to be named by or booted
  // from.
  Edit(0, M);
  EXPECT_EQ(BootGetOptionName(*BbsCurrentGroup()), u"Disabled in BBS Order");
  EXPECT_FALSE(BbsGroupIsBootable(*BbsCurrentGroup()));

  ASSERT_EQ(BbsApplyDefaultLegacyDevOrder(EngineVarCache().VarCacheCurrent[EngineVarLegacyDevOrder],
                                          factory),
            EFI_SUCCESS);
  ASSERT_EQ(BbsSaveLegacyDevOrder(), EFI_SUCCESS);
  EXPECT_EQ(Stored(), Image({{kOptical, {2}}, {kDisks, {0, 1}}, {kNetwork, {3}}}));
  // No device is disabled after the defaults, so the list of disabled devices must not stay behind
  // and disable one at the next start.
  EXPECT_FALSE(ReadVariable(kDisabledDevsName, kDisabledDevsGuid));
}

TEST_F(LegacyOrder, DefaultsAreLaidOutAnewInBootOrder) {
  // The defaults were made for another boot order; each option takes its group from them.
  const Bytes factory = Image({{kOptical, {2}}, {kDisks, {1, 0}}, {kNetwork, {3}}});
  StoreOrder({2, 0, 1});
  Enumerate(Image({{kNetwork, {3}}, {kDisks, {0, 1}}, {kOptical, {2}}}));

  Bytes& cached = EngineVarCache().VarCacheCurrent[EngineVarLegacyDevOrder];
  ASSERT_EQ(BbsApplyDefaultLegacyDevOrder(cached, factory), EFI_SUCCESS);
  // The order of the groups comes from the boot order 2, 0, 1, but the order 1, 0 within the disks
  // comes from the defaults.
  EXPECT_EQ(cached, Image({{kNetwork, {3}}, {kDisks, {1, 0}}, {kOptical, {2}}}));
  // The network group before it takes 6 bytes of header and 2 for its one device. The offset must
  // follow the new layout, as later edits are based on it.
  EXPECT_EQ(BootFindOption(0)->group_offset, 8u);
  EXPECT_EQ(BootFindOption(0)->devices.front().bbs_index, 1);
  ASSERT_EQ(BbsSaveLegacyDevOrder(), EFI_SUCCESS);
  EXPECT_EQ(Stored(), cached);

  Bytes damaged = Image({{kDisks, {0}}});
  // Four bytes are less than a header, so these defaults are refused.
  damaged.resize(4);
  EXPECT_EQ(BbsApplyDefaultLegacyDevOrder(cached, damaged), EFI_VOLUME_CORRUPTED);
}

TEST_F(LegacyOrder, AMenuEntryGoesFirstAndTheOthersFollowInOrder) {
  StoreOrder({2, 0, 1});
  Enumerate();
  // The menu lists the card 3, disk 0, disk 1 and the optical drive 2. Entry 2 is disk 1, which
  // gets priority 0; the card, disk 0 and the optical drive follow with 1, 2 and 3.
  BootLaunchMenuEntry(2, /*by_order=*/true);
  EXPECT_THAT(Priorities(), ElementsAre(2, 0, 3, 1));
  EXPECT_EQ(BootDeleteOption(0), EFI_UNSUPPORTED);
}

TEST_F(LegacyOrder, ADeviceWithoutADescriptionIsNamedByItsConnection) {
  HDD_INFO channel = {};
  channel.IdentifyDrive[1][76] = 0x4;  // The slave reports a serial link.
  // Puts one disk at the given place in the table and asks for its name. The place matters for
  // ATA: 1 is the master of the first channel and 2 its slave, which reports the serial link.
  const auto name = [&channel](size_t index, NodeKind kind, Bytes data, uint64_t blocks = 0) {
    // The slot counts up across the calls, so no two disks have the same path.
    static uint8_t slot = 1;
    const Bytes path = DevicePathAppendNode(fake::PciPath(slot++), kind, data);
    fake::Disk& disk = fake::AddDisk(path);
    disk.media.MediaPresent = blocks != 0;
    // Without blocks this wraps around to the largest number, but then no medium is present
    // either.
    disk.media.LastBlock = blocks - 1;
    BBS_TABLE table[4] = {};
    table[index].DeviceType = BbsDeviceType::kHardDisk;
    table[index].DeviceHandle = disk.handle;
    return LegacyDeviceName({table, {&channel, 1}}, index);
  };
  EXPECT_EQ(name(1, NodeKind::kAtapi, {1, 0, 0, 0}), u"Secondary Master HDD");
  EXPECT_EQ(name(2, NodeKind::kAtapi, {0, 1, 0, 0}), u"SATA 1 HDD");
  // At 2048 blocks a megabyte the size is 953869.7, which is rounded down.
  EXPECT_EQ(name(3, NodeKind::kUsb, {4, 0}, 1'953'525'168), u"USB 4 HDD  (953869MB)  ");
  EXPECT_EQ(name(0, NodeKind::kMacAddress, {0, 1, 2, 3, 4, 0xAB, 0}),
            u"Mac: 00:01:02:03:04:AB HDD");
  // The node has no data, so the missing numbers are shown as 0.
  EXPECT_EQ(name(0, NodeKind::kScsi, {}), u"SCSI 0 LUN 0 HDD");
  EXPECT_EQ(name(0, NodeKind::kController, {}), u"Unknown HDD");
}

}  // namespace
