/*
 * Builds the page's item tree from one table, then adds a button and a chart for each fan that was
 * found. The controls reach the page's state in two ways: rows hold pointers to its members, and
 * callbacks capture it by reference, so the page must stay where it is for as long as the tree
 * lives. The tree has to be built first, because the binding and the fans' rows look their nodes
 * up in it. A fan's button and chart carry the same name, which is how the button's handler gets
 * from one to the other.
 */
#include "gui/setup/board/xifan_page_table.h"

#include "gui/setup/board/fan_profiles.h"
#include "gui/setup/board/xifan_charts.h"
#include "gui/setup/board/xifan_controls.h"
#include "gui/setup/board/xifan_handlers.h"
#include "gui/setup/board/xifan_page.h"
#include "gui/setup/dialogs/popup_root.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/setup/tree/item_table.h"
#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/controls/check_box.h"
#include "gui/toolkit/controls/switch.h"
#include "gui/toolkit/displays/fan_curve_chart.h"
#include "strings/xifan.h"

namespace xifan {
namespace {

constexpr ItemStyle kFanButtonStyle = theme::kBarButton.With({.font_size = theme::kTitleText});

// The look of the nodes that the page adds for each fan.
constexpr LayoutPropertyRow XiFanPageLayout[] = {
    {.node = kFanButton, .box = {0, 0, 128, 29}, .style = kFanButtonStyle},
};

// What every fan's chart shares: its size, the margins of the area that it draws the curve in, and
// its points.
struct ChartLayout {
  int32_t width;
  int32_t height;
  // Used for both the left and the top margin.
  int32_t margin;
  // The side of a point's square box.
  int32_t point_size;
  ItemStyle point;
};
// The width and height also size the chart area in the page's table, so a chart placed at 0, 0
// fills it exactly. The points cannot take the focus, so moving it through the page does not stop
// on them.
constexpr ChartLayout XiFanChartLayout = {
    .width = 515,
    .height = 266,
    .margin = 10,
    .point_size = 21,
    .point = {.focusable = false,
              .picture = {.normal = Pic::kCurvePoint,
                          .focus = Pic::kCurvePointFocus,
                          .hover = Pic::kCurvePointHover}},
};

// The chosen kind is marked by its text colour alone. A focused button keeps its focus picture
// when the pointer comes over it, because both states name the same one.
constexpr ItemStyle kKindButtonStyle = {
    .font_size = theme::kBodyText,
    .horizontal_align = ViewAlign::kCentre,
    .vertical_align = ViewAlign::kCentre,
    .text = theme::Lit(theme::kWhite, theme::kCyan, theme::kDisabled),
    .active_mark_text = theme::kCyan,
    .picture = {.normal = Pic::kXiFanKindButton,
                .focus = Pic::kXiFanKindButtonFocus,
                .hover = Pic::kXiFanKindButtonHover,
                .hover_focus = Pic::kXiFanKindButtonFocus},
};

// The key comes from the kind and not from the position, since the two orders differ: Full Speed
// stands fourth, at 255, but is last in XiFanKindButtonIds, while Manual stands last, at 340, and
// is fourth there. A step of 85 with a width of 80 leaves 5 pixels between buttons.
constexpr GuiItemTableRow KindRow(int32_t x, StringId text, FanProfileKind kind) {
  return {.key = KindButton(kind),
          .parent = kProfileRow,
          .type = Widget::kButton,
          .box = {x, 11, 80, 47},
          .style = kKindButtonStyle,
          .text = text};
}

// A missing node is passed over. The button gets a copy of the callback, so the connector keeps
// its own and can be run again.
void OnPressed(GuiItemNode* node, std::function<void()> pressed) {
  if (!node) return;
  GuiItemConnect<CButton>(*node, [pressed = std::move(pressed)](CButton& button, GuiItem&) {
    button.on_activated = pressed;
  });
}

// The switch and the box change what the rest of the page shows: it is refreshed after them.
void BindControls(XiFanPage& page) {
  // Closing the popup itself goes through GuiClosePopup, while the Exit button has XiFanExit.
  GuiConnectPopupRoot(GuiSession().XiFanPageRoot, GuiClosePopup);
  OnPressed(Find(kOptimizeButton), [&page] { XiFanOptimizeAll(page); });
  if (GuiItemNode* node = Find(kTypeSwitch)) {
    GuiItemConnect<CSwitch>(*node, [&page](CSwitch& control, GuiItem& item) {
      control.on_changed = [&page, &item](bool on) {
        // Stored before the handler runs, because XiFanTypeSwitchChanged takes the new type from
        // the page and not from an argument.
        page.XiFanSwitchOn = on;
        XiFanTypeSwitchChanged(page);
        GuiItemTreeRefresh(&item.node->Root());
      };
    });
  }
  if (GuiItemNode* node = Find(kFanOffBox)) {
    GuiItemConnect<CCheckBox>(*node, [&page](CCheckBox& control, GuiItem& item) {
      control.on_activated = [&page, &item] {
        // The handler flips the page's value itself, so none is passed. The box is bound to that
        // value and shows it after the refresh.
        XiFanFanOffToggled(page);
        GuiItemTreeRefresh(&item.node->Root());
      };
    });
  }
  // The index is the kind's value, which holds only while XiFanKindButtonIds keeps the order of
  // FanProfileKind: index 3 is the Manual button and becomes kManual. It is captured by value, as
  // the loop variable is gone when the button is pressed.
  for (size_t kind = 0; kind < XiFanKindButtonIds.size(); ++kind) {
    OnPressed(Find(XiFanKindButtonIds[kind]),
              [&page, kind] { XiFanKindChosen(page, static_cast<FanProfileKind>(kind)); });
  }
  OnPressed(Find(kUndoButton), [&page] { XiFanUndo(page); });
  OnPressed(Find(kApplyButton), [&page] { XiFanApply(page); });
  OnPressed(Find(kExitButton), XiFanExit);
}

// The index field takes the fan's id, not its place in FanTable. XiFanItemDataOf reads both fields
// back, so the two functions must change together.
void SetItemData(GuiItem& item, size_t fan) {
  item.data.string_id = FanTable[fan].name;
  item.data.index = FanTable[fan].id;
}

void AddFanButtons(XiFanPage& page) {
  GuiItemNode* list = Find(kFanList);
  if (!list) return;
  for (size_t fan = 0; fan < FanCount; ++fan) {
    GuiItemNode& button = GuiItemAppendRow(
        *list, {.key = kFanButton, .type = Widget::kButton, .kind = ItemKind::kFocusButton});
    SetItemData(button.item, fan);
    // The item is captured by reference: the event handler reads the fan's name from it when the
    // button is activated, and it lives in the button's own node.
    GuiItemConnect<CButton>(button, [&page](CButton& control, GuiItem& item) {
      control.on_focus_changed = [&page](bool gained) { XiFanFanButtonFocus(page, gained); };
      control.on_activated = [&page, &item] { XiFanFanButtonEvent(page, item); };
    });
  }
  // The rows were appended without a box or a style. The layout gives both to the nodes whose key
  // is kFanButton, so it has to run after the loop.
  GuiItemTreeApplyLayout(*list, XiFanPageLayout);
}

void AddChart(XiFanPage& page, GuiItemNode& area, size_t fan) {
  // The profile is kept in the page and not in a local, because the chart's row points to it and
  // XiFanTypeSwitchChanged rewrites it later. It must be ready before the rows are appended, which
  // take the points' places from it.
  page.XiFanChartProfiles[fan] = PrepareChartProfile(FanTable[fan].id);
  const FanProfile& profile = page.XiFanChartProfiles[fan];
  const ChartLayout& layout = XiFanChartLayout;
  GuiItemNode& chart =
      GuiItemAppendRow(area, {.key = kChart,
                              .type = Widget::kFanCurveChart,
                              .box = {0, 0, layout.width, layout.height},
                              .extra = {{Prop::kChartLeft, layout.margin},
                                        {Prop::kChartTop, layout.margin},
                                        {Prop::kFanProfile, &page.XiFanChartProfiles[fan]}}});
  SetItemData(chart.item, fan);
  GuiItemConnect<CFanCurveChart>(chart, [&page](CFanCurveChart& control, GuiItem&) {
    control.on_curve_changed = [&page] { XiFanChartChanged(page); };
  });
  // The points are children of the chart, in the order of the curve. The profile is already in
  // pixels, so a temperature serves directly as x and a duty as y.
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    GuiItemAppendRow(chart, {.key = kPoint,
                             .type = Widget::kButton,
                             .box = {static_cast<int32_t>(profile.manual.temperature[i]),
                                     static_cast<int32_t>(profile.manual.duty[i]),
                                     layout.point_size, layout.point_size},
                             .style = layout.point});
  }
}

}  // namespace

