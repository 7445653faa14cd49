// What other drivers get from the running setup: dialogs, variables, and a place for their forms.

#include "engine/core/hii/hii_strings.h"
#include "engine/core/post/post_services.h"
#include "engine/forms/browser/form_browser.h"
#include "engine/front_end.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/screen_scale.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/vendor/setup_service.h"
#include "tests/support/setup_rig.h"
#include "tests/unit/gui/setup/lamp.forms.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

class DialogTest : public SetupRig {
 protected:
  void SetUp() override {
    EnterSetup();
    post_ = LocateProtocol<PostServicesProtocol>();
  }

  void Ask(MessageBoxType type) {
    Do([=, this] { post_->PostShowMessageBox(u"Title", u"Question", type, &answer_); });
  }

  void Offer(std::vector<SelectionBoxEntry> entries) {
    EFI_HII_HANDLE strings = fake::AddStrings({{2, u"Pick"}, {3, u"Red"}, {4, u"Blue"}});
    Do([=, this]() mutable {
      status_ = post_->PostShowSelectionBox(strings, 2, kInvalidStringId, entries.data(),
                                            entries.size(), &selection_);
    });
  }

  PostServicesProtocol* post_ = nullptr;
  uint8_t answer_ = 0xEE;
  uint16_t selection_ = 0xEE;
  EFI_STATUS status_ = EFI_NOT_STARTED;
};

TEST_F(DialogTest, MessageBoxAnswersByItsButtons) {
  Ask(MessageBoxType::kOk);
  EXPECT_THAT(ShownTexts(), ElementsAre(u"Title", u"Question", u"Ok"));
  Press({SCAN_F5});
  EXPECT_TRUE(Shows(u"Question")) << "hot keys rest while a dialog runs";
  Press(keys::kEnter);
  EXPECT_EQ(answer_, 0);

  Ask(MessageBoxType::kYesNo);
  ClickText(u"No");
  EXPECT_EQ(answer_, 1);

  answer_ = 0;
  Ask(MessageBoxType::kOkCancel);
  EXPECT_THAT(ShownTexts(), ElementsAre(u"Title", u"Question", u"Ok", u"Cancel"));
  Press(keys::kEscape);
  EXPECT_EQ(answer_, 1);
  EXPECT_THAT(FocusedTexts(), Contains(u"System Language"));
}

TEST_F(DialogTest, TextInputCommitsOnEnterOrOkAndKeepsTheTextOnCancel) {
  auto* service = LocateProtocol<SetupServiceProtocol>();
  EFI_HII_HANDLE strings = fake::AddStrings({{2, u"Profile Name"}, {3, u"Name the file:"}});
  char16_t text[9] = u"old";
  const auto ask = [&] { Do([&] { status_ = service->TextInputPopup(strings, 2, 3, text, 8); }); };

  ask();
  EXPECT_TRUE(Shows(u"Profile Name"));
  EXPECT_TRUE(Shows(u"Name the file:"));
  SaveScreenshot("text_input_popup");
  Type(u"-new-and-long");
  Press(keys::kEnter);
  EXPECT_EQ(status_, EFI_SUCCESS);
  EXPECT_EQ(std::u16string(text), u"old-new-");

  ask();
  Type(u"x");
  Press(keys::kEscape);
  EXPECT_FALSE(Shows(u"Profile Name"));
  EXPECT_EQ(std::u16string(text), u"old-new-");

  ask();
  Press({SCAN_END});
  Press({.character = CHAR_BACKSPACE});
  ClickText(u"Ok");
  EXPECT_EQ(std::u16string(text), u"old-new");
}

TEST_F(DialogTest, SelectionBoxReturnsTheCallersIndexAndForgetsIt) {
  const auto entry = [](uint16_t string_id) {
    SelectionBoxEntry made;
    made.string_id = string_id;
    return made;
  };
  Offer({entry(1), entry(3), entry(4)});
  Press(keys::kDown);
  Press(keys::kEnter);
  EXPECT_EQ(status_, EFI_SUCCESS);
  EXPECT_EQ(selection_, 2);

  Offer({entry(3), entry(4)});
  Press(keys::kEscape);
  EXPECT_EQ(status_, EFI_UNSUPPORTED);

  status_ = EFI_NOT_STARTED;
  Offer({entry(1)});
  EXPECT_EQ(status_, EFI_UNSUPPORTED);
  EXPECT_TRUE(Shows(u"No Valid File Available"));
}

TEST_F(DialogTest, ProgressBoxNeverClaimsToBeDone) {
  const auto progress = [this](ProgressBoxOperation operation, size_t percentage) {
    Do([=, this] {
      DialogKeyEntry key;
      post_->PostProgressBox(operation, u"Work", u"Wait", nullptr, percentage, nullptr, &key);
    });
    return ShownTexts().back();
  };
  progress(ProgressBoxOperation::kOpen, 0);
  EXPECT_EQ(progress(ProgressBoxOperation::kUpdate, 42), u"Progress: 42%");
  for (const auto* dots : {u"", u".", u"..", u"...", u""}) {
    EXPECT_EQ(progress(ProgressBoxOperation::kUpdate, 100),
              u"Progress: 99%" + std::u16string(dots));
  }
  progress(ProgressBoxOperation::kClose, 0);
  Press({SCAN_F1});
  EXPECT_TRUE(Shows(u"General Help"));
}

