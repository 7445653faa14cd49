/*
 * Checks which edits a save writes out, and what it reports when one is refused or lost. Each test
 * sets questions of the board's and the card's forms, saves everything or one page tree, then
 * compares the variables, the strings routed to the card's driver and the cache. SetUp loads the
 * forms first, because the questions are looked up in what Load has brought in.
 */
#include "engine/forms/storage/save.h"

#include "engine/core/boot/order_save.h"
#include "engine/forms/loader/package_queue.h"
#include "tests/unit/engine/forms/forms_fixture.h"

namespace {

using card_forms::CardStore;
using machine_forms::SettingsStore;
using testing::Contains;
using testing::IsEmpty;
namespace Board = machine_forms::Question;
namespace Card = card_forms::Question;

class SaveTest : public FormsTest {
 protected:
  void SetUp() override { Load(); }

  PageId BoardPage(uint16_t form) { return board_.Page(form).page_id; }
};

TEST_F(SaveTest, WritesEveryKindOfStore) {
  ControlSetNumber(board_.Question(Board::kSpeed), 3200);
  ControlSetNumber(card_.Question(Card::kPort), 443);
  ControlSetNumber(card_.Question(Card::kLane), 0xAB0C);
  SetText(card_.Question(Card::kOwner), u"You");
  EngineVarCache().ResetRequiredFlag = true;
  ASSERT_EQ(SaveAllSetupVariables(), EFI_SUCCESS);

  // The unary plus hands the macro a promoted copy, where it would otherwise bind a reference to
  // the field itself.
  EXPECT_EQ(+StoredSettings().speed, 3200);
  EXPECT_EQ(+card_.Stored<CardStore>().port, 443);
  // This question goes to the driver as text: 0xAB0C becomes the digits AB0C in a routed string.
  EXPECT_THAT(card_.routed, Contains(u"PATH=AB0C&"));
  EXPECT_EQ(TextOf(card_.Question(Card::kOwner)), u"You");
  using Pending = machine_forms::ResetPendingStore;
  EXPECT_EQ(ReadVariableAs<uint16_t>(Pending::kName, Pending::kGuid), 1);
  EXPECT_EQ(fake::InstallCount(SaveBeginEventGuid), 1u);
  EXPECT_EQ(fake::InstallCount(SaveEndEventGuid), 1u);
}

TEST_F(SaveTest, ANoSubmitCheckStopsEverything) {
  ControlSetNumber(board_.Question(Board::kSpeed), 6000);
  // Emptied just before the save, so that the log can hold only what the save itself writes.
  fake::VariableWrites().clear();
  EXPECT_EQ(SaveAllSetupVariables(), EFI_ABORTED);
  EXPECT_THAT(fake::VariableWrites(), IsEmpty());
  EXPECT_THAT(card_.routed, IsEmpty());
}

TEST_F(SaveTest, FailsExactlyWhenAChangeIsLost) {
  fake::ProtectVariable(SettingsStore::kName, SettingsStore::kGuid);
  // The protection does no harm yet: with no edit in the store, there is no change to lose.
  EXPECT_EQ(SaveAllSetupVariables(), EFI_SUCCESS);

  ControlSetNumber(board_.Question(Board::kSpeed), 3200);
  ControlSetNumber(card_.Question(Card::kPort), 443);
  EXPECT_EQ(SaveAllSetupVariables(), EFI_WRITE_PROTECTED);
  // The refused settings do not stop the save: the card's port is stored although the call returns
  // an error.
  EXPECT_EQ(+card_.Stored<CardStore>().port, 443);

  // Back at its stored value, the speed counts as unchanged, which leaves the card's route as the
  // one failure.
  ControlSetNumber(board_.Question(Board::kSpeed), StoredSettings().speed);
  ControlSetNumber(card_.Question(Card::kPort), 80);
  card_.route_status = EFI_DEVICE_ERROR;
  EXPECT_EQ(SaveAllSetupVariables(), EFI_DEVICE_ERROR);

  card_.Withdraw();
  PackageNotifyQueueApply();
  // The card's unsaved port 80 no longer counts once its package is withdrawn, even though
  // route_status still holds the error.
  EXPECT_EQ(SaveAllSetupVariables(), EFI_SUCCESS);
}

TEST_F(SaveTest, AStoreThatItsDriverDisownsFailsOnlyOnceEdited) {
  card_.stores.clear();
  Load();
  EXPECT_EQ(SaveAllSetupVariables(), EFI_SUCCESS);
  ControlSetNumber(card_.Question(Card::kPort), 443);
  EXPECT_EQ(SaveAllSetupVariables(), EFI_NOT_FOUND);
}

TEST_F(SaveTest, APageTreeIsSavedAndReloadedOnItsOwn) {
  constexpr uint16_t kStoredOrder[] = {1, 2};
  ASSERT_EQ(
      WriteVariable(u"BootOrder", kGlobalVariableGuid, kNonVolatileRuntime, AsBytes(kStoredOrder)),
      EFI_SUCCESS);
  // The cached order begins with 0xFFFF and the stored one with 1, so a save or reload that
  // strayed into BootOrder would show.
  EngineVarCache().VarCacheCurrent[EngineVarBootOrder] = {0xFF, 0xFF, 2, 0};
  ControlSetNumber(board_.Question(Board::kMode), 1);
  ControlSetNumber(board_.Question(Board::kLevel), 2);
  ControlSetNumber(board_.Question(Board::kSpeed), 3200);

  ASSERT_EQ(PageTreeSaveValues(BoardPage(machine_forms::Form::kDetails)), EFI_SUCCESS);
  EXPECT_EQ(StoredSettings().mode, 1);
  EXPECT_EQ(StoredSettings().level, 2);
  // The speed lies outside the saved tree: 100 stays stored while the edit to 3200 waits in its
  // control.
  EXPECT_EQ(+StoredSettings().speed, 100);
  EXPECT_EQ(ReadVariableAs<uint16_t>(u"BootOrder", kGlobalVariableGuid), 1);

  ControlSetNumber(board_.Question(Board::kLevel), 3);
  ASSERT_EQ(PageTreeReloadValues(BoardPage(machine_forms::Form::kMain)), EFI_SUCCESS);
  EXPECT_EQ(ControlGetNumber(board_.Question(Board::kLevel)), 2u);
  EXPECT_EQ(ControlGetNumber(board_.Question(Board::kSpeed)), 3200u);
  EXPECT_EQ(EngineVarCache().VarCacheCurrent[EngineVarBootOrder][0], 0xFF);
}

TEST_F(SaveTest, APageTreeStaysInsideAShortVariable) {
  const Bytes old_layout = {0, 0, 0};
  ASSERT_EQ(WriteVariable(SettingsStore::kName, SettingsStore::kGuid, SettingsStore::kAttributes,
                          old_layout),
            EFI_SUCCESS);
  ControlSetNumber(board_.Question(Board::kMode), 1);
  // Neither byte of 0x0101 is zero, so even half of it written into the three-byte variable would
  // show.
  ControlSetNumber(board_.Question(Board::kSpeed), 0x0101);
  ASSERT_EQ(PageTreeSaveValues(BoardPage(machine_forms::Form::kMenu)), EFI_SUCCESS);
  EXPECT_EQ(ReadVariable(SettingsStore::kName, SettingsStore::kGuid), (Bytes{1, 0, 0}));
}

}  // namespace
