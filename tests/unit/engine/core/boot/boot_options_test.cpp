/*
 * Checks how boot options are collected from variables, put in order, edited in the setup and
 * saved. Most tests store options and a BootOrder first and enumerate them afterwards, which
 * repairs the stored order. Edits then go to the order in the variable cache, and the stored order
 * stays as it is until BootSaveBootOrder. The tests therefore compare two orders, Stored for the
 * variable and Edited for the cache. In the cached order a marker stands for a disabled position,
 * while the saved order names the option again and its own variable says that it is inactive.
 */
#include "engine/core/boot/boot_options.h"

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_menu.h"
#include "engine/core/boot/hot_keys.h"
#include "engine/core/boot/option_lists.h"
#include "engine/core/boot/order_edit.h"
#include "engine/core/boot/order_save.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/variables/setup_actions.h"
#include "engine/core/variables/var_cache.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/list_variables.h"
#include "tests/fake/inspect.h"
#include "tests/support/boot_rig.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr uint16_t M = 0xFFFF;  // The disabled marker.
constexpr uint32_t kInactive = 0;

// Counts only matches at the start of a line, so the same words in the middle of another message
// are not counted.
size_t LinesOf(const std::string& log, const std::string& start) {
  size_t count = 0;
  for (size_t at = log.find(start); at != std::string::npos; at = log.find(start, at + 1)) {
    if (at == 0 || log[at - 1] == '\n') ++count;
  }
  return count;
}

class BootOptions : public BootRig {
 protected:
  // The variables must be there before the start, which enumerates them.
  void StartWithThreeOptions() {
    for (const uint16_t number : {1, 2, 3}) AddOption(number);
    StoreOrder({1, 2, 3});
    InstallPlugin();
    StartAndEnumerate();
  }

  static OptionOrder Stored() { return ReadOptionOrder(kBootOrderName); }
  static OptionOrder Edited() { return ParseOptionOrder(VarCacheGetCopy(EngineVarBootOrder)); }
  // The cache is addressed in bytes, so position 2 is offset 4. A failed ASSERT here leaves only
  // this helper; the calling test goes on.
  static void Edit(size_t position, uint16_t value) {
    ASSERT_EQ(VarCacheSet(EngineVarBootOrder, position * sizeof value, value), EFI_SUCCESS);
  }
};

TEST_F(BootOptions, TheOrderIsListedThenUnlistedThenInactive) {
  AddOption(0, kInactive);
  for (const uint16_t number : {1, 3, 0xFFFF, 0xFFFE}) AddOption(number);
  // Option 7 does not exist and the second 3 is a duplicate, so both are dropped. Option 0 is
  // inactive and goes to the end although it is listed first. Option 1 is not listed and is put
  // after the listed active ones, which gives FFFE, 3, FFFF, 1, 0.
  StoreOrder({0, 0xFFFE, 3, 7, 3, 0xFFFF});
  StoreOption(u"Driver0002", {kInactive, u"off", PathOf(2), {}});
  StoreOption(u"Driver0004", {LOAD_OPTION_ACTIVE, u"on", PathOf(4), {}});
  StartAndEnumerate();

  EXPECT_THAT(Stored(), ElementsAre(0xFFFE, 3, 0xFFFF, 1, 0));
  // The marker must not be the number of an option. FFFF and FFFE are both taken here, so it moves
  // down to FFFD.
  EXPECT_EQ(EngineBootManager().BootDisabledMarker, 0xFFFD);
  // There is no stored driver order, and the active driver 4 still goes before the inactive driver
  // 2.
  EXPECT_THAT(ReadOptionOrder(kDriverOrderName), ElementsAre(4, 2));
  // The count includes the inactive option: 0, 1, 3, FFFE and FFFF.
  EXPECT_EQ(ReadVariableAs<uint16_t>(BootManagerVariable::kName, BootManagerVariable::kGuid), 5);
}

// Each write of a variable costs the boot its time.
TEST_F(BootOptions, AnOrderThatIsStoredAlreadyIsNotStoredAgain) {
  for (const uint16_t number : {1, 2}) AddOption(number);
  StoreOrder({1, 2});
  Start();
  // Start may write variables of its own, so only the writes of the enumeration after it are
  // judged.
  fake::VariableWrites().clear();
  ASSERT_EQ(BootEnumerateOptions(), EFI_SUCCESS);
  EXPECT_THAT(fake::VariableWrites(), Not(Contains(kBootOrderName)));
  EXPECT_THAT(fake::VariableWrites(), Not(Contains(kDriverOrderName)));
  EXPECT_THAT(Stored(), ElementsAre(1, 2));
}

