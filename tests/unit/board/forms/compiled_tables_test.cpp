// The forms compiler against the engine: both must make the same of a formset.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "board/forms/board.forms.h"
#include "engine/core/setup_data/setup_data.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/loader/compiled_layout.h"
#include "engine/forms/loader/loader.h"
#include "engine/forms/questions/conditions.h"
#include "engine/forms/tables.h"
#include "tests/fake/machine.h"
#include "tests/unit/board/forms/sampler.forms.h"

namespace {

void Adopt(ByteView package_list, ByteView setup_data) {
  fake::PowerOn();
  fake::AddPackageList(package_list);
  ASSERT_EQ(SetupDataAdopt(ToBytes(setup_data)), EFI_SUCCESS);
}

// Page ids and addresses differ from one load to the next; form ids and offsets do not.
uint16_t FormOf(PageId id) { return PageFind(id) ? PageFind(id)->form_id : kNoPage; }

auto Describe(const ControlRecord& control) {
  const auto offset = [&](const IfrOp* op) {
    return op ? reinterpret_cast<const uint8_t*>(op) - control.ifr->data() : 0;
  };
  std::map<uint16_t, Bytes> defaults = {{0, control.defaults.standard},
                                        {1, control.defaults.manufacturing}};
  for (const DefaultValueNode& node : control.defaults.extra)
    defaults[node.default_id] = node.value;
  const bool stored = control.opcode && !control.IsLink() && control.var_offset != 0xFFFF &&
                      control.question_id != 0;
  return std::tuple(offset(control.opcode), offset(control.condition), int(control.type),
                    control.flags, control.key, control.question_id, control.prompt, control.help,
                    control.device_path, FormOf(control.target_page_id), control.target_question_id,
                    stored ? EngineForms().VariableTable[control.variable].name : u"",
                    control.var_offset, defaults);
}

using ControlDescription = decltype(Describe(ControlRecord{}));
using PageDescription = std::tuple<uint16_t, uint16_t, uint32_t>;

struct Tables {
  std::map<uint16_t, PageDescription> pages;
  std::vector<ControlDescription> controls;
};

Tables Load(const EFI_GUID& formset) {
  Tables tables;
  EXPECT_EQ(HiiLoadAllFormSets(), EFI_SUCCESS);
  for (const PageRecord& page : EngineForms().PageTable) {
    if (!page.IsLive() || PageFormSetGuid(page) != formset) continue;
    tables.pages[page.form_id] = {page.title, FormOf(page.parent_page_id), page.flags};
    for (const ControlRecord* control : page.controls)
      tables.controls.push_back(Describe(*control));
  }
  return tables;
}

void ExpectCompiledEqualsParsed(const EFI_GUID& formset) {
  // A field that the parser never sets tells which of the two built a page.
  Bytes marked = ToBytes(CompiledSetupData().pages[1].record);
  marked[offsetof(CompiledPage, focus_key)] = 1;
  CompiledSetupData().pages[1].record = marked;
  const auto is_compiled = [&] { return PageFindByFormSetGuid(formset)->focus_key == 1; };

  SetupDataBindTables();
  const Tables compiled = Load(formset);
  ASSERT_FALSE(compiled.controls.empty());
  ASSERT_TRUE(is_compiled()) << "the compiled pages were refused, and the package parsed";

  // The engine parses a package that is not the one its tables were compiled from.
  ++CompiledSetupData().formsets.back().package_length;
  const Tables parsed = Load(formset);
  ASSERT_FALSE(is_compiled());
  EXPECT_EQ(compiled.pages, parsed.pages);
  ASSERT_EQ(compiled.controls.size(), parsed.controls.size());
  for (size_t i = 0; i < compiled.controls.size(); ++i) {
    EXPECT_EQ(compiled.controls[i], parsed.controls[i]);
  }
}

TEST(CompiledTables, OfTheBoardAreWhatTheParserBuilds) {
  Adopt(board_forms::PackageList(), board_forms::SetupData());
  ExpectCompiledEqualsParsed(board_forms::kFormSetGuid);
}

TEST(CompiledTables, OfEveryOtherOpcodeAreWhatTheParserBuilds) {
  Adopt(sampler_forms::PackageList(), sampler_forms::SetupData());
  ExpectCompiledEqualsParsed(sampler_forms::kFormSetGuid);
}

TEST(CompiledExpressions, MeanToTheEngineWhatTheySay) {
  Adopt(sampler_forms::PackageList(), sampler_forms::SetupData());
  SetupDataBindTables();
  ASSERT_EQ(HiiLoadAllFormSets(), EFI_SUCCESS);
  ASSERT_EQ(VarCacheLoad(), EFI_SUCCESS);
  VarCacheSet(sampler_forms::VariableNumber::kData, 0, sampler_forms::DataStore{});
  const auto page = [](uint16_t form) {
    return PageFindByFormSetFormId(sampler_forms::kFormSetGuid, form);
  };

  for (const ControlRecord* control : page(sampler_forms::Form::kTruths)->controls) {
    if (control->type != ControlType::kText) continue;
    EXPECT_EQ(ControlEvalCondition(*control), ControlCondResult::kSuppressed) << control->key;
  }

  for (const ControlRecord* control : page(sampler_forms::Form::kMapped)->controls) {
    ControlEvalCondition(*control);
  }
  const auto data = VarCacheGet<sampler_forms::DataStore>(sampler_forms::VariableNumber::kData);
  EXPECT_EQ(data.small, 7);
  EXPECT_EQ(uint64_t{data.large}, 5u);
}

}  // namespace
