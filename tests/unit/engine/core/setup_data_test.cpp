#include "engine/core/setup_data/setup_data.h"

#include "board/forms/board.forms.h"
#include "engine/core/hii/formset_class.h"
#include "engine/core/screen/page_history.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/tables.h"
#include "platform/uefi/variables.h"
#include "tests/support/system.h"

namespace {

TEST(SetupDataParse, RefusesEveryKindOfDamage) {
  const Bytes sound = ToBytes(board_forms::SetupData());
  const std::optional<SetupData> data = SetupDataParse(sound);
  ASSERT_TRUE(data);
  const auto at = [&](ByteView record) -> size_t { return record.data() - sound.data(); };
  const auto table = [&](size_t field) { return *LoadAs<uint32_t>(sound, field); };
  const size_t page = at(data->pages[1].record);
  const size_t control = at(data->pages[1].controls[0]);

  const struct {
    const char* what;
    size_t offset;
    Bytes bytes;
  } kCases[] = {
      {"screen record outside", 40, Bytes(4, 0xFF)},
      {"page table in the header", 44, Bytes(4, 0)},
      {"control data outside", 48, Bytes(4, 0xFF)},
      {"no pages", table(44), Bytes(4, 0)},
      {"no variables", table(52), Bytes(4, 0)},
      {"too many variables", table(52), Bytes(4, 0xFF)},
      {"too many special entries", table(60), Bytes(4, 0x7F)},
      {"unterminated name", at(data->variables[0]) + 16, Bytes(80, 'A')},
      {"unknown formset", page + 8, {9}},
      {"wrong page id", page + 16, {2}},
      {"unknown parent", page + 18, {0, 0x70}},
      {"too many controls", page + 28, Bytes(4, 0xFF)},
      {"unknown variable", control + 8, {0, 0x70}},
      {"unknown link target", control + 24, {0, 0x70}},
      {"defaults past the end", control + 56, Bytes(2, 0xFF)},
  };
  for (const auto& [what, offset, bytes] : kCases) {
    Bytes damaged = sound;
    std::copy(bytes.begin(), bytes.end(), damaged.begin() + offset);
    EXPECT_FALSE(SetupDataParse(damaged)) << what;
  }
  for (const size_t size : {size_t{0}, size_t{67}, sound.size() - 1}) {
    EXPECT_FALSE(SetupDataParse(ByteView(sound).first(size))) << size;
  }
}

TEST(SetupDataPages, AreNotReadyBeforeTheDataIsBound) {
  PageRecord* page = nullptr;
  EXPECT_EQ(SetupDataGetPage(0, &page), EFI_NOT_READY);
  EXPECT_FALSE(PageIsModal(0));
  StartSystem();
  EXPECT_EQ(SetupDataGetPage(EngineForms().PageTable.size() - 1, &page), EFI_SUCCESS);
  EXPECT_EQ(SetupDataGetPage(EngineForms().PageTable.size(), &page), EFI_INVALID_PARAMETER);
}

TEST_F(SystemInSetup, StartUpCompletesAShortOrMissingPasswordVariable) {
  using Passwords = ZankuvSetupVariable;
  for (const size_t size : {81, 40, 0}) {
    Bytes expected(size, 0x5A);
    ASSERT_EQ(WriteVariable(Passwords::kName, Passwords::kGuid, Passwords::kAttributes, expected),
              EFI_SUCCESS);
    ASSERT_EQ(SetupStartUp(), EFI_SUCCESS);
    const Bytes stored = ReadVariable(Passwords::kName, Passwords::kGuid).value_or(Bytes());
    ASSERT_EQ(stored.size(), sizeof(Passwords));
    expected.resize(kPasswordFieldsSize);
    EXPECT_EQ(ToBytes(ByteView(stored).first(kPasswordFieldsSize)), expected) << size;
  }
}

TEST_F(SystemInSetup, AHandleLeadsToItsFormSetsClass) {
  uint16_t formset_class = 0;
  uint16_t subclass = 9;
  EXPECT_EQ(FormSetLookupByHandle(EngineForms().PageTable[1].handle, &formset_class, &subclass),
            EFI_SUCCESS);
  EXPECT_EQ(std::pair(formset_class, subclass), (std::pair<uint16_t, uint16_t>(1, 0)));
  EXPECT_EQ(FormSetLookupByHandle(nullptr, &formset_class, &subclass), EFI_INVALID_PARAMETER);
}

TEST_F(SystemInSetup, ComingBackToAPageCutsTheHistory) {
  for (uint32_t page = 1; page < 4; ++page) ASSERT_EQ(PageHistoryPush(page, page + 1), EFI_SUCCESS);
  uint32_t previous = 0;
  EXPECT_EQ(PageHistoryFind(4, &previous), EFI_SUCCESS);
  EXPECT_EQ(previous, 3u);

  EXPECT_EQ(PageHistoryPush(4, 2), EFI_SUCCESS);
  EXPECT_EQ(PageHistoryFind(3, &previous), EFI_NOT_FOUND);
  EXPECT_EQ(PageHistoryFind(2, &previous), EFI_SUCCESS);
  EXPECT_EQ(previous, 1u);

  EXPECT_EQ(PageHistoryPush(2, 1), EFI_SUCCESS);
  EXPECT_EQ(PageHistoryFind(1, &previous), EFI_NOT_FOUND);
  EXPECT_EQ(PageHistoryPush(1, EngineForms().PageTable.size()), EFI_ABORTED);
}

}  // namespace
