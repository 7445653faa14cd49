// The XiFan Control page: the three fans, a chart of the chosen fan's curve, its profile kinds and,
// in Manual, three points that the user drags. What the page chooses is in force at once; the
// variable reaches storage when setup saves.

#include "gui/setup/board/xifan_page.h"

#include <array>

#include "engine/core/hii/hii_strings.h"
#include "engine/front_end.h"
#include "gui/setup/board/fan_chart.h"
#include "gui/setup/board/fan_profiles.h"
#include "gui/setup/hot_keys.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/theme.h"
#include "gui/setup/tool_tips.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/controls/check_box.h"
#include "gui/toolkit/controls/switch.h"
#include "gui/toolkit/displays/fan_curve_chart.h"
#include "gui/toolkit/input/input_manager.h"
#include "platform/uefi/services.h"
#include "platform/vendor/fan_controller.h"
#include "platform/vendor/fan_variables.h"
#include "strings/xifan.h"

namespace {

enum : NodeId {
  kChartFrame = 1,
  kChartFrameEditing,
  kFanColumn,
  kFanList,
  kSwitchPanel,
  kTypeSwitch,
  kChartArea,
  kFanOffBox,
  kFanOffLabel,
  kUndoButton,
  kApplyButton,
  kFanButton,
  kChart,
  kPoint,
  kLowerPanel,
  kProfileRow,
  kButtonRow,
  kKindButtonFirst,  // One for each kind, in the order of `FanProfileKind`.
};

constexpr int32_t kChartWidth = 515;
constexpr int32_t kChartHeight = 266;
constexpr int32_t kChartMargin = 10;
constexpr int32_t kPointSize = 21;
constexpr uint32_t kFullDuty = 255;

// What the page's handlers share, besides the chart's own state.
bool XiFanSwitchOn = true;  // PWM.
bool XiFanFanOff = false;
GuiItemNode* XiFanCurrentChart = nullptr;
// The charts' profiles, in pixels, in the order of `FanTable`.
std::array<FanProfile, kXiFanCount> XiFanChartProfiles = {};

void XiFanOptimizeAll();
void XiFanKindChosen(GuiItem& button);
void XiFanTypeSwitchChanged();
void XiFanFanOffToggled();
void XiFanUndo();
void XiFanApply();
void XiFanExit();
void XiFanFanButtonEvent(GuiItem& button, const ItemAction& action);
void XiFanChartChanged();

constexpr NodeId KindButton(FanProfileKind kind) {
  return kKindButtonFirst + static_cast<NodeId>(kind);
}

constexpr LayoutProperty kKindButtonStyle[] = {
    {Prop::kFontSize, theme::kBodyText},
    {Prop::kHorizontalAlign, ViewAlign::kCentre},
    {Prop::kVerticalAlign, ViewAlign::kCentre},
    {Prop::kTextColor, theme::kWhite},
    {Prop::kFocusTextColor, theme::kCyan},
    {Prop::kHoverTextColor, theme::kCyan},
    {Prop::kHoverFocusTextColor, theme::kCyan},
    {Prop::kDisabledTextColor, theme::kDisabled},
    {Prop::kPicture, Pic::kXiFanKindButton},
    {Prop::kFocusPicture, Pic::kXiFanKindButtonFocus},
    {Prop::kHoverPicture, Pic::kXiFanKindButtonHover},
    {Prop::kHoverFocusPicture, Pic::kXiFanKindButtonFocus},
    {Prop::kActiveMarkTextColor, theme::kCyan},
};

constexpr GuiItemTableRow KindRow(int32_t x, StringId text, FanProfileKind kind) {
  return {.key = KindButton(kind),
          .parent = kProfileRow,
          .type = Widget::kButton,
          .box = {x, 11, 80, 47},
          .style = kKindButtonStyle,
          .text = text,
          .handler = XiFanKindChosen};
}

constexpr GuiItemTableRow kXiFanPageTable[] = {
    // The screen that it was opened from stays in sight above and below, dimmed.
    {.type = Widget::kPage,
     .box = theme::kFullScreen,
     .style = theme::kScreen,
     .kind = ItemKind::kPopup},
    theme::Shade(),
    theme::PageBand(),
    {.key = kChartFrame,
     .type = Widget::kPicture,
     .box = {304, 233, 546, 289},
     .picture = Pic::kXiFanChartFrame},
    {.key = kChartFrameEditing,
     .type = Widget::kPicture,
     .box = {304, 233, 546, 289},
     .picture = Pic::kXiFanChartFrameEditing},
    {.type = Widget::kText,
     .box = {130, 106, 400},
     .style = theme::kTitle,
     .text = Str::kXiFanTitle},
    {.type = Widget::kText,
     .box = {130, 134, 761},
     .style = theme::kNote,
     .text = Str::kXiFanExplanation},

    {.key = kFanColumn, .type = Widget::kPage, .box = {133, 239, 128, 332}},
    {.parent = kFanColumn,
     .type = Widget::kButton,
     .box = {0, 0, 128, 30},
     .style = theme::kButton,
     .text = Str::kXiFanOptimizeAll,
     .handler = XiFanOptimizeAll},
    {.parent = kFanColumn,
     .type = Widget::kPicture,
     .box = {0, 39, 128, 1},
     .style = theme::kHairlineSurface},
    {.key = kFanList,
     .parent = kFanColumn,
     .type = Widget::kVerticalList,
     .box = {0, 45, 128, 287}},
    {.type = Widget::kPicture, .box = {280, 230, 1, 390}, .style = theme::kHairlineSurface},

    {.key = kSwitchPanel, .type = Widget::kPage, .box = {331, 197, 496, 37}},
    {.key = kTypeSwitch,
     .parent = kSwitchPanel,
     .type = Widget::kSwitch,
     .box = {303, 8, 188, 25},
     .style = theme::kSwitch,
     .bind = &XiFanSwitchOn,
     .handler = XiFanTypeSwitchChanged,
     .extra = {{Prop::kSwitchLabelMode, SwitchLabelMode::kPwmDc}}},
    {.key = kChartArea, .type = Widget::kPage, .box = {325, 244, kChartWidth, kChartHeight}},

    {.key = kLowerPanel, .type = Widget::kPage, .box = {285, 555, 739, 149}},
    {.key = kProfileRow,
     .parent = kLowerPanel,
     .type = Widget::kPage,
     .box = {40, 4, 700, 85},
     .extra = {{Prop::kTracksActiveLeaf, true}}},
    {.parent = kProfileRow,
     .type = Widget::kPicture,
     .box = {39, 27, 341, 15},
     .picture = Pic::kXiFanProfileRail},
    KindRow(0, Str::kXiFanStandard, FanProfileKind::kStandard),
    KindRow(85, Str::kXiFanSilent, FanProfileKind::kSilent),
    KindRow(170, Str::kXiFanTurbo, FanProfileKind::kTurbo),
    KindRow(255, Str::kXiFanFullSpeed, FanProfileKind::kFullSpeed),
    KindRow(340, Str::kXiFanManual, FanProfileKind::kManual),
    {.key = kFanOffBox,
     .parent = kProfileRow,
     .type = Widget::kCheckBox,
     .box = {476, 26, 18, 18},
     .bind = &XiFanFanOff,
     .handler = XiFanFanOffToggled},
    {.key = kFanOffLabel,
     .parent = kProfileRow,
     .type = Widget::kText,
     .box = {504, 26, 120},
     .style = theme::kBody,
     .text = Str::kXiFanFanOff},
    {.key = kButtonRow, .parent = kLowerPanel, .type = Widget::kPage, .box = {40, 85, 680, 64}},
    theme::DialogButton(0, 19, Str::kXiFanUndo, XiFanUndo, kUndoButton, kButtonRow),
    theme::DialogButton(290, 19, Str::kXiFanApply, XiFanApply, kApplyButton, kButtonRow),
    theme::DialogButton(430, 19, Str::kXiFanExit, XiFanExit, 0, kButtonRow),
};

// The profile set that a chart's fan offers no choice of.
constexpr bool IsFixed(FanProfileSet set) { return set == FanProfileSet::kFixed; }

GuiItemNode* Find(NodeId id) { return GuiItemFindById(XiFanRoot, id); }

CFanCurveChart* ChartOf(const GuiItemNode* node) {
  return node ? node->GetControl<CFanCurveChart>() : nullptr;
}
CFanCurveChart* CurrentChart() { return ChartOf(XiFanCurrentChart); }

size_t FanIndexOf(uint32_t fan_id) {
  for (size_t i = 0; i < kXiFanCount; ++i) {
    if (FanTable[i].id == fan_id) return i;
  }
  return 0;
}

void SetShown(NodeId id, bool shown) {
  if (GuiItemNode* node = Find(id); node && node->View()) node->View()->SetVisible(shown);
}

// A control that is off looks gray and lets the pointer pass.
void SetUsable(GuiItemNode* node, bool usable) {
  if (!node) return;
  GuiItemSetState(node, usable ? ItemState::kNormal : ItemState::kDisabled);
  if (node->View()) node->View()->SetAcceptsPointer(usable);
}

// The chosen fan and the kind in force keep a cyan text when the focus is elsewhere.
void ShowChosen(GuiItemNode* node, bool chosen) {
  if (!node || !node->GetControl()) return;
  node->GetControl()->GetLook(Look::kNormal).text_color = chosen ? theme::kCyan : theme::kWhite;
  node->GetControl()->UpdateAppearance();
}

void MarkChosenButtons() {
  const CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  for (NodeId id = kKindButtonFirst; id <= KindButton(FanProfileKind::kFullSpeed); ++id) {
    ShowChosen(Find(id), id == KindButton(chart->GetCurveMode()));
  }
  if (GuiItemNode* list = Find(kFanList)) {
    for (const auto& button : list->children) {
      ShowChosen(button.get(), button->item.data.index == chart->GetFanId());
    }
  }
}

void XiFanFocusKind(FanProfileKind kind) {
  MarkChosenButtons();
  if (GuiItemNode* button = Find(KindButton(kind)); button && button->View()) {
    CInputManager::Instance().SetFocus(button->View());
  }
}

void XiFanShowTypeSwitch(bool on) {
  SetShown(kTypeSwitch, on);
  SetShown(kSwitchPanel, on);
}

void XiFanSetUndoApplyDisabled(bool off) {
  SetUsable(Find(kUndoButton), !off);
  SetUsable(Find(kApplyButton), !off);
}

void XiFanUpdateFanOffControls(bool offered, FanProfileKind kind) {
  SetShown(kFanOffBox, offered);
  SetShown(kFanOffLabel, offered);
  if (!offered) return;
  const bool usable = kind == FanProfileKind::kManual;
  SetUsable(Find(kFanOffBox), usable);
  SetUsable(Find(kFanOffLabel), usable);
}

void XiFanShowChartFrame(bool normal) {
  SetShown(kChartFrame, normal);
  SetShown(kChartFrameEditing, !normal);
}

void XiFanHideCharts() {
  if (GuiItemNode* area = Find(kChartArea)) {
    for (const auto& chart : area->children) {
      if (chart->View()) chart->View()->SetVisible(false);
    }
  }
}

GuiItemNode* XiFanFindChart(StringId name) {
  GuiItemNode* area = Find(kChartArea);
  if (!area) return nullptr;
  for (const auto& chart : area->children) {
    if (chart->id == kChart && chart->item.data.string_id == name) return chart.get();
  }
  return nullptr;
}

void ShowChart(GuiItemNode* chart) {
  XiFanHideCharts();
  XiFanCurrentChart = chart;
  if (chart && chart->View()) {
    chart->View()->SetVisible(true);
    chart->View()->BringToFront();
  }
}

// The PWM side of the switch is the first stored profile.
void ShowTypeSwitchFor(const CFanCurveChart& chart) {
  if (IsFixed(chart.GetProfileSet())) return XiFanShowTypeSwitch(false);
  XiFanShowTypeSwitch(true);
  XiFanSwitchOn = chart.GetProfileSet() == FanProfileSet::kPwm;
  GuiItemTreeRefresh(Find(kTypeSwitch));
}

void ShowFanOff(CFanCurveChart& chart) {
  XiFanFanOff = chart.GetFanOff();
  GuiItemTreeRefresh(Find(kFanOffBox));
}

// The fan's current profile, as its chart shows it: the manual curve within its minimums and
// ending at full speed.
FanProfile PrepareChartProfile(uint32_t fan_id) {
  FanProfile profile = FanCurrentProfiles[FanIndexOf(fan_id)];
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    profile.manual.temperature[i] =
        std::max(profile.manual.temperature[i], profile.minimum_temperature);
    profile.manual.duty[i] = std::max(profile.manual.duty[i], profile.minimum_duty);
  }
  profile.manual.duty[kFanCurvePoints - 1] = kFullDuty;
  FanProfileToChart(profile);
  return profile;
}

