// The XiFan page, worked as its user would: a kind is in force at once, a dragged manual curve
// once it is applied.

#include "gui/setup/board/xifan_page.h"

#include "engine/core/hii/hii_strings.h"
#include "gui/setup/board/fan_profiles.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/setup_service.h"
#include "gui/setup/setup_session.h"
#include "gui/toolkit/displays/fan_curve_chart.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/fan_controller.h"
#include "platform/vendor/fan_variables.h"
#include "tests/fake/inspect.h"
#include "tests/support/setup_rig.h"

namespace {

// Drives the XiFan page by keys, clicks and drags, then compares the places where a fan setting
// shows up: the cached variable, FanCurrentProfiles and the fan controller's registers. SetUp
// opens the page over ZO Mode, so leaving it leads back there. The helpers search the page's tree
// anew on every call, so they follow what the last click put on show. Tests that write the cached
// variables directly must call FanLoadSettings before the profiles reflect it.
class XiFanPageTest : public SetupRig {
 protected:
  // A failed ASSERT here keeps the test body from running, so the helpers can count on the page
  // being open.
  void SetUp() override {
    PowerOnIntoSetup();
    ASSERT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));
    Press({SCAN_F6});
    ASSERT_TRUE(GuiIsCurrentScreen(GuiSession().XiFanPageRoot));
  }

  // The callback cannot stop the walk, so the last check box visited wins; null means that the
  // page has none.
  static CView* CheckBox() {
    CView* box = nullptr;
    GuiItemTreeWalk(*GuiSession().XiFanPageRoot, [&](GuiItemNode& node) {
      if (node.type == Widget::kCheckBox) box = node.View();
    });
    return box;
  }

  // Asks the controller itself, not the cache, which tells a programmed setting from one that is
  // only stored. The result stays 0 if Read writes nothing.
  static uint8_t Register(uint8_t bank, uint8_t index) {
    uint8_t value = 0;
    LocateProtocol<FanRegisterProtocol>()->Read(bank, index, &value);
    return value;
  }

  // A reference into the cache, so each use sees what the page has written since; const keeps
  // checks from altering it.
  static const XiFanVariable& Cached() { return *GuiCachedVariable<XiFanVariable>(); }

  // The chart on show, and its points.
  static CFanCurveChart* Chart() {
    CFanCurveChart* shown = nullptr;
    GuiItemTreeWalk(*GuiSession().XiFanPageRoot, [&](GuiItemNode& node) {
      // The tree may hold charts that are hidden or have no view yet, so the view is tested before
      // its visibility.
      if (node.type == Widget::kFanCurveChart && node.View() && node.View()->GetVisible()) {
        shown = node.GetControl<CFanCurveChart>();
      }
    });
    return shown;
  }
  // Counts the chart's child views from zero, so Point(2) is the third; past the end it gives
  // null.
  static CView* Point(size_t index) {
    size_t i = 0;
    for (CView* point : Chart()->GetChildHostView()->GetChildren()) {
      if (i++ == index) return point;
    }
    return nullptr;
  }
  // Matches the text as displayed, in the current language. A button that is not found reads as
  // kHidden, the same as one that is hidden.
  static ItemState StateOfButton(std::u16string_view text) {
    ItemState state = ItemState::kHidden;
    GuiItemTreeWalk(*GuiSession().XiFanPageRoot, [&](GuiItemNode& node) {
      if (node.type == Widget::kButton && node.item.data.string_id != 0 &&
          EngineText(node.item.data.string_id) == text && node.GetControl()) {
        state = node.GetControl()->GetState();
      }
    });
    return state;
  }
};