TEST_F(DialogTest, SetupServiceReachesTheCacheItself) {
  SetupServiceProtocol* service = LocateProtocol<SetupServiceProtocol>();
  ASSERT_NE(service, nullptr);
  void* buffer = nullptr;
  size_t size = 0;
  EXPECT_EQ(service->GetCachedVariable(u"Setup", &kGlobalVariableGuid, &buffer, &size),
            EFI_NOT_FOUND);
  ASSERT_EQ(service->GetCachedVariable(u"Setup", &kSetupGuid, &buffer, &size), EFI_SUCCESS);
  static_cast<SetupVariable*>(buffer)->fast_boot = 1;
  OpenTab(u"Boot");
  EXPECT_EQ(ValueOf(u"Fast Boot"), u"Enabled");

  SetupVariableTables tables{};
  ASSERT_EQ(service->GetVariableTables(&tables), EFI_SUCCESS);
  const auto* first = reinterpret_cast<const SetupVariableRecord*>(
      reinterpret_cast<const uint8_t*>(tables.variables) + tables.variables[1]);
  EXPECT_EQ(std::u16string(first->name), u"Setup");
  EXPECT_EQ(tables.cache[0].buffer, buffer);

  ASSERT_EQ(service->WriteVariable(0, buffer, size), EFI_SUCCESS);
  const PoolPtr<SetupVariable> stored(static_cast<SetupVariable*>(service->ReadVariable(0, &size)));
  EXPECT_EQ(stored->fast_boot, 1);
}

TEST_F(SetupRig, WithoutAPointerDriverSetupDoesNotStart) {
  board::settings.absent = "pointer";
  StartSystem();
  EXPECT_EQ(GuiSetupEntry(), EFI_NOT_FOUND);
}

TEST_F(SetupRig, DisplayWithoutTheUsualModeIsScaledTo) {
  BringUpBoard();
  fake::Display().SetModes({{1920, 1080}});
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  EnterSetup();
  EXPECT_FLOAT_EQ(GuiScreenMode().GuiScaleX, 1.875f);
  ClickText(u"Tuning");
  Advance(500, 100);
  EXPECT_EQ(PageTitle(), u"Tuning");
  SaveScreenshot("advanced_1920");
}

// A driver with a formset of its own.
class DriverFormTest : public SetupRig, EFI_HII_CONFIG_ACCESS_PROTOCOL {
 protected:
  using Lamp = lamp_forms::LampStore;

  DriverFormTest() : EFI_HII_CONFIG_ACCESS_PROTOCOL{} {}

  void SetUp() override {
    StartSystem();
    ExtractConfig = [](auto*, auto, auto, auto) { return EFI_NOT_FOUND; };
    RouteConfig = [](auto*, auto, auto) { return EFI_NOT_FOUND; };
    Callback = [](Self* self, EFI_BROWSER_ACTION action, uint16_t question, uint8_t, void* value,
                  EFI_BROWSER_ACTION_REQUEST* request) {
      if (action != EFI_BROWSER_ACTION_CHANGING) return EFI_UNSUPPORTED;
      auto& test = *static_cast<DriverFormTest*>(self);
      if (test.answer_) *static_cast<uint8_t*>(value) = *test.answer_;
      return test.on_changing_(question, request);
    };
    StoreLamp(5);
    EFI_HANDLE device = fake::AddDevice(fake::PciPath(9));
    ASSERT_EQ(InstallProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(device, this), EFI_SUCCESS);
    package_ = fake::AddPackageList(lamp_forms::PackageList(), device);
  }

  static void StoreLamp(uint8_t level, uint8_t hours = 0) {
    Lamp lamp{};
    lamp.level = level;
    lamp.hours = hours;
    ASSERT_EQ(WriteVariable(Lamp::kName, Lamp::kGuid, kNonVolatileBoot, AsBytes(lamp)),
              EFI_SUCCESS);
  }

  void OpenLampPage() {
    EnterSetup();
    OpenTab(u"Advanced");
    Activate(u"Lamp");
  }

  static EFI_HII_DATABASE_PROTOCOL* Database() {
    return LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  }

  void Republish() {
    const auto* list =
        reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(lamp_forms::PackageList().data());
    ASSERT_EQ(Database()->UpdatePackageList(Database(), package_, list), EFI_SUCCESS);
  }

  void SendForm() {
    Launch([this] {
      FormBrowser2Protocol.SendForm(&FormBrowser2Protocol, &package_, 1, nullptr, 0, nullptr,
                                    nullptr);
    });
  }

  EFI_HII_HANDLE package_ = nullptr;
  std::function<EFI_STATUS(uint16_t, EFI_BROWSER_ACTION_REQUEST*)> on_changing_ = [](auto, auto) {
    return EFI_SUCCESS;
  };
  // The first byte of the value that the driver hands back from a change, when it changes it.
  std::optional<uint8_t> answer_;
};

