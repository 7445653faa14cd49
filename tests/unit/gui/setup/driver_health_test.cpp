// The Driver Health page lists the drivers that report their health, and repairs a controller.

#include "tests/support/setup_rig.h"

namespace {

using testing::Contains;

class DriverHealthTest : public SetupRig {
 protected:
  void Open() {
    EnterSetup();
    OpenTab(u"Advanced");
    Activate(u"Driver Health");
  }
};

TEST_F(DriverHealthTest, ADriverIsNamedInItsFirstLanguageWithItsState) {
  Open();
  EXPECT_THAT(Prompts(), Contains(u"VORN SATA Driver     Healthy"));
}

TEST_F(DriverHealthTest, AControllerThatNeedsARepairIsRepaired) {
  board::settings.storage_health = 1;
  Open();
  Activate(u"VORN SATA Driver     Repair Required");
  EXPECT_THAT(Prompts(), Contains(u"Chipset SATA Controller     Repair Required"));
  EXPECT_THAT(Prompts(), Contains(u"Halden HD2072 2TB     Healthy"));
  SaveScreenshot("controller_health");
  Activate(u"Chipset SATA Controller     Repair Required");
  Press(keys::kEscape);
  Activate(u"VORN SATA Driver     Healthy");
  // Listed afresh: each controller once, in its present state.
  EXPECT_THAT(Prompts(), Contains(u"Chipset SATA Controller     Healthy").Times(1));
}

}  // namespace