// The hot keys are announced in the key bit, which is written only where it is missing.
TEST(HotKeys, AreAnnouncedWithoutRewritingAnAnnouncement) {
  constexpr char16_t kSupport[] = u"BootOptionSupport";
  constexpr uint32_t kKeyBit = 1;
  constexpr uint32_t kAppBit = 2;
  constexpr uint32_t kStored = EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS;
  fake::PowerOn();
  // Loads the hot keys with the given earlier value, or with no variable at all, and returns the
  // value afterwards with the number of writes to it.
  const auto announced = [&](std::optional<uint32_t> before) {
    EXPECT_EQ(DeleteVariable(kSupport, kGlobalVariableGuid), EFI_SUCCESS);
    if (before) {
      EXPECT_EQ(WriteVariable(kSupport, kGlobalVariableGuid, kStored, AsBytes(*before)),
                EFI_SUCCESS);
    }
    fake::VariableWrites().clear();
    BootHotKeysLoad();
    uint32_t attributes = 0;
    const std::optional<uint32_t> after =
        ReadVariableAs<uint32_t>(kSupport, kGlobalVariableGuid, &attributes);
    // UEFI refuses to rewrite an existing variable with other attributes, so the stored ones have
    // to be kept. Only a newly made variable gets the volatile ones.
    EXPECT_EQ(attributes, before ? kStored : kVolatileRuntime);
    return std::pair(after, std::ranges::count(fake::VariableWrites(), kSupport));
  };
  EXPECT_EQ(announced(std::nullopt), std::pair(std::optional(kKeyBit), 1l));
  // The other bit must survive: 2 becomes 3, not 1.
  EXPECT_EQ(announced(kAppBit), std::pair(std::optional(kAppBit | kKeyBit), 1l));
  EXPECT_EQ(announced(kAppBit | kKeyBit), std::pair(std::optional(kAppBit | kKeyBit), 0l));
}

TEST_F(BootOptions, MalformedOptionsAndLookAlikesAreLeftAlone) {
  const Bytes sound = SerializeLoadOption({LOAD_OPTION_ACTIVE, u"OS", PathOf(1), {}});
  Bytes node_too_long = sound;
  // The attributes take 4 bytes, the path length 2 and the text "OS" with its end 6, so the first
  // path node starts at byte 12. Byte 14 is the low byte of its length, which now claims at least
  // 240 bytes.
  node_too_long[14] = 0xF0;
  // The name needs exactly four hexadecimal digits, while upper and lower case are not told apart.
  // BOOT000a is therefore option 10, and BOOT0001 is a second option 1 that must not displace
  // Boot0001. The last three names are not options.
  for (const char16_t* name :
       {u"Boot0001", u"BOOT0001", u"BOOT000a", u"Boot123", u"Boot12345", u"Boot00G0"}) {
    StoreGlobal(name, sound);
  }
  // The same name under another vendor's GUID is a different variable and must not be taken for an
  // option.
  ASSERT_EQ(WriteVariable(u"Boot0001", kLegacyDevicesGuid, kNonVolatileRuntime, sound),
            EFI_SUCCESS);
  // The first cut takes the last byte of the device path. The next one, at nine bytes, ends inside
  // the description.
  StoreGlobal(u"Boot0002", ByteView(sound).first(sound.size() - 1));
  StoreGlobal(u"Boot0003", ByteView(sound).first(9));
  StoreGlobal(u"Boot0004", node_too_long);
  StartAndEnumerate();

  EXPECT_THAT(Stored(), testing::UnorderedElementsAre(1, 0xA));
  EXPECT_EQ(BootFindOption(1)->variable_name, u"Boot0001");
  // A damaged option is left out of the order, but its variable is neither deleted nor repaired.
  EXPECT_EQ(ReadVariable(u"Boot0004", kGlobalVariableGuid), node_too_long);

  ASSERT_EQ(BootEnumerateOptions(), EFI_SUCCESS);  // Looking again says nothing new.
  for (const std::string name : {"Boot0002", "Boot0003", "Boot0004"}) {
    EXPECT_EQ(LinesOf(fake::DebugLog(), "variable " + name + ": "), 1u) << name;
  }
  EXPECT_EQ(LinesOf(fake::DebugLog(), "variable Boot0001: "), 0u);
}