XiFanItemData XiFanItemDataOf(const GuiItem& item) {
  return {.name = item.data.string_id, .fan_id = item.data.index};
}

// Useful for ids that occur once. Every fan's button, chart and point share kFanButton, kChart and
// kPoint, so a particular fan's chart is looked up by name instead, with XiFanFindChart.
GuiItemNode* Find(NodeId id) { return GuiItemFindById(GuiSession().XiFanPageRoot, id); }

// A child's box counts from its parent's corner: the profile row at 40 in the lower panel at 285
// starts at 325, in line with the chart area's left edge. A parent's row stands before those of
// its children. The two chart frames have the same box and replace each other, as
// XiFanShowChartFrame chooses.
void XiFanPageBuildTree(XiFanPage& page) {
  // Built here, so that the switch and the box show the page's own values.
  const GuiItemTableRow XiFanPageTable[] = {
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
      {.key = kOptimizeButton,
       .parent = kFanColumn,
       .type = Widget::kButton,
       .box = {0, 0, 128, 30},
       .style = theme::kButton,
       .text = Str::kXiFanOptimizeAll},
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
       .bind = &page.XiFanSwitchOn,
       .extra = {{Prop::kSwitchLabelMode, SwitchLabelMode::kPwmDc}}},
      {.key = kChartArea,
       .type = Widget::kPage,
       .box = {325, 244, XiFanChartLayout.width, XiFanChartLayout.height}},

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
       .bind = &page.XiFanFanOff},
      {.key = kFanOffLabel,
       .parent = kProfileRow,
       .type = Widget::kText,
       .box = {504, 26, 120},
       .style = theme::kBody,
       .text = Str::kXiFanFanOff},
      {.key = kButtonRow, .parent = kLowerPanel, .type = Widget::kPage, .box = {40, 85, 680, 64}},
      theme::DialogButton(0, 19, Str::kXiFanUndo, {}, kUndoButton, kButtonRow),
      theme::DialogButton(290, 19, Str::kXiFanApply, {}, kApplyButton, kButtonRow),
      theme::DialogButton(430, 19, Str::kXiFanExit, {}, kExitButton, kButtonRow),
  };
  // This sets up the root that Find searches, so the controls can be bound only afterwards.
  GuiScreenBuild(GuiSession().XiFanPageRoot, XiFanPageTable);
  BindControls(page);
}

void XiFanPageBuild(XiFanPage& page) {
  XiFanPageBuildTree(page);
  // Without fans the page still opens with its fixed controls, but with an empty chart area;
  // XiFanPageShow then stops before it chooses a chart.
  if (FanCount == 0) return;
  AddFanButtons(page);
  GuiItemNode* area = Find(kChartArea);
  for (size_t fan = 0; area && fan < FanCount; ++fan) AddChart(page, *area, fan);
}

}  // namespace xifan