TEST_F(DriverFormTest, RefusalKeepsTheValueAndThePage) {
  OpenLampPage();
  EXPECT_EQ(ValueOf(u"Colour"), u"0");
  Enter(u"Colour", u"ff8000");
  EXPECT_EQ(ValueOf(u"Colour"), u"FF8000");

  on_changing_ = [](auto, auto) { return EFI_ACCESS_DENIED; };
  Enter(u"Level", u"9");
  EXPECT_EQ(ValueOf(u"Level"), u"5");
  Activate(u"Details");
  EXPECT_EQ(PageTitle(), u"Lamp");
}

TEST_F(DriverFormTest, CallbackAppliesOrDiscardsItsPage) {
  OpenLampPage();
  const auto answer_action_with = [this](EFI_BROWSER_ACTION_REQUEST wanted) {
    on_changing_ = [wanted](uint16_t question, EFI_BROWSER_ACTION_REQUEST* request) {
      if (question == lamp_forms::Question::kApply) *request = wanted;
      return EFI_SUCCESS;
    };
  };
  answer_action_with(EFI_BROWSER_ACTION_REQUEST_FORM_APPLY);
  Enter(u"Level", u"7");
  Activate(u"Apply");
  EXPECT_EQ(Stored<Lamp>().level, 7);

  answer_action_with(EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD);
  Enter(u"Level", u"8");
  Activate(u"Apply");
  EXPECT_EQ(ValueOf(u"Level"), u"7");

  answer_action_with(EFI_BROWSER_ACTION_REQUEST_FORM_APPLY);
  fake::ProtectVariable(Lamp::kName, Lamp::kGuid);
  Enter(u"Level", u"9");
  Activate(u"Apply");
  EXPECT_TRUE(Shows(u"could not be saved"));
}

// The value that a driver hands back is taken, unless the driver has the page discarded with it.
TEST_F(DriverFormTest, AnAnswerThatDiscardsThePageIsNotTaken) {
  OpenLampPage();
  answer_ = 9;
  on_changing_ = [](uint16_t question, EFI_BROWSER_ACTION_REQUEST* request) {
    if (question == lamp_forms::Question::kLevel)
      *request = EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD;
    return EFI_SUCCESS;
  };
  Enter(u"Level", u"8");
  EXPECT_EQ(ValueOf(u"Level"), u"5");

  on_changing_ = [](auto, auto) { return EFI_SUCCESS; };
  Enter(u"Level", u"8");
  EXPECT_EQ(ValueOf(u"Level"), u"9");
}

// A question with a refresh period follows its store, but not while the toolkit holds the page's
// refresh (a page sliding, a drop-down list open) nor while a picker is open over the rows.
TEST_F(DriverFormTest, QuestionWithARefreshPeriodFollowsItsStore) {
  OpenLampPage();
  CInputManager& input = CInputManager::Instance();
  const struct {
    const char* held_by;
    bool page_refresh;
    bool row_refresh;
  } kHolds[] = {{"the toolkit", false, true}, {"a picker", true, false}};
  for (const auto& hold : kHolds) {
    SCOPED_TRACE(hold.held_by);
    input.AllowPageRefresh(hold.page_refresh);
    input.GetRowRefresh().GuiPeriodicRefreshOn = hold.row_refresh;
    StoreLamp(5, 12);
    Advance(2100, 300);
    EXPECT_EQ(ValueOf(u"Hours"), u"0");
  }
  input.AllowPageRefresh(true);
  input.GetRowRefresh().GuiPeriodicRefreshOn = true;
  Advance(2100, 300);
  EXPECT_EQ(ValueOf(u"Hours"), u"12");
}

TEST_F(DriverFormTest, PageThatIsReplacedKeepsTheFocusAndOneThatGoesLeadsBack) {
  OpenLampPage();
  on_changing_ = [this](auto, auto) { return Republish(), EFI_SUCCESS; };
  Activate(u"Apply");
  EXPECT_EQ(PageTitle(), u"Lamp");
  EXPECT_THAT(FocusedTexts(), Contains(u"Apply"));

  ASSERT_EQ(Database()->RemovePackageList(Database(), package_), EFI_SUCCESS);
  Advance(1200, 300);
  EXPECT_EQ(PageTitle(), u"Advanced");
  EXPECT_EQ(Row(u"Lamp"), nullptr);
  EXPECT_NE(FocusedNode(), nullptr);
}

TEST_F(DriverFormTest, SendFormShowsThatFormAloneAndSetupStillOpensAfterwards) {
  SendForm();
  EXPECT_EQ(PageTitle(), u"Lamp");
  EXPECT_FALSE(Shows(u"Tuning"));
  Activate(u"Details");
  Press(keys::kEscape, 2);
  PressButtonNamed(u"Ok");
  ASSERT_FALSE(IsRunning());
  EXPECT_EQ(LocateProtocol<PostServicesProtocol>()->PostShowMessageBox, PostShowMessageBox);

  OpenLampPage();
  EXPECT_TRUE(Shows(u"Advanced\\Lamp"));
}

}  // namespace
