/*
 * Builds the choice lists of setup questions on a started test board and checks their labels,
 * values and addresses. The fixture stores boot and driver options, starts the engine and loads
 * setup. A test then copies a question template, hands the copy to a builder and reads the list
 * back through the HII package that the question names. The builders alter the record they are
 * given, so the checks look at the copy afterwards.
 */
#include "engine/core/boot/option_lists.h"

#include "board/settings.h"
#include "engine/core/boot/legacy_order.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/post/language_list.h"
#include "engine/core/post/post_state.h"
#include "engine/core/variables/engine_variables.h"
#include "engine/forms/questions/options.h"
#include "engine/forms/tables.h"
#include "tests/support/boot_rig.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

constexpr uint16_t kMarker = 0xFFFF;

// The templates are those of the board's own forms.
class OptionLists : public BootRig {
 protected:
  // Options and order are stored before Start and LoadSetup, so both run with them already in
  // place.
  OptionLists() {
    board::settings.legacy_bios = true;
    AddOption(7);
    StoreOrder({7, 1, 0});
    StoreOption(u"Driver0005", {LOAD_OPTION_ACTIVE, u"RAID", PathOf(5), {}});
    Start();
    LoadSetup();
  }

  // Returns a copy, so what a builder writes does not reach the table. Records without a handle
  // are passed over.
  static ControlRecord TemplateOf(VarIndex variable) {
    for (const ControlRecord& control : EngineForms().ControlTable) {
      if (control.type == ControlType::kOneOf && control.variable == variable && control.handle)
        return control;
    }
    ADD_FAILURE() << "no question on variable " << variable;
    return {};
  }

  static std::vector<std::pair<std::u16string, uint64_t>> Choices(const ControlRecord& question) {
    std::vector<std::pair<std::u16string, uint64_t>> choices;
    for (const QuestionOption& option : ControlGetOptionList(question).options) {
      choices.emplace_back(HiiText(question.handle, option.prompt), option.value);
    }
    return choices;
  }
};

TEST_F(OptionLists, AnOrderOffersEveryOptionAndDisabledWithoutNewStringsTheSecondTime) {
  ControlRecord driver = TemplateOf(EngineVarDriverOrder);
  DriverOrderBuildOneOfOptions(driver, 0);
  EXPECT_THAT(Choices(driver), ElementsAre(Pair(u"RAID", 5), Pair(u"Disabled", kMarker)));

  ControlRecord first = TemplateOf(EngineVarBootOrder), second = first;
  BootOrderBuildOneOfOptions(first, 0);
  // Taken after the first build, so only strings that the second build writes would raise the
  // count.
  const size_t strings_written = fake::CallCount(fake::Call::kSetString);
  BootOrderBuildOneOfOptions(second, 1);
  EXPECT_EQ(fake::CallCount(fake::Call::kSetString), strings_written);
  EXPECT_EQ(Choices(second).size(), 5u);
  EXPECT_THAT(Choices(second), testing::Contains(Pair(u"OS 0007", 7)));
}

TEST_F(OptionLists, APriorityQuestionAddressesTheCurrentGroup) {
  BbsSelectCurrentGroup(1);
  ControlRecord question = TemplateOf(EngineVarLegacyDevOrder);
  BbsOrderBuildOneOfOptions(question, 0);
  EXPECT_EQ(question.var_offset, BbsCurrentGroup()->group_offset + 6);
  EXPECT_THAT(Choices(question),
              ElementsAre(Pair(u"SATA3: VORN DVD-RW", 2), Pair(u"Disabled", kMarker)));
}

TEST_F(OptionLists, TheLanguageQuestionMovesToTheEnginesPackageWithItsPrompt) {
  ControlRecord question = TemplateOf(EngineVarLanguage);
  // Read before the build, which moves the record to another handle; the old text is then no
  // longer reachable through it.
  const std::u16string prompt = HiiText(question.handle, question.prompt);
  LanguageBuildOneOfOptions(question);
  EXPECT_EQ(question.handle, EngineHii().EngineHiiHandle);
  EXPECT_EQ(EngineText(question.prompt), prompt);
  ASSERT_EQ(Choices(question).size(), EnginePost().LanguageList.size());
  // A choice's value is its position in LanguageList, so entry 8 carries 8.
  EXPECT_THAT(Choices(question)[8], Pair(LanguageName(EnginePost().LanguageList[8]), 8));
}

}  // namespace
