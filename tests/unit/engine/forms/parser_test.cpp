#include <tuple>
#include <utility>
#include <vector>

#include "board/forms/board.forms.h"
#include "engine/core/setup_data/setup_data.h"
#include "engine/forms/ifr/package_check.h"
#include "engine/forms/loader/package_queue.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/conditions.h"
#include "engine/forms/questions/control_edit.h"
#include "engine/forms/questions/defaults.h"
#include "engine/forms/questions/options.h"
#include "engine/forms/questions/special_controls.h"
#include "platform/base/byte_writer.h"
#include "tests/unit/engine/forms/forms_fixture.h"

namespace {

using namespace card_forms;
using testing::ElementsAre;

using ParserTest = FormsTest;

constexpr size_t kFormSetOffset = sizeof(EFI_HII_PACKAGE_HEADER);

// The offset of the first opcode of a kind in a form package.
size_t OffsetOf(const Bytes& package, uint8_t code) {
  return IfrOp::At(&package[kFormSetOffset])->Descendants().Find(code)->Data() - package.data();
}

// The same formset in a package of another length, which no compiled data matches.
Bytes Lengthened(ByteView package) {
  return fake::FormPackage(ByteWriter().Append(package.subspan(kFormSetOffset)).U16(0).View());
}

TEST_F(ParserTest, BuildsThePageTreeOfADriversFormSet) {
  Load();
  const PageRecord& top = card_.Page(Form::kTop);
  EXPECT_EQ(EngineForms().DynamicPageCount, 1u);
  EXPECT_EQ(VarCacheGet<uint16_t>(EngineVarDynamicPageCount), 1);
  EXPECT_EQ(top.flags, kPageDynamic | kPageNotTopLevel);
  EXPECT_EQ(HiiText(top.handle, top.title), u"Card");
  EXPECT_EQ(HiiText(top.handle, FormSetGetHelpId(top.handle)), u"About the card");
  EXPECT_EQ(top.parent_page_id, kRootPageId);
  EXPECT_EQ(EngineForms().PageTable[kRootPageId].controls.back()->target_page_id, top.page_id);

  EXPECT_EQ(card_.Page(Form::kValues).parent_page_id, top.page_id);
  EXPECT_EQ(card_.Page(Form::kPing).parent_page_id, top.page_id);
  EXPECT_EQ(card_.Page(Form::kPong).parent_page_id, card_.Page(Form::kPing).page_id);
  EXPECT_EQ(card_.Page(Form::kPing).flags, kPageModal);
  EXPECT_EQ(HiiText(top.handle, card_.Page(Form::kMapped).title), u"Mapped");
}

TEST_F(ParserTest, ResolvesEveryFormOfLink) {
  Load();
  const PageId top = card_.Page(Form::kTop).page_id;
  const PageRecord& board_page = board_.Page(machine_forms::Form::kMain);
  EXPECT_EQ(card_.Question(Question::kNowhere).target_page_id, kRootPageId);
  EXPECT_EQ(card_.Question(Question::kToBoard).target_page_id, board_page.page_id);
  EXPECT_EQ(board_page.parent_page_id, top);
  EXPECT_EQ(card_.Question(Question::kToDevice).target_page_id, top);
  EXPECT_EQ(card_.Question(Question::kToNoDevice).target_page_id, top);
  EXPECT_EQ(card_.Question(Question::kByValue).target_page_id, card_.Page(Form::kValues).page_id);
  EXPECT_EQ(card_.Question(Question::kByValue).target_question_id, Question::kTitle);
}

TEST_F(ParserTest, ReadsFlagsLimitsAndDefaults) {
  Load();
  const ControlRecord& enabled = card_.Question(Question::kEnabled);
  EXPECT_EQ(enabled.flags, kControlUsable | kControlCallback | kControlResetRequired);
  EXPECT_THAT(enabled.defaults.standard, ElementsAre(1));
  EXPECT_THAT(enabled.defaults.manufacturing, ElementsAre(0));

  const ControlRecord& address = card_.Question(Question::kAddress);
  EXPECT_EQ(IfrGetMinimum(address.opcode), 4096u);
  EXPECT_EQ(IfrGetMaximum(address.opcode), 0x100000000u);
  EXPECT_EQ(IfrGetStep(address.opcode), 16u);
  EXPECT_EQ(address.RefreshPeriod(), 255);
  EXPECT_EQ(address.defaults.Width(), 0u);

  EXPECT_EQ(card_.Question(Question::kClock).RefreshPeriod(), 5);
  EXPECT_EQ(card_.Question(Question::kLamp).type, ControlType::kSwitch);
  EXPECT_TRUE(card_.Question(Question::kBack).Has(kControlReadOnly));
  EXPECT_TRUE(card_.Question(Question::kPort).Has(kControlComputedDefault));
  EXPECT_THAT(card_.Question(Question::kOrder).defaults.standard, ElementsAre(3, 1, 1, 1, 2, 1));
  EXPECT_EQ(card_.Question(Question::kTitle).defaults.Width(), sizeof(CardStore::title));
  EXPECT_EQ(StoredText(card_.Question(Question::kTitle).defaults.standard), u"Card");
}

TEST_F(ParserTest, KeepsStoresApart) {
  TestDriver twin(PackageList(), 3);
  twin.Stored<CardStore>().port = 443;
  twin.named_values = {{u"PATH", u"7"}};
  Load();

  // The name/value store has the buffer store's GUID, and a value named like a part of the header.
  EXPECT_EQ(ControlGetNumber(card_.Question(Question::kEnabled)), 1u);
  EXPECT_EQ(ControlGetNumber(card_.Question(Question::kLane)), 0x102u);
  EXPECT_EQ(TextOf(card_.Question(Question::kOwner)), u"Me");
  EXPECT_EQ(ControlGetNumber(card_.Question(Question::kPort)), 0u);
  EXPECT_EQ(ControlGetNumber(twin.Question(Question::kPort)), 443u);
  EXPECT_EQ(ControlGetNumber(twin.Question(Question::kLane)), 7u);
}

TEST_F(ParserTest, GivesQuestionsWithoutStorageAValueEach) {
  Load();
  const ControlRecord& first = card_.Question(Question::kClock);
  const ControlRecord& second = card_.Question(Question::kToday);
  EXPECT_THAT(ControlGetValue(first).value(), ElementsAre(0, 0, 0));
  ControlSetNumber(first, 0x010203);
  ControlSetNumber(second, 0x04050607);
  EXPECT_EQ(ControlGetNumber(first), 0x010203u);
  EXPECT_EQ(ControlGetNumber(second), 0x04050607u);
  EXPECT_EQ(EngineVarCache().VarCacheCurrent[first.variable].size(), 7u);
}

TEST_F(ParserTest, LeavesOutFormSetsThatSetupDoesNotList) {
  const auto with_guid = [](size_t field, const EFI_GUID& guid) {
    Bytes package = ToBytes(FormPackage());
    std::memcpy(&package[kFormSetOffset + field], &guid, sizeof guid);
    return WithFormPackage(PackageList(), package);
  };
  TestDriver foreign(with_guid(offsetof(EFI_IFR_FORM_SET, ClassGuid), kFormSetGuid), 3);
  TestDriver health(with_guid(offsetof(EFI_IFR_FORM_SET, Guid), EFI_HII_DRIVER_HEALTH_FORMSET_GUID),
                    4);
  Load();
  EXPECT_EQ(EngineForms().DynamicPageCount, 1u);
  EXPECT_EQ(health.Page(Form::kTop).flags, kPageNotTopLevel);
  for (const PageRecord& page : EngineForms().PageTable) EXPECT_NE(page.handle, foreign.handle);
}

TEST_F(ParserTest, AMalformedPackageCostsOnlyItsOwnFormSet) {
  const Bytes sound = ToBytes(FormPackage());
  const auto with_length = [&](uint8_t code, uint8_t length) {
    Bytes package = sound;
    uint8_t& field = package[OffsetOf(package, code) + 1];
    field = (field & 0x80) | length;
    return package;
  };
  const ByteView opcodes = ByteView(sound).subspan(kFormSetOffset);
  const Bytes malformed[] = {
      with_length(EFI_IFR_SUBTITLE_OP, 0),
      with_length(EFI_IFR_SUBTITLE_OP, 1),
      with_length(EFI_IFR_NUMERIC_OP, sizeof(EFI_IFR_NUMERIC)),
      with_length(EFI_IFR_VARSTORE_OP, 4),
      with_length(EFI_IFR_FORM_MAP_OP, 21),
      fake::FormPackage(opcodes.first(opcodes.size() - 1)),
      fake::FormPackage(opcodes.first(opcodes.size() - 2)),
  };
  Load();
  const size_t pages = EngineForms().PageTable.size();
  const size_t variables = EngineForms().VariableTable.size();

  for (const Bytes& package : malformed) {
    EXPECT_EQ(IfrCheckPackage(package), EFI_INVALID_PARAMETER);
    fake::AddPackageList(WithFormPackage(PackageList(), package));
  }
  PackageNotifyQueueApply();
  EXPECT_EQ(EngineForms().PageTable.size(), pages);
  Load();
  EXPECT_EQ(EngineForms().PageTable.size(), pages);
  EXPECT_EQ(EngineForms().VariableTable.size(), variables);
  EXPECT_EQ(EngineForms().DynamicPageCount, 1u);
  EXPECT_EQ(ControlGetNumber(card_.Question(Question::kEnabled)), 1u);
}

// What a user interface would do with every control. The sanitizers are the judges.
void UseEveryControl() {
  for (const PageRecord& page : EngineForms().PageTable) {
    for (const ControlRecord* control : page.controls) {
      ControlEvalCondition(*control);
      ControlGetOptionList(*control);
      ControlEvalDefaultExpr(*control);
      ControlRecord copy = *control;
      ControlSetSpecialValue(copy, 1);
      ControlEvalCondition(copy);
    }
  }
}

// What a formset left in the tables: each of its pages with the number of its controls.
std::vector<std::pair<uint16_t, size_t>> PagesOf(const TestDriver& driver) {
  std::vector<std::pair<uint16_t, size_t>> pages;
  for (const PageRecord& page : EngineForms().PageTable) {
    if (page.handle == driver.handle) pages.emplace_back(page.form_id, page.controls.size());
  }
  return pages;
}

// Damage costs the damaged formset at most, and only for as long as it lasts.
TEST_F(ParserTest, SurvivesDamageToAnyByteOfAPackage) {
  // The board's is bound to the compiled pages, the card's is parsed.
  const std::tuple<TestDriver*, ByteView, const TestDriver*> victims[] = {
      {&board_, machine_forms::FormPackage(), &card_}, {&card_, FormPackage(), &board_}};
  Load();
  const auto sound_board = PagesOf(board_);
  const auto sound_card = PagesOf(card_);
  ASSERT_FALSE(sound_board.empty());
  ASSERT_FALSE(sound_card.empty());

  for (const auto& [driver, sound, bystander] : victims) {
    const auto bystanders_pages = PagesOf(*bystander);
    for (size_t at = kFormSetOffset; at < sound.size(); ++at) {
      Bytes package = ToBytes(sound);
      package[at] ^= 1 << at % 8;
      driver->Update(fake::PackageList({package}));
      Load();
      UseEveryControl();
      ASSERT_EQ(PagesOf(*bystander), bystanders_pages) << "damage at byte " << at;
    }
    driver->Update(fake::PackageList({ToBytes(sound)}));
    Load();
    EXPECT_EQ(PagesOf(board_), sound_board);
    EXPECT_EQ(PagesOf(card_), sound_card);
    EXPECT_EQ(ControlGetNumber(card_.Question(Question::kEnabled)), 1u);
  }
}

TEST_F(ParserTest, BindsCompiledPagesOnlyToALiveFormSet) {
  const size_t events = fake::OpenEventCount();
  ControlRecord* control = nullptr;
  EXPECT_EQ(PageGetControl(1, 0, &control), EFI_NOT_FOUND);
  Load();
  EXPECT_EQ(PageGetControl(1, 0, &control), EFI_SUCCESS);
  EXPECT_EQ(control->handle, board_.handle);
  EXPECT_EQ(PageGetControl(1, EngineForms().PageTable[1].controls.size(), &control),
            EFI_INVALID_PARAMETER);

  const PageRecord& root = EngineForms().PageTable[kRootPageId];
  EXPECT_EQ(HiiText(root.controls[0]->handle, IfrGetPromptId(root.controls[0]->opcode)),
            u"Machine");
  EXPECT_EQ(root.controls[1]->target_page_id, board_.Page(machine_forms::Form::kMain).page_id);

  SetupTablesReset();
  EXPECT_EQ(EngineForms().PageTable.size(), CompiledSetupData().pages.size());
  EXPECT_FALSE(EngineForms().PageTable[1].IsLive());
  EXPECT_EQ(fake::PackageNotifyCount(), 0u);
  EXPECT_EQ(fake::OpenEventCount(), events);
}

// Everything about the pages that must not depend on where they came from.
std::vector<std::string> DescribePages(EFI_HII_HANDLE handle) {
  const auto offset = [](const ControlRecord& control, const IfrOp* op) {
    return op ? op->Data() - control.ifr->data() : 0;
  };
  std::vector<std::string> lines;
  for (const PageRecord& page : EngineForms().PageTable) {
    if (page.handle != handle) continue;
    lines.push_back(testing::PrintToString(
        std::tuple(page.page_id, page.form_id, page.title, page.parent_page_id, page.flags)));
    for (const ControlRecord* c : page.controls) {
      const bool has_value = ControlGetStorageWidth(*c) != 0;
      lines.push_back(testing::PrintToString(std::tuple(
          c->page_id, c->key, static_cast<int>(c->type), c->flags, c->question_id, c->prompt,
          c->help, has_value ? EngineForms().VariableTable[c->variable].name : u"", c->var_offset,
          c->target_page_id, offset(*c, c->opcode), offset(*c, c->condition), c->defaults.standard,
          c->defaults.manufacturing, ControlGetSpecialValue(*c))));
    }
  }
  return lines;
}

TEST_F(ParserTest, ParsingTheBoardsFormsGivesTheCompiledPages) {
  ASSERT_EQ(SetupDataAdopt(ToBytes(board_forms::SetupData())), EFI_SUCCESS);
  card_.Withdraw();
  board_.Update(board_forms::PackageList());
  Load();
  const std::vector<std::string> compiled = DescribePages(board_.handle);
  const size_t compiled_root_links = EngineForms().PageTable[kRootPageId].controls.size();

  board_.Update(fake::PackageList({Lengthened(board_forms::FormPackage())}));
  Load();
  const std::vector<std::string> parsed = DescribePages(board_.handle);
  EXPECT_NE(EngineForms().PageTable[kRootPageId].controls.size(), compiled_root_links)
      << "both were bound";
  EXPECT_EQ(EngineForms().DynamicPageCount, 0u);
  ASSERT_EQ(parsed.size(), compiled.size());
  ASSERT_GT(parsed.size(), 100u);
  for (size_t i = 0; i < parsed.size(); ++i) ASSERT_EQ(parsed[i], compiled[i]);
}

}  // namespace
