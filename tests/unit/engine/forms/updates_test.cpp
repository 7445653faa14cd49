/*
 * Checks how a driver's form set reaches the engine's tables when it is published, updated,
 * withdrawn or published again. A change made through the test driver only waits in a queue;
 * PackageNotifyQueueApply carries it into the page, control and variable tables. So most tests
 * make a change, apply the queue, then compare records, cached values and the page on screen with
 * what they were before. The last test goes in through SendForm instead.
 */
#include "engine/core/post/post_screen.h"
#include "engine/core/post/post_state.h"
#include "engine/forms/browser/form_browser.h"
#include "engine/forms/loader/formset_updates.h"
#include "engine/forms/loader/package_queue.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/questions/conditions.h"
#include "tests/unit/engine/forms/card_updated.forms.h"
#include "tests/unit/engine/forms/forms_fixture.h"

namespace {

using namespace card_forms;
using testing::ElementsAre;
namespace updated = card_updated_forms;

class UpdatesTest : public FormsTest {
 protected:
  void SetUp() override {
    Load();
    EngineForms().DynamicPageParentId = board_.Page(machine_forms::Form::kSecurity).page_id;
  }
};

// Both drivers act twice before the queue is applied once: one publishes and updates, the other
// publishes and withdraws. Only the first may leave pages behind, and only those of its second
// version.
TEST_F(UpdatesTest, ALateFormSetArrivesInItsLastVersion) {
  TestDriver late(PackageList(), 3);
  late.Stored<CardStore>().port = 21;
  late.Stored<updated::ExtraStore>().value = 3;
  late.Update(updated::PackageList());
  TestDriver fleeting(PackageList(), 4);
  fleeting.Withdraw();
  // The old size is the index of the first page added: with 10 entries, the two new pages would be
  // 10 and 11. A page from the withdrawn driver would make a third.
  const size_t pages = EngineForms().PageTable.size();

  PackageNotifyQueueApply();
  EXPECT_FALSE(PackageQueuePending());
  // Read ahead of any question, so that the driver finds its store in the cache.
  EXPECT_EQ(VarCacheGetCopy(late.Question(updated::Question::kPort).variable),
            late.stores[CardStore::kName]);
  EXPECT_EQ(VarCacheGet<uint16_t>(EngineVarDynamicPageCount), 2);
  EXPECT_THAT(FrontEnd.built_pages, ElementsAre(pages, pages + 1));
  EXPECT_EQ(late.Page(Form::kTop).parent_page_id, EngineForms().DynamicPageParentId);
  EXPECT_EQ(ControlGetNumber(late.Question(updated::Question::kPort)), 21u);

  const ControlRecord& value = late.Question(updated::Question::kValue);
  EXPECT_EQ(ControlGetNumber(value), 3u);
  // The default is a two-byte 7, low byte first, kept apart from the 3 that the driver's store
  // holds now.
  EXPECT_THAT(EngineVarCache().VarCacheStdDefaults[value.variable], ElementsAre(7, 0));
}

TEST_F(UpdatesTest, AReplacedFormSetKeepsItsPagesAndEdits) {
  // These pointers are held across the update on purpose: comparing addresses shows that a
  // surviving page keeps its record, and the dropped page can still be looked at.
  const PageRecord* top = &card_.Page(Form::kTop);
  const PageRecord* values = &card_.Page(Form::kValues);
  const size_t events = fake::OpenEventCount();
  FrontEnd.page_on_screen = top->page_id;
  ControlSetNumber(card_.Question(Question::kPort), 443);
  SetText(card_.Question(Question::kOwner), u"You");

  card_.Update(updated::PackageList());
  PackageNotifyQueueApply();
  EXPECT_EQ(&card_.Page(Form::kTop), top);
  EXPECT_EQ(FrontEnd.page_on_screen, top->page_id);
  EXPECT_EQ(card_.Page(updated::Form::kMore).parent_page_id, top->page_id);
  EXPECT_FALSE(values->IsLive() || values->withdrawn);
  EXPECT_EQ(ControlGetNumber(card_.Question(updated::Question::kPort)), 443u);
  EXPECT_EQ(TextOf(card_.Question(updated::Question::kOwner)), u"You");
  // Two pages are live here, but the one whose parent is the top page is not counted.
  EXPECT_EQ(EngineForms().DynamicPageCount, 1u);
  EXPECT_EQ(fake::OpenEventCount(), events - 1) << "the refresh event stayed";

  // Going back to the first version drops the page on screen, so the user must land on the parent
  // of the dynamic pages.
  FrontEnd.page_on_screen = card_.Page(updated::Form::kMore).page_id;
  card_.Update(PackageList());
  PackageNotifyQueueApply();
  EXPECT_EQ(FrontEnd.page_on_screen, EngineForms().DynamicPageParentId);
}

TEST_F(UpdatesTest, RepeatedUpdatesDoNotGrowTheTables) {
  const auto sizes = [] {
    return std::tuple(EngineForms().PageTable.size(), EngineForms().ControlTable.size(),
                      EngineForms().VariableTable.size(), fake::OpenEventCount());
  };
  const auto before = sizes();
  const ControlRecord* title = &card_.Question(Question::kTitle);
  for (int i = 0; i < 3; ++i) {
    card_.Update(PackageList());
    PackageNotifyQueueApply();
  }
  // Equal sizes after three rounds mean that slots are used again; one lost slot a round would
  // show as a difference of three.
  EXPECT_EQ(sizes(), before);
  EXPECT_EQ(&card_.Question(Question::kTitle), title);
}

TEST_F(UpdatesTest, AWithdrawnFormSetCanComeBackUnderAnotherHandle) {
  const PageRecord& top = card_.Page(Form::kTop);
  const ControlRecord& level = card_.Question(Question::kLevel);
  // Copied by value, because the record behind the reference may change before the number is
  // compared.
  const uint32_t variable = level.variable;
  card_.Withdraw();
  PackageNotifyQueueApply();
  EXPECT_TRUE(top.withdrawn);
  EXPECT_EQ(EngineForms().DynamicPageCount, 0u);
  EXPECT_EQ(ControlEvalCondition(level), ControlCondResult::kNone) << "it is still readable";

  // Withdrawal has two stages. Until this call the page is marked withdrawn and its controls can
  // still be evaluated; afterwards the mark is cleared and the page has no controls to find.
  EXPECT_EQ(FormSetUpdateFinish(), EFI_SUCCESS);
  ControlRecord* control = nullptr;
  EXPECT_FALSE(top.withdrawn);
  EXPECT_EQ(PageGetControl(top.page_id, 0, &control), EFI_NOT_FOUND);

  card_.Stored<CardStore>().level = 3;
  card_.Publish(PackageList());
  PackageNotifyQueueApply();
  // The old page record is taken over by the new handle, and the question gets its old variable
  // number back.
  EXPECT_EQ(top.handle, card_.handle);
  EXPECT_EQ(card_.Question(Question::kLevel).variable, variable);
  EXPECT_EQ(EngineVarCache().VarCacheCurrent[variable], card_.stores[CardStore::kName]);
  EXPECT_EQ(EngineForms().DynamicPageCount, 1u);
}

TEST_F(UpdatesTest, TheUserIsNotLeftOnAWithdrawnPage) {
  FrontEnd.page_on_screen = card_.Page(Form::kValues).page_id;
  card_.Withdraw();
  PackageNotifyQueueApply();
  EXPECT_EQ(FrontEnd.page_on_screen, EngineForms().DynamicPageParentId);
}

TEST_F(UpdatesTest, NothingChangesUnderARunningCallback) {
  card_.on_callback = [&](const FormCall&) {
    card_.Update(updated::PackageList());
    PackageNotifyQueueApply();  // As a dialog of the driver's would.
    return EFI_SUCCESS;
  };
  CallbackControlsNotifyAll(EngineAction::kFormOpen);
  EXPECT_TRUE(card_.Page(Form::kValues).IsLive());
  // The update is queued only inside the callback, so this also shows that the callback ran.
  EXPECT_TRUE(PackageQueuePending());
}

EFI_STATUS SendForm(std::vector<EFI_HII_HANDLE> handles, const EFI_GUID* formset = nullptr) {
  return FormBrowser2Protocol.SendForm(&FormBrowser2Protocol, handles.data(), handles.size(),
                                       formset, 0, nullptr, nullptr);
}

TEST_F(UpdatesTest, SendFormShowsOnlyWhatItWasGiven) {
  EnginePost().PostScreenStarted = true;
  EXPECT_EQ(SendForm({}), EFI_INVALID_PARAMETER);
  // The engine's own handle gives nothing to show by itself, yet further down it may stand beside
  // a driver's handle.
  EXPECT_EQ(SendForm({EngineHii().EngineHiiHandle}), EFI_NOT_FOUND);

  uint32_t top_flags = 0;
  // Runs in place of setup while the outer SendForm is active, so the flags must be noted here.
  // The inner SendForm is refused, and its status comes back through the outer call.
  FrontEnd.run_setup = [&] {
    Load();
    EXPECT_FALSE(EngineForms().PageTable[1].IsLive());
    top_flags = card_.Page(Form::kTop).flags;
    EnginePost().EnterSetupFlag = true;
    return SendForm({card_.handle});
  };
  EXPECT_EQ(SendForm({EngineHii().EngineHiiHandle, card_.handle}), EFI_UNSUPPORTED);
  EXPECT_EQ(top_flags, 0u);
  EXPECT_EQ(FrontEnd.messages.size(), 1u);
  EXPECT_FALSE(EnginePost().EnterSetupFlag || EngineForms().ActiveSendForm);

  // Asking for another form set's GUID leaves the card's top page loaded but marked as not top
  // level. The flags are what count here, so the status is not looked at.
  SendForm({card_.handle}, &machine_forms::kFormSetGuid);
  EXPECT_EQ(top_flags, kPageNotTopLevel);
}

}  // namespace