bool XiFanManualPointsChanged() {
  CFanCurveChart* chart = CurrentChart();
  if (!chart) return false;
  FanCurve saved = chart->GetProfile().manual;
  FanCurve shown = chart->GetPoints();
  FanChartToCurve(saved);
  FanChartToCurve(shown);
  return saved != shown;
}

void XiFanApplyChart() {
  CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  FanCurve points = chart->GetPoints();
  chart->GetView()->MarkDirty();
  FanChartToCurve(points);
  FanApplyProfile(chart->GetFanId(), chart->GetCurveMode(), points, chart->GetProfileSet(),
                  chart->GetFanOff());
  ZoModeFanGraphUpdate();
}

void XiFanDimEditing(bool on) {
  XiFanShowChartFrame(!on);
  CFanCurveChart* chart = CurrentChart();
  if (chart && chart->GetCurveMode() == FanProfileKind::kManual && XiFanCurrentChart) {
    const auto& points = XiFanCurrentChart->children;
    for (size_t i = 1; i + 1 < points.size(); ++i) SetUsable(points[i].get(), !on);
  }
  std::vector<NodeId> controls = {kTypeSwitch, kUndoButton, kApplyButton};
  for (const FanProfileKind kind :
       {FanProfileKind::kStandard, FanProfileKind::kSilent, FanProfileKind::kTurbo,
        FanProfileKind::kManual, FanProfileKind::kFullSpeed}) {
    controls.push_back(KindButton(kind));
  }
  if (chart && chart->GetProfile().fan_off_offered) controls.push_back(kFanOffBox);
  for (const NodeId id : controls) {
    GuiItemNode* node = Find(id);
    if (!node || !node->GetControl()) continue;
    node->GetControl()->SetShownDisabled(on);
    node->GetControl()->UpdateAppearance();
    if (node->View()) node->View()->SetAcceptsPointer(!on);
  }
  if (chart && chart->GetProfile().fan_off_offered) {
    GuiItemSetState(Find(kFanOffLabel), on ? ItemState::kDisabled : ItemState::kNormal);
  }
}

