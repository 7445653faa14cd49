// The board's pages and their driver, seen through the engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "board/forms/board.forms.h"
#include "board/forms/forms.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/setup_data/setup_data.h"
#include "engine/core/variables/setup_actions.h"
#include "engine/core/variables/var_defaults.h"
#include "engine/forms/loader/loader.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/questions/conditions.h"
#include "engine/forms/questions/options.h"
#include "engine/forms/questions/special_controls.h"
#include "engine/forms/storage/save.h"
#include "engine/forms/tables.h"
#include "engine/front_end.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/load_option.h"
#include "platform/vendor/sensors.h"
#include "platform/vendor/system_information.h"
#include "tests/fake/machine.h"

namespace {

namespace Form = board_forms::Form;
namespace Number = board_forms::VariableNumber;
using board_forms::DevicesStore;
using testing::ElementsAre;
using testing::Pair;

static_assert(Number::kSetup == EngineVarSetup && Number::kLanguage == EngineVarLanguage &&
              Number::kTimeout == EngineVarTimeout && Number::kUserDefaults == EngineVarSnapshot &&
              Number::kPasswords == EngineVarPassword && Number::kDrive == EngineVarDriveSecurity &&
              Number::kBootOrder == EngineVarBootOrder &&
              Number::kLegacyDevOrder == EngineVarLegacyDevOrder &&
              Number::kDeleteBootOption == EngineVarDeleteBootOption &&
              Number::kBootOptions == EngineVarBootManager &&
              Number::kBootMenu == EngineVarBootNowCount &&
              Number::kGroupDevices == EngineVarBbsGroupDevices &&
              Number::kOtherDrivers == EngineVarDynamicPageCount &&
              Number::kDriverOptions == EngineVarDriverManager &&
              Number::kDriverOrder == EngineVarDriverOrder &&
              Number::kDeleteDriverOption == EngineVarDeleteDriverOption &&
              board_forms::StoreId::kResetPending == kResetPendingVarStoreId);

template <typename Variable>
Variable Stored() {
  return ReadVariableAs<Variable>(Variable::kName, Variable::kGuid).value();
}

template <typename Variable>
void Store(const Variable& value) {
  ASSERT_EQ(WriteVariable(Variable::kName, Variable::kGuid, Variable::kAttributes, AsBytes(value)),
            EFI_SUCCESS);
}

class BoardForms : public testing::Test {
 protected:
  BoardForms() { fake::PowerOn(); }

  static void EnterSetup() {
    ASSERT_EQ(board::InstallForms(), EFI_SUCCESS);
    ASSERT_EQ(SetupDataAdopt(ToBytes(board_forms::SetupData())), EFI_SUCCESS);
    SetupDataBindTables();
    ASSERT_EQ(HiiLoadAllFormSets(), EFI_SUCCESS);
    CallbackControlsNotifyAll(EngineAction::kFormOpen);
    ASSERT_EQ(VarLoadBootDefaults(), EFI_SUCCESS);
    ASSERT_EQ(VarCacheLoad(), EFI_SUCCESS);
    CallbackControlsNotifyAll(EngineAction::kRetrieve);
  }

  static PageRecord& Page(uint16_t form) {
    return *PageFindByFormSetFormId(kMainFormSetGuid, form);
  }

  static std::u16string Text(StringId id) {
    return HiiGetStringById(Page(Form::kMenu).handle, id).value_or(u"");
  }

  static const ControlRecord& Question(uint16_t id) {
    return *FormSetFindQuestion(Page(Form::kMenu).page_id, id);
  }