TEST_F(BootOptions, AnOrderOfHalfANumberOrOfMissingOptionsAndABrokenKeyAreSaidOnce) {
  AddOption(1);
  AddOption(2);
  const OptionOrder numbers = {2, 9, 1};
  Bytes order = ToBytes(AsBytes(numbers));
  // Seven bytes are three numbers and a half. The whole numbers are still used, and 9 is dropped
  // because no such option exists, which leaves 2, 1.
  order.push_back(0x05);
  StoreGlobal(kBootOrderName, order);
  // The top two bits of the first four bytes hold the number of keys. Three keys would take
  // another 12 bytes, but the variable ends after the option number.
  StoreGlobal(u"Key0001",
              Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 0});  // Three keys, none here.
  StartAndEnumerate();
  ASSERT_EQ(BootEnumerateOptions(), EFI_SUCCESS);

  EXPECT_THAT(Stored(), ElementsAre(2, 1));
  EXPECT_TRUE(EngineBootManager().BootHotKeyList.empty());
  EXPECT_EQ(LinesOf(fake::DebugLog(), "variable BootOrder: not a list of option numbers"), 1u);
  EXPECT_EQ(LinesOf(fake::DebugLog(), "variable Key0001: "), 1u);

  StoreOrder({1, 7});
  // BootOrder was already reported above, and while it is remembered here the new message would be
  // held back.
  EngineVarCache().reported_damaged.clear();  // As at the next start.
  ASSERT_EQ(BootEnumerateOptions(), EFI_SUCCESS);
  EXPECT_EQ(LinesOf(fake::DebugLog(), "variable BootOrder: names options that do not exist"), 1u);
  EXPECT_THAT(Stored(), ElementsAre(1, 2));
}

TEST_F(BootOptions, APartitionIsNamedWithTheSizeOfItsDiskButStoredWithout) {
  const Bytes disk = DevicePathAppendNode(fake::PciPath(4), NodeKind::kUsb, Bytes(2));
  const Bytes partition = DevicePathAppendNode(disk, NodeKind::kHardDrive, Bytes(38));
  // At 512 bytes a block, 7'864'320 blocks are the 3840 MB in the name. The size is set on the
  // disk and not on the partition, so it must come from the parent.
  fake::AddDisk(disk).media.LastBlock = 7'864'320 - 1;
  fake::AddDisk(partition).media.LogicalPartition = true;
  StoreOption(u"Boot0001",
              {LOAD_OPTION_ACTIVE, u"USB Disk  ", DevicePathAppendFile(partition, u"\\a"), {}});
  StartAndEnumerate();
  EXPECT_EQ(BootGetMenuEntryName(0, /*by_order=*/true), u"USB Disk (3840MB) ");

  // Disabling the option makes the save rewrite its variable. The name made for the menu, with the
  // size and without the extra blank, must not get into it.
  Edit(0, M);
  ASSERT_EQ(BootSaveBootOrder(), EFI_SUCCESS);
  EXPECT_EQ(ReadLoadOption(u"Boot0001")->description, u"USB Disk  ");
}

TEST_F(BootOptions, SuppressedHiddenOptionsStayLastAndNameless) {
  AddOption(1, LOAD_OPTION_ACTIVE | LOAD_OPTION_HIDDEN);
  AddOption(2);
  AddOption(3);
  StoreOrder({1, 2, 3});
  Start();  // The driver starts with none suppressed; a module asks for it afterwards.
  EngineBootManager().SuppressHiddenOptions = true;
  ASSERT_EQ(BootEnumerateOptions(), EFI_SUCCESS);
  // The cached order still dates from Start, so it is loaded again before it is edited.
  ASSERT_EQ(VarCacheLoad(), EFI_SUCCESS);
  EXPECT_THAT(Stored(), ElementsAre(2, 3, 1));
  EXPECT_FALSE(BootGetMenuEntryName(2, /*by_order=*/true));
  Edit(0, M);
  // The disabled position goes behind option 3 but stays before the hidden option, which keeps the
  // last place.
  EXPECT_THAT(Edited(), ElementsAre(3, M, 1));
}

// A value that is already in the list trades places with the one it replaces: 3 at position 0
// gives 3, 2, 1. A new value replaces the old one, so 4 at position 1 loses the 2. The marker
// closes the gap and goes to the end. A value set beyond the used positions goes to the first free
// one, so 1 at position 4 gives 2, 3, 1.
TEST(OrderEdit, OnePositionRearrangesTheList) {
  const struct {
    size_t position;
    uint16_t value;
    OptionOrder result;
  } cases[] = {
      {0, 1, {1, 2, 3, M, M}}, {0, 3, {3, 2, 1, M, M}}, {1, M, {1, 3, M, M, M}},
      {4, 1, {2, 3, 1, M, M}}, {4, 4, {1, 2, 3, 4, M}}, {1, 4, {1, 4, 3, M, M}},
  };
  for (const auto& [position, value, result] : cases) {
    OptionOrder order = {1, 2, 3, M, M};
    OrderSetEntry(order, position, value, M);
    EXPECT_EQ(order, result);
  }
}