void AddFanButtons() {
  GuiItemNode* list = Find(kFanList);
  if (!list) return;
  for (size_t fan = 0; fan < FanCount; ++fan) {
    GuiItemNode& button =
        GuiItemAppendRow(*list, {.key = kFanButton,
                                 .type = Widget::kButton,
                                 .box = {0, 0, 128, 29},
                                 .style = theme::kBarButton,
                                 .text = FanTable[fan].name,
                                 .kind = ItemKind::kFocusButton,
                                 .handler = XiFanFanButtonEvent,
                                 .extra = {{Prop::kFontSize, theme::kTitleText}}});
    button.item.data.index = FanTable[fan].id;
  }
}

void AddChart(GuiItemNode& area, size_t fan) {
  XiFanChartProfiles[fan] = PrepareChartProfile(FanTable[fan].id);
  const FanProfile& profile = XiFanChartProfiles[fan];
  GuiItemNode& chart =
      GuiItemAppendRow(area, {.key = kChart,
                              .type = Widget::kFanCurveChart,
                              .box = {0, 0, kChartWidth, kChartHeight},
                              .text = FanTable[fan].name,
                              .handler = XiFanChartChanged,
                              .extra = {{Prop::kChartLeft, kChartMargin},
                                        {Prop::kChartTop, kChartMargin},
                                        {Prop::kFanProfile, &XiFanChartProfiles[fan]}}});
  chart.item.data.index = FanTable[fan].id;
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    GuiItemAppendRow(chart,
                     {.key = kPoint,
                      .type = Widget::kButton,
                      .box = {static_cast<int32_t>(profile.manual.temperature[i]),
                              static_cast<int32_t>(profile.manual.duty[i]), kPointSize, kPointSize},
                      .extra = {{Prop::kFocusable, false},
                                {Prop::kPicture, Pic::kCurvePoint},
                                {Prop::kHoverPicture, Pic::kCurvePointHover},
                                {Prop::kFocusPicture, Pic::kCurvePointFocus}}});
  }
}

