/*
 * Checks how the expressions in a form decide what a control shows, offers and accepts. A test
 * sets questions in the cache, evaluates a control and looks at whether it comes out plain, grayed
 * out or suppressed. The same cached values steer the options on offer, the consistency and submit
 * checks, the read and write expressions and the computed defaults. Some tests change a copy of a
 * control record, which must leave the loaded form as it was.
 */
#include "engine/forms/questions/conditions.h"

#include "engine/core/post/post_state.h"
#include "engine/forms/expression/evaluator.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/control_edit.h"
#include "engine/forms/questions/defaults.h"
#include "engine/forms/questions/options.h"
#include "engine/forms/questions/special_controls.h"
#include "tests/unit/engine/forms/expressions.forms.h"
#include "tests/unit/engine/forms/forms_fixture.h"

namespace {

using namespace card_forms;
using testing::ElementsAre;
using Result = ControlCondResult;

class ConditionsTest : public FormsTest {
 protected:
  void SetUp() override { Load(); }

  void Set(uint16_t question, uint64_t value) { ControlSetNumber(card_.Question(question), value); }
  uint64_t Get(uint16_t question) { return ControlGetNumber(card_.Question(question)); }
};

std::vector<uint64_t> OptionValues(const ControlRecord& control) {
  std::vector<uint64_t> values;
  for (const QuestionOption& option : ControlGetOptionList(control).options) {
    values.push_back(option.value);
  }
  return values;
}

TEST_F(ConditionsTest, EvaluatesEveryOperator) {
  namespace Form = expressions_forms::Form;
  // The variables and the driver must exist before the forms are loaded. SetUp has loaded once
  // already without them, hence the second Load.
  CreateVariables(expressions_forms::FactoryDefaults());
  const TestDriver driver(expressions_forms::PackageList(), 3);
  Load();
  ControlSetNumber(board_.Question(machine_forms::Question::kMode), 1);
  // Compared at the end: evaluating expressions must not write any string, even where they work on
  // texts.
  const size_t strings_set = fake::CallCount(fake::Call::kSetString);

  for (const uint16_t form : {Form::kHolds, Form::kDoesNotHold, Form::kFails}) {
    size_t number = 0;
    for (const ControlRecord* control : driver.Page(form).controls) {
      if (control->type != ControlType::kText) continue;
      SCOPED_TRACE(testing::Message() << "form " << form << ", case " << ++number);
      ExprStackEntry value;
      // The same expression is evaluated twice, directly for its status and then as the control's
      // condition. One that fails to evaluate does not hide its control, so both of the other
      // pages expect kNone.
      EXPECT_EQ(EFI_ERROR(ExprEvaluate(*control, *control->condition, &value)),
                form == Form::kFails);
      EXPECT_EQ(ControlEvalCondition(*control),
                form == Form::kHolds ? Result::kSuppressed : Result::kNone);
    }
    // A page without text controls would otherwise pass with nothing tested.
    EXPECT_GT(number, 0u);
  }
  EXPECT_EQ(fake::CallCount(fake::Call::kSetString), strings_set);
}

TEST(ExprValueStackTest, GrowsPastItsFirstBlockAndRefusesAPopWhenEmpty) {
  constexpr uint64_t kDepth = 250;
  ExprValueStack stack;
  for (uint64_t i = 0; i < kDepth; ++i) stack.ExprValueStackPush(ExprStackEntry::Uint64(i));
  ASSERT_EQ(stack.Size(), kDepth);
  // Tests i before lowering it, so the unsigned counter runs from 249 down to 0 and stops without
  // wrapping.
  for (uint64_t i = kDepth; i-- > 0;) EXPECT_EQ(stack.ExprValueStackPop().number, i);
  EXPECT_EQ(stack.Status(), EFI_SUCCESS);

  // A pop from the empty stack gives an undefined entry and records the error in the stack's
  // status, which was still success after 250 pops.
  EXPECT_FALSE(stack.ExprValueStackPop().IsDefined());
  EXPECT_EQ(stack.Status(), EFI_ACCESS_DENIED);
}

TEST_F(ConditionsTest, CombinesOnlyTheConditionsAroundAControl) {
  struct Case {
    uint8_t enabled;
    uint16_t port;
    Result result;
  };
  // Suppression outranks graying: with the tick off and port 2, both conditions hold and the
  // control is suppressed.
  constexpr Case kCases[] = {
      {1, 0, Result::kNone},       {0, 0, Result::kGrayedOut},  {1, 1, Result::kNone},
      {1, 2, Result::kSuppressed}, {0, 2, Result::kSuppressed},
  };
  for (const Case& c : kCases) {
    Set(Question::kEnabled, c.enabled);
    Set(Question::kPort, c.port);
    EXPECT_EQ(ControlEvalCondition(card_.Question(Question::kLevel)), c.result) << c.port;
  }

  // Port 4 suppresses one control on the form but not the other, so a condition must end where its
  // scope ends.
  Set(Question::kPort, 4);
  EXPECT_EQ(ControlEvalCondition(card_.Question(Question::kBack)), Result::kSuppressed);
  EXPECT_EQ(ControlEvalCondition(card_.Question(Question::kPercent)), Result::kNone);
}

TEST_F(ConditionsTest, AnOverrideReplacesTheConditions) {
  Set(Question::kPort, 2);
  // A copy, so the override bits do not reach the loaded form. Port 2 would suppress the control
  // by its own conditions, so kNone for the administrator shows that they are not consulted.
  ControlRecord level = card_.Question(Question::kLevel);
  level.flags |= static_cast<uint32_t>(ControlOverride::kGrayedForUser) << kControlOverrideShift;
  EnginePost().SystemAccessLevel = AccessLevel::kAdministrator;
  EXPECT_EQ(ControlEvalCondition(level), Result::kNone);
  EnginePost().SystemAccessLevel = AccessLevel::kUser;
  EXPECT_EQ(ControlEvalCondition(level), Result::kGrayedOut);
  // With all the override bits set the control is suppressed whatever the access level.
  level.flags |= kControlOverrideMask;
  EXPECT_EQ(ControlEvalCondition(level), Result::kSuppressed);
}

TEST_F(ConditionsTest, ListsTheOptionsOnOffer) {
  EXPECT_THAT(OptionValues(card_.Question(Question::kLevel)), ElementsAre(1, 2, 3));
  Set(Question::kPort, 3);
  // Port 3 withdraws the option 2 from the list; the remaining ones keep their order.
  EXPECT_THAT(OptionValues(card_.Question(Question::kLevel)), ElementsAre(1, 3));
  EXPECT_THAT(OptionValues(card_.Question(Question::kOrder)), ElementsAre(0x101, 0x102, 0x103));

  // A tick box is given options as well. Their prompts are string ids that belong to the package
  // in ticks.strings.
  const OptionList ticks = ControlGetOptionList(card_.Question(Question::kEnabled));
  EXPECT_EQ(HiiText(ticks.strings, ticks.options.at(1).prompt), u"Enabled");
  EXPECT_TRUE(ticks.has_callback);
}

TEST_F(ConditionsTest, ChecksSeeTheirOwnQuestion) {
  EXPECT_FALSE(PageCheckInconsistentIf(card_.Page(Form::kTop)));
  EXPECT_FALSE(PageCheckInconsistentIf(card_.Page(Form::kValues))) << "an empty text passes";
  EXPECT_FALSE(FormsCheckNoSubmitIf());

  // True means that a check has objected. Each objection adds one message, and the three that
  // passed before add none, so the list at the end must hold exactly three.
  Set(Question::kPort, 13);
  EXPECT_TRUE(PageCheckInconsistentIf(card_.Page(Form::kTop)));
  SetText(card_.Question(Question::kTitle), u"ab");
  EXPECT_TRUE(PageCheckInconsistentIf(card_.Page(Form::kValues)));
  Set(Question::kPort, 14);
  EXPECT_TRUE(FormsCheckNoSubmitIf());
  EXPECT_THAT(FrontEnd.messages,
              ElementsAre(u"Inconsistency error: Reserved port", u"Inconsistency error: Too short",
                          u"Submit error: Closed port"));
}

TEST_F(ConditionsTest, RunsReadAndWriteExpressions) {
  const ControlRecord& percent = card_.Question(Question::kPercent);
  ControlEvalCondition(percent);
  EXPECT_FALSE(EngineVarCache().SettingsModifiedFlag);

  // Changes the raw byte in the store without going through the question. Evaluating the control
  // then runs its expressions, which turn raw 1 into 50 percent and set the lamp to 1.
  VarCacheSet<uint8_t>(percent.variable, offsetof(CardStore, raw), 1);
  ControlEvalCondition(percent);
  EXPECT_EQ(Get(Question::kPercent), 50u);
  EXPECT_EQ(Get(Question::kLamp), 1u);
}

TEST_F(ConditionsTest, AppliesADefaultStoreToOnePage) {
  // A value that a default cut to size could hardly match, so any write to the address would show.
  Set(Question::kAddress, UINT64_MAX);
  const std::pair<uint16_t, uint64_t> levels[] = {{0, 2}, {1, 3}, {32, 1}};
  for (const auto& [store, level] : levels) {
    ASSERT_EQ(PageApplyDefaultStore(card_.Question(Question::kApply), store), EFI_SUCCESS);
    EXPECT_EQ(Get(Question::kLevel), level);
    // The port's default follows the level that the same store has just set: 82, 83 and 81 for the
    // three stores.
    EXPECT_EQ(Get(Question::kPort), level + 80);
    EXPECT_EQ(Get(Question::kAddress), UINT64_MAX) << "the computed default is too wide";
  }

  // Built in a separate list, so the cache in use plays no part. The level of 3 agrees with what
  // store 1 gave above.
  VarCacheList list;
  ASSERT_EQ(VarCacheLoadDefaults(&list, kLoadManufacturingDefaults), EFI_SUCCESS);
  EXPECT_EQ(LoadAs<CardStore>(list[card_.Question(Question::kLevel).variable])->level, 3);
}

TEST_F(ConditionsTest, FindsSpecialControlsInsideOtherConditions) {
  namespace Question = machine_forms::Question;
  const SpecialGuidEntry* entry = nullptr;
  EXPECT_EQ(ControlGetSpecialValue(board_.Question(Question::kOrdinary), &entry), kNotSpecial);
  EXPECT_EQ(ControlGetSpecialValue(board_.Question(Question::kMode), &entry), kNotSpecial);
  EXPECT_EQ(ControlGetSpecialValue(board_.Question(Question::kSave), &entry), 9);
  EXPECT_EQ(entry->kind, SpecialKind::kMenuAction);
  EXPECT_EQ(ControlFindSpecialEq(board_.Question(Question::kEntry))->variable,
            EngineVarDynamicPageCount);
}

TEST_F(ConditionsTest, AnEditedCopyLeavesItsTemplateAlone) {
  const ControlRecord& original = board_.Question(machine_forms::Question::kEntry);
  ControlRecord copy = original;
  ControlSetSpecialValue(copy, 0);
  ControlSetPrompt(copy, 77);
  constexpr NewOption kOptions[] = {{.prompt = 1, .value = 0x1234}, {.prompt = 2, .value = 5}};
  ControlSetOptions(copy, kOptions);

  EXPECT_EQ(ControlGetSpecialValue(copy), 0);
  EXPECT_EQ(IfrGetPromptId(copy.opcode), 77);
  EXPECT_THAT(OptionValues(copy), ElementsAre(0x1234, 5));
  EXPECT_EQ(ControlGetSpecialValue(original), kListTemplateKey);
  // The copy's new options must not replace the list that the template still uses.
  EXPECT_THAT(OptionValues(original), ElementsAre(0));

  // The edited copy keeps the conditions around its template and is grayed out once the mode is 1.
  EXPECT_EQ(ControlEvalCondition(copy), Result::kNone);
  ControlSetNumber(board_.Question(machine_forms::Question::kMode), 1);
  EXPECT_EQ(ControlEvalCondition(copy), Result::kGrayedOut);
}

}  // namespace