TEST_F(BootOptions, SavingTurnsDisabledPositionsIntoInactiveOptions) {
  StartWithThreeOptions();
  // The first edit turns 1, 2, 3 into 2, 3, M and the second gives 3, 2, M.
  Edit(0, M);
  Edit(0, 3);
  // The marker has no number of its own, so the position is shown with the one option that is
  // missing from the order, and as disabled.
  EXPECT_EQ(BootGetMenuEntryName(2, /*by_order=*/true), u"OS 0001");
  EXPECT_TRUE(BootIsMenuEntryDisabled(2, /*by_order=*/true, /*by_order_membership=*/true));
  EXPECT_THAT(Stored(), ElementsAre(1, 2, 3));

  ASSERT_EQ(BootSaveBootOrder(), EFI_SUCCESS);
  EXPECT_THAT(Stored(), ElementsAre(3, 2, 1));
  EXPECT_THAT(Edited(), ElementsAre(3, 2, M));
  EXPECT_FALSE(ReadLoadOption(u"Boot0001")->IsActive());
  ASSERT_EQ(BootSaveBootOrder(), EFI_SUCCESS);
  // The second save finds nothing changed, so the event is installed only for the first one.
  EXPECT_EQ(fake::InstallCount(BootOrderChangedEventGuid), 1u);

  // Enabling option 1 again means writing its variable. The protection makes that fail, and the
  // failure must reach both the direct caller and the setup's own save.
  Edit(2, 1);
  fake::ProtectVariable(u"Boot0001", kGlobalVariableGuid);
  EXPECT_EQ(BootSaveBootOrder(), EFI_WRITE_PROTECTED);
  EXPECT_FALSE(SetupSaveChanges(/*confirmation=*/nullptr));
}

TEST_F(BootOptions, ADiscardUndoesDeletionsAndASaveCompletesThem) {
  StartWithThreeOptions();
  // The order is now 1, 2, M. Deleting the disabled option 3 and then option 1 leaves just 2,
  // without markers in their places.
  Edit(2, M);
  ASSERT_EQ(BootDeleteOption(3), EFI_SUCCESS);
  ASSERT_EQ(BootDeleteOption(1), EFI_SUCCESS);
  EXPECT_THAT(Edited(), ElementsAre(2));
  EXPECT_EQ(VarCacheGet<uint16_t>(EngineVarBootNowCount), 1);
  EXPECT_EQ(messages_.back(), u"SUCCESS: Boot Option Deleted Successfully");

  ASSERT_EQ(SetupDiscardChanges(), EFI_SUCCESS);
  // Saving right after the discard shows that no deletion is still pending.
  ASSERT_EQ(BootSaveBootOrder(), EFI_SUCCESS);
  EXPECT_THAT(Stored(), ElementsAre(1, 2, 3));
  EXPECT_EQ(BootGetMenuEntryName(0, /*by_order=*/false), u"OS 0001");
  EXPECT_EQ(VarCacheGet<uint16_t>(EngineVarBootManager), 3);

  // With every option deleted, the save must leave an empty order and remove the options' own
  // variables.
  for (const uint16_t number : {2, 1, 3}) ASSERT_EQ(BootDeleteOption(number), EFI_SUCCESS);
  ASSERT_EQ(BootSaveBootOrder(), EFI_SUCCESS);
  EXPECT_TRUE(Stored().empty());
  EXPECT_FALSE(ReadLoadOption(u"Boot0002"));
}

TEST_F(BootOptions, TheDefaultOrderDoesNotBringADeletedOptionBack) {
  StartWithThreeOptions();
  LoadSetup();
  Edit(0, 3);
  ASSERT_EQ(BootDeleteOption(2), EFI_SUCCESS);
  // The default order still contains option 2. It must be left out when the defaults replace the
  // edited order 3, 1.
  SetupLoadDefaults(EngineVarCache().VarCacheStdDefaults);
  EXPECT_THAT(Edited(), ElementsAre(1, 3));
}

TEST_F(BootOptions, AnOptionsNameIsAddedToAPackageOnce) {
  StartWithThreeOptions();
  const EFI_HII_HANDLE package = fake::AddStrings({{1, u"English"}});
  const StringId id = BootOptionNameStringId(package, 1);
  EXPECT_EQ(BootOptionNameStringId(package, 1), id);
  ASSERT_EQ(BootDeleteOption(1), EFI_SUCCESS);
  // Index 1 now means option 3, so it needs a new string. The old identifier keeps its text,
  // because a form may still show it.
  EXPECT_EQ(HiiText(package, BootOptionNameStringId(package, 1)), u"OS 0003");
  EXPECT_EQ(HiiText(package, id), u"OS 0002");
}

}  // namespace