void XiFanPageBuild() {
  GuiScreenBuild(XiFanRoot, kXiFanPageTable);
  if (FanCount == 0) return;
  AddFanButtons();
  GuiItemNode* area = Find(kChartArea);
  for (size_t fan = 0; area && fan < FanCount; ++fan) AddChart(*area, fan);
}

void XiFanKindChosen(GuiItem& button) {
  CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  const auto kind = static_cast<FanProfileKind>(button.node->id - kKindButtonFirst);
  if (kind == FanProfileKind::kManual) {
    FanProfileRestore(chart->GetFanId(), chart->GetProfileSet());
    FanCurve manual = FanCurrentProfiles[FanIndexOf(chart->GetFanId())].manual;
    FanCurveToChart(manual);
    chart->SetPoints(manual);
  }
  chart->SetCurveMode(kind);
  MarkChosenButtons();
  ShowFanOff(*chart);
  XiFanUpdateFanOffControls(chart->GetProfile().fan_off_offered, kind);
  if (kind == FanProfileKind::kManual && chart->IsChanged()) {
    XiFanSetUndoApplyDisabled(!XiFanManualPointsChanged());
  } else {
    XiFanSetUndoApplyDisabled(true);
  }
  XiFanApplyChart();
}

void XiFanTypeSwitchChanged() {
  CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  const FanProfileSet set = XiFanSwitchOn ? FanProfileSet::kPwm : FanProfileSet::kDc;
  if (XiFanSwitchOn) chart->SetFanOff(false);
  FanProfileRestore(chart->GetFanId(), set);
  chart->SetProfileSet(set);
  const size_t fan = FanIndexOf(chart->GetFanId());
  XiFanChartProfiles[fan] = PrepareChartProfile(chart->GetFanId());
  XiFanChartProfiles[fan].set = set;
  chart->SetProfile(XiFanChartProfiles[fan]);
  chart->RestorePoints();
  chart->GetView()->MarkDirty();
  XiFanUpdateFanOffControls(XiFanChartProfiles[fan].fan_off_offered, chart->GetCurveMode());
  ShowFanOff(*chart);
  XiFanApply();
}