  static std::vector<std::pair<std::u16string, uint64_t>> Options(const ControlRecord& question) {
    std::vector<std::pair<std::u16string, uint64_t>> options;
    for (const QuestionOption& option : OptionListCollect(question)) {
      options.emplace_back(Text(option.prompt), option.value);
    }
    return options;
  }
};

TEST_F(BoardForms, MissingVariablesGetDefaultsAndStoredOnesAreKept) {
  Store(BootTimeoutVariable{42});
  ASSERT_EQ(board::InstallForms(), EFI_SUCCESS);
  EXPECT_EQ(Stored<BootTimeoutVariable>().seconds, 42);
  EXPECT_EQ(Stored<SetupVariable>().start_in_zo_mode, 1);
  EXPECT_EQ(Stored<ZankuvSetupVariable>().logo_mode, LogoMode::kNative);
  EXPECT_EQ(Stored<XiFanConfigVariable>().base[2][1].duty[0], 153);
}

TEST_F(BoardForms, EditsAreSavedAndDefaultsUndoThem) {
  EnterSetup();
  const SetupVariable factory = Stored<SetupVariable>();
  VarCacheSet(Number::kSetup, offsetof(SetupVariable, sata_mode), SataMode::kRaid);
  VarCacheSet(Number::kDevices, offsetof(DevicesStore, serial_address), uint16_t{0x2F8});
  ASSERT_EQ(SaveAllSetupVariables(), EFI_SUCCESS);
  EXPECT_EQ(Stored<SetupVariable>().sata_mode, SataMode::kRaid);
  EXPECT_EQ(uint16_t{Stored<DevicesStore>().serial_address}, 0x2F8);

  ASSERT_EQ(VarLoadBootDefaults(), EFI_SUCCESS);
  SetupLoadDefaults(EngineVarCache().VarCacheStdDefaults);
  ASSERT_EQ(SaveAllSetupVariables(), EFI_SUCCESS);
  EXPECT_EQ(ToBytes(AsBytes(Stored<SetupVariable>())), ToBytes(AsBytes(factory)));
  EXPECT_EQ(uint16_t{Stored<DevicesStore>().serial_address}, 0x3F8);
  EXPECT_EQ(LoadAs<ZankuvSetupVariable>(EngineVarCache().VarCacheMfgDefaults[Number::kPasswords])
                ->logo_mode,
            LogoMode::kOff);
}

TEST_F(BoardForms, LoadingDefaultsLeavesTheListCountersAlone) {
  Store(BootManagerVariable{3});
  EnterSetup();
  VarCacheSet(Number::kBootOptions, 0, uint16_t{2});
  SetupLoadDefaults(EngineVarCache().VarCacheStdDefaults);
  EXPECT_EQ(VarCacheGet<uint16_t>(Number::kBootOptions), 2);
}

TEST_F(BoardForms, SecureBootWithTheCsmCannotBeSubmitted) {
  EnterSetup();
  const auto holds = [] {
    return std::ranges::any_of(Page(Form::kMenu).controls, [](const ControlRecord* control) {
      return ControlEvalCondition(*control) == ControlCondResult::kNoSubmit;
    });
  };
  VarCacheSet(Number::kSecureBoot, 0, uint8_t{1});
  EXPECT_FALSE(holds());
  VarCacheSet(Number::kSetup, offsetof(SetupVariable, csm_setting), CsmMode::kEnabled);
  EXPECT_TRUE(holds());
}

TEST_F(BoardForms, TheUserPasswordLeavesOnlyHarmlessItemsUsable) {
  Store(SystemAccessVariable{.user_only = 1});
  EnterSetup();
  std::vector<std::u16string> usable;
  for (const ControlRecord& control : EngineForms().ControlTable) {
    const bool is_plain_link = control.IsLink() && ControlGetSpecialValue(control) == kNotSpecial;
    if (!control.opcode || is_plain_link || control.type == ControlType::kText ||
        control.type == ControlType::kSubtitle) {
      continue;
    }
    if (ControlEvalCondition(control) == ControlCondResult::kNone) {
      usable.push_back(Text(control.prompt));
    }
  }
  EXPECT_THAT(usable, ElementsAre(u"System Language", u"Set User Password", u"Controller Health",
                                  u"BBS Priorities", u"Save Changes & Reset",
                                  u"Discard Changes & Exit", u"Save Changes & Exit",
                                  u"Discard Changes & Reset", u"Save Changes", u"Discard Changes"));
}

TEST_F(BoardForms, TheGraphicalSetupHidesWhatItHasNoControlFor) {
  EnterSetup();
  const ControlRecord& reset_button = *Page(Form::kSerialPort).controls.back();
  const auto with_redirection = [&] {
    VarCacheSet(Number::kDevices, offsetof(DevicesStore, redirection), uint8_t{1});
    return ControlEvalCondition(reset_button);
  };
  EXPECT_EQ(with_redirection(), ControlCondResult::kNone);
  ASSERT_EQ(SetupServiceInstall(), EFI_SUCCESS);
  EXPECT_EQ(with_redirection(), ControlCondResult::kSuppressed);
  SetupDiscardChanges();
  EXPECT_EQ(with_redirection(), ControlCondResult::kSuppressed);
}

TEST_F(BoardForms, ExactlyTheListsAndCommandsAreSpecial) {
  EnterSetup();
  std::vector<SpecialKind> lists;
  std::vector<uint16_t> commands;
  for (const ControlRecord& control : EngineForms().ControlTable) {
    const SpecialGuidEntry* entry = nullptr;
    const uint16_t key = ControlGetSpecialValue(control, &entry);
    if (key == kListTemplateKey) {
      lists.push_back(entry->kind);
    } else if (key != kNotSpecial && !entry->Has(kSpecialLaunchPaths)) {
      EXPECT_EQ(entry->kind, SpecialKind::kMenuAction);
      commands.push_back(key);
    }
  }
  using enum SpecialKind;
  EXPECT_THAT(lists, ElementsAre(kLanguage, kDriveSecurity, kFormSets, kDriverHealth,
                                 kDriverHealthController, kBoot, kBbsGroup, kBoot, kBbsGroup,
                                 kDriverOrder));
  EXPECT_THAT(commands, testing::UnorderedElementsAre(0x27, 1, 2, 3, 4, 5, 6, 7, 9, 10));
}

TEST_F(BoardForms, EveryDefaultFavouriteIsThereAndShown) {
  constexpr std::pair<StringId, uint16_t> kFavourites[] = {
      {2006, 10009}, {2052, 10009}, {1862, 10009}, {1866, 10009}, {1865, 10009}, {1869, 10009},
      {1872, 10009}, {1969, 10009}, {195, 10037},  {527, 10010},  {3057, 10010}, {38, 10015},
      {2463, 10015}, {36, 10089},   {1795, 10089}, {1240, 10015}};
  EnterSetup();
  for (const auto& [prompt, form] : kFavourites) {
    const auto& controls = Page(form).controls;
    const auto found = std::ranges::find(controls, prompt, &ControlRecord::prompt);
    ASSERT_NE(found, controls.end()) << prompt;
    EXPECT_EQ(ControlEvalCondition(**found), ControlCondResult::kNone) << prompt;
  }
}

TEST_F(BoardForms, TheDeleteListOffersStoredOptionsByTheirNumbers) {
  const auto add = [](uint16_t number, const char16_t* description, NodeKind kind) {
    const LoadOption option = {.attributes = LOAD_OPTION_ACTIVE,
                               .description = description,
                               .device_path = DevicePathAppendNode({}, kind, Bytes(4))};
    ASSERT_EQ(WriteVariable(LoadOptionName(u"Boot", number).c_str(), kGlobalVariableGuid,
                            kNonVolatileRuntime, SerializeLoadOption(option)),
              EFI_SUCCESS);
  };
  add(0x2001, u"Network", NodeKind::kFilePath);
  add(1, u"Hard Drive", NodeKind::kBbs);
  add(0, u"Not in the order", NodeKind::kFilePath);
  ASSERT_EQ(WriteOptionOrder(kBootOrderName, OptionOrder{0x2001, 1}), EFI_SUCCESS);
  EnterSetup();

  const ControlRecord& question = Question(board_forms::Question::kDeleteBootOption);
  const auto none = Pair(u"Select one to delete", 0xFFFF);
  const auto all = ElementsAre(none, Pair(u"Network", 0x2001), Pair(u"Not in the order", 0));
  EXPECT_THAT(Options(question), all);

  VarCacheSet(Number::kDeleteBootOption, 0, uint16_t{0x2001});
  EXPECT_EQ(ControlInvokeCallback(question, question.question_id, EngineAction::kChanging),
            EFI_SUCCESS);
  EXPECT_THAT(Options(question), ElementsAre(none, Pair(u"Not in the order", 0)));

  SetupDiscardChanges();
  EXPECT_THAT(Options(question), all);
}

TEST_F(BoardForms, MonitorReadingsFollowTheSensorsInAnyLanguage) {
  static int32_t level;  // The sensors' functions have no context.
  level = 0;
  static constexpr SensorReaderProtocol kSensors = {
      .ReadTemperature = [](SensorIndex) { return level; },
      .ReadVoltage = [](SensorIndex) { return level; },
      .ReadFanSpeed = [](SensorIndex) { return level; }};
  ASSERT_EQ(
      WriteVariable(u"PlatformLang", kGlobalVariableGuid, kNonVolatileRuntime, AsBytes("de-DE")),
      EFI_SUCCESS);
  EnterSetup();
  EXPECT_EQ(Text(Page(Form::kMonitor).title), u"Sensoren");

  const auto reading = [](uint16_t id) {
    ControlInvokeCallback(Question(id), id, EngineAction::kChanging);
    return Options(Question(id)).front().first;
  };
  EXPECT_EQ(reading(board_forms::Question::kCpuTemperature), u"N/A");
  ASSERT_EQ(InstallProtocol(&kSensors), EFI_SUCCESS);
  EXPECT_EQ(reading(board_forms::Question::kCpuFan), u"N/A");
  level = 1005;
  EXPECT_EQ(reading(board_forms::Question::kCpuTemperature), u"100°C / 212°F");
  EXPECT_EQ(reading(board_forms::Question::kCpuFan), u"1005 RPM");
  // Beside the hardware monitor, which writes volts with a point in every language.
  EXPECT_EQ(reading(board_forms::Question::kRail12V), u"1.005 V");
}

// A slot without a module says so in the language shown; a module's name reads alike in all.
TEST_F(BoardForms, MemoryModulesAreNamedInEveryLanguage) {
  static constexpr MemoryInfoProtocol kMemory = {.GetDimm = [](uint8_t slot, DimmRecord* record) {
    if (slot != 1) return EFI_NOT_FOUND;
    *record = {.name = u"Vorn DDR4-3200", .size = 8192, .speed = 3200};
    return EFI_SUCCESS;
  }};
  ASSERT_EQ(InstallProtocol(&kMemory), EFI_SUCCESS);
  EnterSetup();

  const auto module = [](uint8_t slot, const char* language) {
    return HiiGetStringById(Page(Form::kMemoryModules).handle,
                            board_forms::Label::kModuleName + slot, language)
        .value_or(u"");
  };
  const std::pair<const char*, std::u16string_view> kEmpty[] = {{"en-US", u"Not Installed"},
                                                                {"de-DE", u"Nicht installiert"},
                                                                {"ja-JP", u"未実装"},
                                                                {"ru-RU", u"Не установлен"}};
  for (const auto& [language, empty] : kEmpty) {
    EXPECT_EQ(module(0, language), empty) << language;
    EXPECT_EQ(module(1, language), u"Vorn DDR4-3200") << language;
  }
}

TEST_F(BoardForms, ConfigAccessServesItsOwnStoreOnlyAndWithinItsSize) {
  ASSERT_EQ(board::InstallForms(), EFI_SUCCESS);
  auto* access = LocateProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>();
  const char16_t* progress = nullptr;
  char16_t* results = nullptr;
  ASSERT_EQ(access->ExtractConfig(access, nullptr, &progress, &results), EFI_SUCCESS);
  const std::u16string all = results;
  LibBootServices->FreePool(results);
  const std::u16string header = all.substr(0, all.find(u"&OFFSET="));
  const Bytes before = ToBytes(AsBytes(Stored<DevicesStore>()));

  EXPECT_EQ(access->RouteConfig(access, all.c_str(), &progress), EFI_SUCCESS);
  const std::u16string beyond = header + u"&OFFSET=0&WIDTH=1&VALUE=41&OFFSET=400&WIDTH=1&VALUE=41";
  EXPECT_TRUE(EFI_ERROR(access->RouteConfig(access, beyond.c_str(), &progress)));
  std::u16string foreign = header + u"&OFFSET=0&WIDTH=1&VALUE=41";
  foreign.insert(foreign.find(u"&PATH="), u"0032");
  EXPECT_EQ(access->RouteConfig(access, foreign.c_str(), &progress), EFI_NOT_FOUND);
  EXPECT_EQ(ToBytes(AsBytes(Stored<DevicesStore>())), before);
}

}  // namespace