// Opened over Advanced Mode, as over ZO Mode, it leaves that screen in sight above and below.
TEST_F(XiFanPageTest, TheScreenBehindStaysInSightAboveAndBelow) {
  // SetUp opened the page over ZO Mode; it is closed first so that it can be opened again over
  // Advanced Mode.
  Press(keys::kEscape);
  Press({SCAN_F7});
  ASSERT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot));
  // Both colours must be taken before the page opens, as they are the measure for the same spots
  // afterwards.
  const kit::Color top = ColorAt({10, 10});
  const kit::Color bottom = ColorAt({500, 740});
  Press({SCAN_F6});
  ASSERT_TRUE(GuiIsCurrentScreen(GuiSession().XiFanPageRoot));
  SaveScreenshot("xifan_over_advanced");
  for (const auto& [spot, behind] : {std::pair{Spot{10, 10}, top}, {Spot{500, 740}, bottom}}) {
    const kit::Color shown = ColorAt(spot);
    // The mask drops the top byte, so a pixel with only that byte set still counts as black.
    EXPECT_NE(shown & 0xFFFFFF, 0u) << "not a black band";
    EXPECT_LE(shown & 0xFF, behind & 0xFF) << "dimmed";
  }
}

TEST_F(XiFanPageTest, FullSpeedIsAppliedAtOnceAndLeavesUndoAndApplyOff) {
  SaveScreenshot("xifan_page");
  EXPECT_FALSE(Shows(u"PWM")) << "the CPU fan has no choice of mode";
  ClickText(u"Full Speed");
  // Full speed is stored as control kOff, which overrides whatever profile the fan has stored.
  EXPECT_EQ(Cached().fan[0].control, XiFanControl::kOff);
  EXPECT_EQ(FanCurrentProfiles[0].kind, FanProfileKind::kFullSpeed);
  // Apply has not been clicked, so the click on the kind alone must have programmed this.
  EXPECT_EQ(Register(0, 0x63), 0xFF);
  EXPECT_EQ(StateOfButton(u"Apply"), ItemState::kDisabled);
}

TEST_F(XiFanPageTest, DraggedManualPointIsProgrammedWhenApplied) {
  ClickText(u"Manual");
  // Read after Manual is chosen, because a kind takes effect at once and could itself change the
  // register.
  const uint8_t slope = Register(0, 0x64);
  const uint8_t middle_duty = Cached().fan[0].middle_duty[0];
  const CView* point = Point(2);
  // Screen y grows downwards, so -40 pulls the point up, towards a higher duty; hence the greater
  // middle_duty expected after Apply.
  Drag(point, Spot(point, 10, -40), 6);
  Advance(200);
  EXPECT_EQ(StateOfButton(u"Apply"), ItemState::kNormal);
  SaveScreenshot("xifan_manual_drag");
  EXPECT_EQ(Register(0, 0x64), slope) << "nothing is programmed before Apply";

  ClickText(u"Apply");
  EXPECT_GT(Cached().fan[0].middle_duty[0], middle_duty);
  EXPECT_NE(Register(0, 0x64), slope);
  // Only the top bit is checked; the other seven may hold anything.
  EXPECT_EQ(Register(2, 0x11) & 0x80, 0x80);
  EXPECT_EQ(Cached().fan[0].profile, XiFanProfile::kManual);
  EXPECT_EQ(StateOfButton(u"Apply"), ItemState::kDisabled);

  ClickText(u"Exit (ESC)");
  EXPECT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));
}

TEST_F(XiFanPageTest, ChassisFansOfferTheirModeAndFanOff) {
  ClickText(u"CHA1 FAN");
  EXPECT_TRUE(Shows(u"PWM"));
  EXPECT_FALSE(Shows(u"Fan off")) << "only in DC mode";
  ClickText(u"DC");
  // The mode, like the kind, reaches the cache without Apply, whereas the fan-off choice below is
  // applied by the button.
  EXPECT_EQ(Cached().fan[1].control, XiFanControl::kDc);
  ClickText(u"Manual");
  Click(CheckBox());
  EXPECT_TRUE(Chart()->GetFanOff());
  SaveScreenshot("xifan_chassis");
  EXPECT_EQ(StateOfButton(u"Apply"), ItemState::kNormal);
  ClickText(u"Apply");
  EXPECT_EQ(Cached().fan[1].allow_fan_off, 1);
}