void XiFanFanOffToggled() {
  CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  XiFanFanOff = !XiFanFanOff;
  chart->SetFanOff(XiFanFanOff);
  chart->SetChanged(true);
  XiFanSetUndoApplyDisabled(false);
}

void XiFanChartChanged() { XiFanSetUndoApplyDisabled(!XiFanManualPointsChanged()); }

void XiFanApply() {
  CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  if (chart->GetCurveMode() == FanProfileKind::kManual) chart->SavePoints();
  XiFanApplyChart();
  XiFanFocusKind(chart->GetCurveMode());
  XiFanSetUndoApplyDisabled(true);
}

void XiFanUndo() {
  CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  chart->RestorePoints();
  XiFanFanOff = chart->GetFanOff();
  GuiItemTreeRefresh(Find(kFanOffBox));
  XiFanFocusKind(chart->GetCurveMode());
  XiFanSetUndoApplyDisabled(true);
}

void XiFanExit() {
  GuiItemTreeInvalidate(GuiMainScreen);
  GuiItemTreeShow(GuiMainScreen, GuiMainScreenItem);
}

// Puts every chart back on its fan's current profile.
void ResetCharts() {
  GuiItemNode* area = Find(kChartArea);
  if (!area) return;
  for (const auto& node : area->children) {
    CFanCurveChart* chart = ChartOf(node.get());
    if (!chart) continue;
    const size_t fan = FanIndexOf(static_cast<uint32_t>(node->item.data.index));
    XiFanChartProfiles[fan] = PrepareChartProfile(FanTable[fan].id);
    const FanProfile& profile = XiFanChartProfiles[fan];
    chart->SetProfile(profile);
    chart->SetCurveMode(profile.kind);
    chart->SetFanOff(profile.fan_off != 0);
    chart->SetProfileSet(profile.set);
    chart->SetPoints(profile.manual);
    chart->SavePoints();
    chart->SetChanged(false);
  }
}

