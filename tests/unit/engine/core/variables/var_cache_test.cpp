/*
 * Checks the cache of engine variables against the storage that backs it. A test puts bytes into
 * storage with Store, loads the cache, edits it through VarCacheSet or its quiet variant, and
 * compares the result with what VarReadByIndex finds in storage. Edits of the settings stay in the
 * cache, while the language is stored at once. The later tests cover the marker for disabled boot
 * entries and the snapshot, which is taken from the cache, kept as a variable of its own and
 * merged back on restore.
 */
#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_options.h"
#include "tests/fake/runtime.h"
#include "tests/unit/engine/core/variables/cache_fixture.h"

namespace {

// Setup builds its defaults and then its cache from one read of storage: the cache that was there
// before is dropped, not read once more. A write in between has storage read again.
TEST_F(CacheTest, DefaultsAndTheCacheThatFollowsThemShareOneRead) {
  ASSERT_FALSE(EngineVarCache().VarCacheCurrent.empty());
  const std::u16string name = EngineForms().VariableTable[kSettings].name;
  // Counts the reads of this one name, and the checks use differences, so reads of other variables
  // and earlier reads do not matter.
  const auto reads = [&] {
    return std::count(fake::VariableReads().begin(), fake::VariableReads().end(), name);
  };
  ptrdiff_t before = reads();
  ASSERT_EQ(VarLoadBootDefaults(), EFI_SUCCESS);
  ASSERT_EQ(VarCacheLoad(&EngineVarCache().VarCacheStdDefaults), EFI_SUCCESS);
  EXPECT_EQ(reads() - before, 1);

  ASSERT_EQ(VarLoadBootDefaults(), EFI_SUCCESS);
  const Bytes written = {1, 2, 3, 4, 'Q', 0, 'W', 0};
  Store(kSettings, written);
  // Taken after the write and after the defaults were loaded, so the single read counted next
  // belongs to VarCacheLoad itself.
  before = reads();
  ASSERT_EQ(VarCacheLoad(&EngineVarCache().VarCacheStdDefaults), EFI_SUCCESS);
  EXPECT_EQ(reads() - before, 1);
  EXPECT_EQ(EngineVarCache().VarCacheCurrent[kSettings], written);
}

TEST_F(CacheTest, ReadsBeyondAValueAreZeroAndWritesBeyondItGrowIt) {
  // The value is eight bytes long, so four bytes from offset 6 are 'W' and 0 from the value, then
  // two zeros from beyond it.
  EXPECT_EQ(VarCacheGet<uint32_t>(kSettings, 6), uint32_t{'W'});
  // Starts with all bits set, so a zero afterwards shows that the call wrote the buffer.
  uint32_t value = ~0u;
  EXPECT_EQ(VarCacheGetValue(kSettings, 8, sizeof value, &value), EFI_SUCCESS);
  EXPECT_EQ(value, 0u);

  // The value grows from 8 to 12 bytes: the gap at 8 and 9 is filled with zeros, and 0x0201 lands
  // low byte first as 1, 2. Storage still holds the 8 bytes.
  EXPECT_EQ(VarCacheSet<uint16_t>(kSettings, 10, 0x0201), EFI_SUCCESS);
  EXPECT_EQ(VarCacheGetCopy(kSettings), (Bytes{9, 9, 3, 4, 'P', 0, 'W', 0, 0, 0, 1, 2}));
  EXPECT_EQ(VarReadByIndex(kSettings).size(), 8u);
}

TEST_F(CacheTest, WhatDoesNotExistIsRefusedAndReadsAsZero) {
  uint8_t value = 1;
  EXPECT_EQ(VarCacheGetValue(EngineVarSnapshot, 0, 1, &value), EFI_INVALID_PARAMETER);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(VarCacheSet(EngineForms().VariableTable.size(), 0, value), EFI_INVALID_PARAMETER);
  // SIZE_MAX plus one byte wraps round to 0, so a bounds check on the sum alone would accept this
  // offset.
  EXPECT_EQ(VarCacheSet(kSettings, SIZE_MAX, value), EFI_INVALID_PARAMETER);
  EXPECT_FALSE(EngineVarCache().SettingsModifiedFlag);

  EngineForms().VariableTable.clear();
  EXPECT_EQ(VarCacheLoad(), EFI_NOT_READY);
}

TEST_F(CacheTest, OnlyALoudChangeOfASettingCountsAsModified) {
  const uint8_t value = 1;
  // Neither a loud edit of this variable nor a quiet edit of the settings raises the flag; it
  // takes both, a loud edit and a setting.
  VarCacheSet(EngineVarDeleteBootOption, 0, value);
  VarCacheSetValueQuiet(kSettings, 0, 1, &value);
  EXPECT_FALSE(EngineVarCache().SettingsModifiedFlag);
  VarCacheSet(kSettings, 0, value);
  EXPECT_TRUE(EngineVarCache().SettingsModifiedFlag);
}

TEST_F(CacheTest, TheLanguageIsEditedByIndexAndStoredAtOnceAsItsCode) {
  const Bytes chinese = {'c', 'h', 's', 0};
  EXPECT_EQ(VarCacheSet<uint8_t>(EngineVarLanguage, 0, 1), EFI_SUCCESS);
  EXPECT_EQ(VarReadByIndex(EngineVarLanguage), chinese);
  // The cached bytes are the code, but a read through VarCacheGet translates them back to the
  // index 1.
  EXPECT_EQ(VarCacheGet<uint64_t>(EngineVarLanguage), 1u);

  EXPECT_EQ(VarCacheSet<uint16_t>(EngineVarLanguage, 0, 2), EFI_INVALID_PARAMETER);
  EXPECT_EQ(VarCacheGetCopy(EngineVarLanguage), chinese);
}

TEST_F(CacheTest, AFailedWriteIsReportedAndKeepsTheEdit) {
  VarCacheSet<uint8_t>(kSettings, 0, 1);
  // The fault stays in force to the end of the test, so the last success cannot have come from a
  // write.
  fake::FailAlways(fake::Call::kSetVariable, EFI_DEVICE_ERROR);
  EXPECT_EQ(VarWriteByIndex(kSettings, EngineVarCache().VarCacheCurrent[kSettings]),
            EFI_DEVICE_ERROR);
  EXPECT_EQ(VarCacheGet<uint8_t>(kSettings), 1);
  EXPECT_EQ(VarWriteByIndex(EngineVarDeleteBootOption, Bytes{1}), EFI_SUCCESS);  // Never written.
}

TEST_F(CacheTest, DisabledPositionsOfTheOrdersHoldTheMarker) {
  EngineBootManager().BootDisabledMarker = 0xEE;
  for (const auto& [number, attributes] :
       {std::pair(1, LOAD_OPTION_ACTIVE), {2, 0}, {3, LOAD_OPTION_HIDDEN}}) {
    EngineBootManager().BootOptionList.emplace_back().number = number;
    EngineBootManager().BootOptionList.back().attributes = attributes;
  }
  Store(EngineVarBootOrder, {1, 0, 2, 0, 3, 0, 4, 0});
  // The second group claims more than the variable holds.
  Store(EngineVarLegacyDevOrder, {2, 0, 0, 0, 6, 0, 1, 0, 2, 0xFF, 3, 0, 0, 0, 9, 0, 4, 0xFF});
  // Of the four numbers only 2 is inactive: 3 is hidden and 4 has no entry in the list, and both
  // stay. In the other order the first group's length of 6 covers itself and two entries, of which
  // the one with the high byte 0xFF becomes the marker. The second group, with its length of 9, is
  // left as it is.
  ASSERT_EQ(VarCacheLoad(), EFI_SUCCESS);
  EXPECT_EQ(EngineVarCache().VarCacheCurrent[EngineVarBootOrder],
            (Bytes{1, 0, 0xEE, 0, 3, 0, 4, 0}));
  EXPECT_EQ(EngineVarCache().VarCacheCurrent[EngineVarLegacyDevOrder],
            (Bytes{2, 0, 0, 0, 6, 0, 1, 0, 0xEE, 0, 3, 0, 0, 0, 9, 0, 4, 0xFF}));

  EXPECT_EQ(VarCacheSet<uint16_t>(EngineVarBootOrder, 0, 3), EFI_SUCCESS);
  EXPECT_EQ(EngineVarCache().VarCacheCurrent[EngineVarBootOrder][0], 3);
}

TEST_F(CacheTest, TheSnapshotHoldsNoPasswordAndRestoresNone) {
  ASSERT_EQ(VarCacheTakeSnapshot(), EFI_SUCCESS);
  const Bytes snapshot = VarReadByIndex(EngineVarSnapshot);
  for (const Bytes& secret : {Bytes(2, 'S'), Bytes{'P', 0, 'W', 0}}) {
    EXPECT_EQ(std::search(snapshot.begin(), snapshot.end(), secret.begin(), secret.end()),
              snapshot.end());
  }

  // The edits come after the snapshot. Restoring brings back the 9, 9 at the front, but the
  // password bytes from offset 4 keep their current 'N'.
  EngineVarCache().VarCacheCurrent[kSettings] = {1, 1, 1, 1, 'N', 0, 0, 0};
  EngineVarCache().VarCacheCurrent[EngineVarPassword] = Passwords('N', 1);
  VarCacheRestoreSnapshot();
  EXPECT_EQ(EngineVarCache().VarCacheCurrent[kSettings], (Bytes{9, 9, 3, 4, 'N', 0, 0, 0}));
  EXPECT_EQ(EngineVarCache().VarCacheCurrent[EngineVarPassword], Passwords('N', 0));
  EXPECT_TRUE(EngineVarCache().ResetRequiredFlag);
}

TEST_F(CacheTest, ASnapshotFindsARenumberedVariableAndSurvivesBeingCutShort) {
  ASSERT_EQ(VarCacheTakeSnapshot(), EFI_SUCCESS);
  Bytes& snapshot = EngineVarCache().VarCacheCurrent[EngineVarSnapshot];
  // With a number that no longer fits, the record has to be matched by something else, and the cut
  // removes the records at the end. The settings are still restored to 9.
  snapshot[4] = 200;  // The first record's number.
  snapshot.resize(150);
  VarCacheSet<uint8_t>(kSettings, 0, 1);
  VarCacheRestoreSnapshot();
  EXPECT_EQ(VarCacheGet<uint8_t>(kSettings), 9);
}

}  // namespace
