#include "board/nvram/nvar_writer.h"
#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_options.h"
#include "engine/core/variables/setup_actions.h"
#include "platform/uefi/protocols/legacy_bios.h"
#include "platform/vendor/legacy_dev_order.h"
#include "platform/vendor/post_variables.h"
#include "tests/fake/inspect.h"
#include "tests/unit/engine/core/variables/cache_fixture.h"

namespace {

void StoreStandardImage(const std::vector<std::pair<VarIndex, Bytes>>& values) {
  board::NvarWriter image;
  for (const auto& [index, value] : values) {
    ASSERT_TRUE(image.Add(EngineForms().VariableTable[index].name,
                          EngineForms().VariableTable[index].guid, value));
  }
  ASSERT_EQ(WriteVariable(kStdDefaultsName, kDefaultImagesGuid, kNonVolatileBoot, image.Image()),
            EFI_SUCCESS);
}

TEST_F(CacheTest, DefaultsAreStorageThenQuestionsThenTheImage) {
  EXPECT_EQ(EngineVarCache().VarCacheStdDefaults[kSettings], (Bytes{5, 2, 3, 4, 'P', 0, 'W', 0}));
  StoreStandardImage({{kSettings, {6}}, {EngineVarPassword, Passwords(0, 1)}});
  ASSERT_EQ(VarLoadBootDefaults(), EFI_SUCCESS);
  EXPECT_EQ(EngineVarCache().VarCacheStdDefaults[kSettings], (Bytes{6, 2, 3, 4, 'P', 0, 'W', 0}));
  EXPECT_EQ(EngineVarCache().VarCacheMfgDefaults[kSettings][0], 1);
  EXPECT_EQ(EngineVarCache().VarCacheStdDefaults[EngineVarPassword], Passwords('S', 1));

  StoreStandardImage({{EngineVarPassword, Bytes(10)}});
  ASSERT_EQ(VarLoadBootDefaults(), EFI_SUCCESS);
  EXPECT_EQ(EngineVarCache().VarCacheStdDefaults[EngineVarPassword], Passwords('S', 2));
}

TEST_F(CacheTest, AStoredValueOfAnotherSizeThanDeclaredGivesWayToItsDefaultOnce) {
  const Bytes standard = {5, 6, 7, 8, 'D', 0, 'F', 0};
  StoreStandardImage({{kSettings, standard}, {EngineVarPassword, Passwords(0, 1)}});
  for (const Bytes& damaged : {Bytes{7}, Bytes(4000, 'S')}) {
    Store(kSettings, damaged);
    Store(EngineVarPassword, Bytes(kPasswordFieldsSize / 2, 'P'));  // Left to the start-up.
    EngineVarCache().reported_damaged.clear();                      // As at the next start.
    EnterSetup();
    EnterSetup();

    EXPECT_EQ(EngineVarCache().VarCacheCurrent[kSettings], standard);
    EXPECT_EQ(VarReadByIndex(kSettings), standard);
    EXPECT_NE(EngineVarCache().VarCacheCurrent[EngineVarPassword], Passwords(0, 1));
  }
  // Once at each of the two starts, however often the cache was built.
  const std::string log = fake::DebugLog();
  const std::string line =
      "variable Settings: of the wrong size, so the standard defaults stand in";
  size_t count = 0;
  for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
  EXPECT_EQ(count, 2u) << log;
  EXPECT_EQ(log.find("variable ZANKUVSetup"), std::string::npos);
}

TEST_F(CacheTest, LoadingDefaultsSparesPasswordsLanguageAndWhatADriverChose) {
  const Bytes default_order = {2, 0, 1, 0};
  for (const uint16_t number : {1, 2})
    EngineBootManager().BootOptionList.emplace_back().number = number;
  ASSERT_EQ(
      WriteVariable(kDefaultBootOrderName, kDefaultBootOrderGuid, kVolatileBoot, default_order),
      EFI_SUCCESS);
  EnterSetup();
  EngineVarCache().VarCacheCurrent[kSettings] = {1, 1, 1, 1, 'N', 0, 0, 0};
  EngineVarCache().VarCacheCurrent[EngineVarPassword] = Passwords('N', 0);
  VarCacheSet<uint16_t>(EngineVarLanguage, 0, 1);
  VarCacheSet<uint16_t>(EngineVarDeleteBootOption, 0, 8);

  HookLoadOptimalDefaults(EngineVarCache().VarCacheStdDefaults);
  EXPECT_EQ(EngineVarCache().VarCacheCurrent[kSettings],
            (Bytes{5, kDriversDefault, 1, 1, 'N', 0, 0, 0}));
  EXPECT_EQ(EngineVarCache().VarCacheCurrent[EngineVarPassword], Passwords('N', 2));
  EXPECT_EQ(EngineVarCache().VarCacheCurrent[EngineVarBootOrder], default_order);
  EXPECT_EQ(VarCacheGet<uint16_t>(EngineVarLanguage), 1);
  EXPECT_EQ(VarCacheGet<uint16_t>(EngineVarDeleteBootOption), 8);
  EXPECT_EQ(fake::InstallCount(kDefaultsLoadedEventGuid), 1u);
}

TEST_F(CacheTest, DiscardRestoresStorageAndTheLanguageAndKeepsOnlyTheDefaultsReset) {
  VarCacheSet<uint8_t>(kSettings, 0, 1);
  VarCacheSet<uint16_t>(EngineVarLanguage, 0, 1);
  EngineVarCache().ResetRequiredFlag = true;
  EXPECT_EQ(SetupDiscardChanges(), EFI_SUCCESS);
  EXPECT_EQ(VarCacheGet<uint8_t>(kSettings), 9);
  EXPECT_EQ(VarReadByIndex(EngineVarLanguage), (Bytes{'e', 'n', '-', 'U', 'S', 0}));
  EXPECT_FALSE(EngineVarCache().ResetRequiredFlag);
  EXPECT_EQ(fake::InstallCount(kChangesDiscardedEventGuid), 1u);

  SetupLoadDefaults(EngineVarCache().VarCacheStdDefaults);
  SetupDiscardChanges();
  EXPECT_TRUE(EngineVarCache().ResetRequiredFlag);
}

TEST_F(CacheTest, DefaultLegacyGroupsTakeTheCurrentOrderOfGroups) {
  const auto image = [](const std::vector<LegacyDevOrderGroup>& groups) {
    ByteWriter out;
    for (const LegacyDevOrderGroup& group : groups) group.AppendTo(out);
    return out.Take();
  };
  const Bytes current = image({{2, {2}}, {2, {1, 0}}});
  const Bytes defaults = image({{2, {0, 1}}, {2, {2}}});
  Store(EngineVarLegacyDevOrder, current);

  static BBS_TABLE devices[3] = {};
  devices[2].DeviceHandle = fake::AddUsbStick().handle;
  EFI_LEGACY_BIOS_PROTOCOL legacy = {};
  legacy.GetBbsInfo = [](auto*, uint16_t* hdds, HDD_INFO**, uint16_t* count, BBS_TABLE** table) {
    *hdds = 0;
    *count = std::size(devices);
    *table = devices;
    return EFI_SUCCESS;
  };
  EXPECT_EQ(LegacyDevOrderMergeDefault(defaults), Bytes());
  ASSERT_EQ(InstallProtocol(&legacy), EFI_SUCCESS);
  EXPECT_EQ(LegacyDevOrderMergeDefault(defaults), image({{2, {2}}, {2, {0, 1}}}));
  EXPECT_EQ(LegacyDevOrderMergeDefault(image({{2, {0, 1}}, {3, {2}}})), current);
  EXPECT_EQ(LegacyDevOrderMergeDefault(Bytes(current.size())), Bytes());
}

}  // namespace