void XiFanOptimizeAll() {
  EFI_HANDLE handle = nullptr;
  gBS->InstallMultipleProtocolInterfaces(&handle, &FanCalibrationRequestProtocol::kGuid, nullptr,
                                         nullptr);
  FanLoadSettings();
  ZoModeFanGraphPrepare();
  ZoModeFanGraphUpdate();
  GuiItemTreeShow(XiFanRoot, GuiCurrentScreenItem);
  ResetCharts();
  if (CFanCurveChart* chart = CurrentChart()) {
    ShowTypeSwitchFor(*chart);
    ShowFanOff(*chart);
    XiFanUpdateFanOffControls(chart->GetProfile().fan_off_offered, chart->GetCurveMode());
    XiFanFocusKind(chart->GetCurveMode());
  }
  XiFanSetUndoApplyDisabled(true);
}

void XiFanFanButtonEvent(GuiItem& button, const ItemAction& action) {
  if (action.Is(ItemEvent::kFocusGained)) return XiFanDimEditing(true);
  if (action.Is(ItemEvent::kFocusLost)) {
    SetUsable(Find(kApplyButton), true);
    return XiFanDimEditing(false);
  }
  GuiItemNode* chart_node = XiFanFindChart(button.data.string_id);
  if (!chart_node) return;
  ShowChart(chart_node);
  CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  XiFanDimEditing(false);
  ShowFanOff(*chart);
  XiFanUpdateFanOffControls(chart->GetProfile().fan_off_offered, chart->GetCurveMode());
  ShowTypeSwitchFor(*chart);
  XiFanSetUndoApplyDisabled(true);
  XiFanFocusKind(chart->GetCurveMode());
}

void XiFanPageShow() {
  if (XiFanRoot) {
    CInputManager::Instance().ClearFocusables();
    CInputManager::Instance().ClearHover();
    GuiItemTreeDetachControls(XiFanRoot);
    GuiItemTreeFree(XiFanRoot);
    XiFanCurrentChart = nullptr;
  }
  FanLoadSettings();
  XiFanPageBuild();
  GuiItemTreeShow(XiFanRoot);

  GuiItemNode* area = Find(kChartArea);
  if (!area || area->children.empty()) return;
  ShowChart(area->children.front().get());
  ResetCharts();
  XiFanShowChartFrame(true);
  CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  ShowTypeSwitchFor(*chart);
  ShowFanOff(*chart);
  XiFanUpdateFanOffControls(chart->GetProfile().fan_off_offered, chart->GetCurveMode());
  XiFanSetUndoApplyDisabled(true);
  XiFanFocusKind(chart->GetCurveMode());
}

}  // namespace

void XiFanPageOpen(GuiItem& button, const ItemAction& action) {
  if (GuiServeToolTip(action, Str::kXiFanToolTip)) return;
  if (button.node) GuiMainScreenItem = &button;
  XiFanPageShow();
}

void HotKeyFanControl() {
  if (GuiIsCurrentScreen(AdvancedRoot) || GuiIsCurrentScreen(ZoRoot)) {
    GuiItem none;
    XiFanPageOpen(none, {});
  }
}
