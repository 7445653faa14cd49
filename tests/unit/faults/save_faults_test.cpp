// A write that fails anywhere in a save is never taken for a saved setup: each variable or file
// write of the path fails in turn, until the path makes no such write any more.

#include "engine/core/post/post_services.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/setup_service.h"
#include "platform/uefi/load_option.h"
#include "tests/fake/file_system.h"
#include "tests/support/setup_rig.h"
#include "tests/unit/faults/fail_each.h"

namespace {

class SaveFaults : public SetupRig {
 protected:
  void SetUp() override {
    fake::PowerOn();
    AddBootOption(1, u"First system");
    AddBootOption(2, u"Second system");
    InstallBoard();
    ASSERT_EQ(StartDriver(), EFI_SUCCESS);
    initial_variables_ = fake::Variables();
  }

  void AddBootOption(uint16_t number, const std::u16string& name) {
    order_.push_back(number);
    const LoadOption option = {LOAD_OPTION_ACTIVE, name, fake::PciPath(uint8_t(number + 10)), {}};
    ASSERT_EQ(WriteVariable(LoadOptionName(u"Boot", number).c_str(), kGlobalVariableGuid,
                            kNonVolatileRuntime, SerializeLoadOption(option)),
              EFI_SUCCESS);
    ASSERT_EQ(WriteOptionOrder(kBootOrderName, order_), EFI_SUCCESS);
  }

  // Setup with edits in two variables, the engine's and the boot order. A failed save leaves the
  // edits in place and may have written some of them, so a test puts the store back before each
  // attempt.
  void SetUpEdits() {
    EnterSetup();
    OpenTab(u"Boot");
    Choose(u"Fast Boot", u"Enabled");
    Choose(u"Boot Option #1", u"Second system");
  }

  bool EditsAreStored() {
    return Stored<SetupVariable>().fast_boot == 1 && ReadOptionOrder(kBootOrderName).at(0) == 2;
  }

  std::vector<uint16_t> order_;
  std::vector<fake::StoredVariable> initial_variables_;
};

// F10 saves the same way, and then resets, which would end the run.
TEST_F(SaveFaults, SaveChangesIsNeverSuccessWithoutTheEditsStored) {
  SetUpEdits();
  size_t failures_told = 0;
  FailEachInTurn(
      fake::Call::kSetVariable,
      [&] {
        fake::Variables() = initial_variables_;
        OpenTab(u"Exit");
        Activate(u"Save Changes");
        PressButtonNamed(u"Ok");
      },
      [&](bool met) {
        EXPECT_FALSE(HasReset());
        if (!Shows(u"could not be saved")) {
          // A write that failed lost nothing.
          EXPECT_TRUE(EditsAreStored());
          return;
        }
        EXPECT_TRUE(met) << "a save that met no failure failed";
        ++failures_told;
        Press(keys::kEnter);
        EXPECT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot));
      });
  EXPECT_GT(failures_told, 0u);
}

TEST_F(SaveFaults, SaveAsUserDefaultsSaysWhenItFailed) {
  SetUpEdits();
  FailEachInTurn(
      fake::Call::kSetVariable,
      [&] {
        OpenTab(u"Exit");
        Activate(u"Save as User Defaults");
        PressButtonNamed(u"Ok");
      },
      [&](bool met) {
        EXPECT_EQ(Shows(u"could not be saved"), met);
        if (met) Press(keys::kEnter);
      });
  // What was saved in the end comes back.
  OpenTab(u"Boot");
  Choose(u"Fast Boot", u"Disabled");
  OpenTab(u"Exit");
  Activate(u"Restore User Defaults");
  PressButtonNamed(u"Ok");
  OpenTab(u"Boot");
  EXPECT_EQ(ValueOf(u"Fast Boot"), u"Enabled");
}

}  // namespace