// The control byte picks the stored profile, unless it leaves that to the board's features.
TEST_F(XiFanPageTest, ControlModeChoosesTheKindAndTheStoredProfile) {
  // In the first case kOff wins over the stored kSilent and gives full speed; in the others the
  // stored profile decides the kind.
  const struct {
    XiFanControl control;
    XiFanProfile profile;
    FanProfileKind kind;
    FanProfileSet set;
  } cases[] = {
      {XiFanControl::kOff, XiFanProfile::kSilent, FanProfileKind::kFullSpeed, FanProfileSet::kPwm},
      {XiFanControl::kPwm, XiFanProfile::kTurbo, FanProfileKind::kTurbo, FanProfileSet::kPwm},
      {XiFanControl::kDc, XiFanProfile::kManual, FanProfileKind::kManual, FanProfileSet::kDc},
  };
  auto& fans = *GuiCachedVariable<XiFanVariable>();
  for (const auto& [control, profile, kind, set] : cases) {
    fans.fan[1].control = control;
    fans.fan[1].profile = profile;
    FanLoadSettings();
    EXPECT_EQ(FanCurrentProfiles[1].kind, kind);
    EXPECT_EQ(FanCurrentProfiles[1].set, set);
    // The set decides the floor: 153 for kDc, 51 for kPwm, which the kOff case also uses.
    EXPECT_EQ(FanCurrentProfiles[1].minimum_duty, set == FanProfileSet::kDc ? 153u : 51u);
  }
  EXPECT_EQ(FanCurrentProfiles[0].set, FanProfileSet::kFixed) << "the CPU fan has no choice";
}

TEST_F(XiFanPageTest, SettingsThatNoFanTakesAndCurvesThatNoFanFollowsAreStandardAgain) {
  auto& fans = *GuiCachedVariable<XiFanVariable>();
  auto& presets = *GuiCachedVariable<XiFanConfigVariable>();
  // Copies, taken before the damage below; references would change along with the cache and make
  // the comparisons pass for nothing.
  const XiFanVariable sound = fans;
  const XiFanConfigVariable sound_presets = presets;
  fans.fan[1].control = XiFanControl::kPwm;
  fans.fan[1].profile = XiFanProfile::kTurbo;
  fans.fan[2].profile = static_cast<XiFanProfile>(0xC3);
  fans.fan[0].middle_duty[1] = 201;
  presets.base[2][1].temperature[1] = 5;  // Below the point before it.
  FanLoadSettings();
  FanLoadSettings();

  // Repair goes fan by fan: one bad duty puts all of fan 0 back, while fan 1 keeps its Turbo.
  EXPECT_EQ(std::memcmp(&fans.fan[0], &sound.fan[0], sizeof fans.fan[0]), 0);
  EXPECT_EQ(std::memcmp(&fans.fan[2], &sound.fan[2], sizeof fans.fan[2]), 0);
  EXPECT_EQ(FanCurrentProfiles[1].kind, FanProfileKind::kTurbo) << "a sound fan keeps its own";
  EXPECT_EQ(std::memcmp(&presets, &sound_presets, sizeof presets), 0);

  presets.silent_increment[0][2] = 90;  // Silent would leave the chart.
  FanLoadSettings();
  EXPECT_EQ(std::memcmp(&presets, &sound_presets, sizeof presets), 0);
  const std::string log = fake::DebugLog();
  for (const std::string line : {"variable XiFan: holds settings that no fan takes",
                                 "variable XiFanConfig: holds curves that no fan can follow"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
    // First and last match coincide only if the line was logged once. The curves were spoilt
    // twice, by the 5 and then by the 90, so the second repair must not log again.
    EXPECT_EQ(log.find(line), log.rfind(line)) << line;
  }
}

// The board calibrates while the request is being installed, so the page reads the result at once.
TEST_F(XiFanPageTest, OptimizeAllTakesTheCalibratedMinimumDuties) {
  // Zero beforehand shows that the duty found later comes from this click.
  EXPECT_FALSE(Stored<FanCalibrateDataVariable>().minimum_duty[0]);
  ClickText(u"Optimize All");
  const FanCalibrateDataVariable calibrated = Stored<FanCalibrateDataVariable>();
  EXPECT_NE(calibrated.minimum_duty[0], 0);
  EXPECT_TRUE(GuiIsCurrentScreen(GuiSession().XiFanPageRoot));
  EXPECT_EQ(StateOfButton(u"Apply"), ItemState::kDisabled);
}

}  // namespace
