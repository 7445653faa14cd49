// What ZO Mode is made of: its table of panels, lines and buttons, built into the tree under its
// root, and the bindings of its controls.

#include <algorithm>

#include "gui/setup/board/xifan_page.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/boot_menu_popup.h"
#include "gui/setup/screens/top_bar_popups.h"
#include "gui/setup/screens/zo_mode/zo_buttons.h"
#include "gui/setup/screens/zo_mode/zo_fans.h"
#include "gui/setup/screens/zo_mode/zo_mode_nodes.h"
#include "gui/setup/screens/zo_mode/zo_mode_screen.h"
#include "gui/setup/screens/zo_mode/zo_readings.h"
#include "gui/setup/setup_service.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/setup/tree/item_table.h"
#include "gui/toolkit/containers/drag_sort_list_container.h"
#include "gui/toolkit/containers/page_container.h"
#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/controls/drop_down_list.h"
#include "gui/toolkit/displays/header_clock.h"
#include "gui/toolkit/displays/line_graph.h"
#include "gui/toolkit/displays/transition_image.h"
#include "platform/vendor/setup_variable.h"
#include "strings/advanced_mode.h"
#include "strings/zo_mode.h"

namespace zo {
namespace {

// The text of the preset button and the rows of the memory-profile selector, which the item tree
// asks for whenever it refreshes them.
std::u16string PresetName(const GuiItem&) {
  // The item tree's bind is a plain function without an object, so the running dashboard is looked
  // up at every call. Before ZoModeBuild and after ZoModeEnd there is none, and the button then
  // gets an empty text.
  ZoMode* zo = ZoMode::Running();
  return zo ? zo->ZoTuningPresetName() : std::u16string();
}
ListRecord MemProfileOptions() {
  // Like PresetName, this finds the dashboard by itself and gives an empty record when none runs.
  ZoMode* zo = ZoMode::Running();
  return zo ? zo->ZoModeMemProfileOptions() : ListRecord{};
}

// The table holds the address of this record and of the next one, so both must stay at namespace
// scope, where they last as long as the program.
constexpr LineGraphRecord kTemperatureChartRecord = {.shows_fan_curve = false,
                                                     .top_value = kChartTopTemperature};
// The curve itself is not in this record. ZoModeFanGraphPrepare adds it to the node as a separate
// property.
constexpr LineGraphRecord kFanGraphRecord = {.shows_fan_curve = true};

constexpr ItemStyle kPanelTitle = theme::kHeading;
constexpr ItemStyle kValueLine = theme::Text(theme::kBodyText, theme::kWhite);
// Takes over the heading style and changes only the alignment and the normal text colour. The
// right edge stays put, so a reading grows to the left when it gets another digit.
constexpr ItemStyle kTemperatureReading = kPanelTitle.With(
    {.horizontal_align = TextHorizontalAlign::kRight, .text = {.normal = theme::kWhite}});
constexpr ItemStyle kBootMenuButton = theme::kButton.With({.font_size = theme::kHeadingText});

// A box counts from the corner of its parent: the system column at {0, 0} lies in the band at {10,
// 84} and so starts at 10, 84 on the screen. The ids of ZoNode start at 1, so a parent of 0 names
// none of them; the bands pass it to hang directly under the root.
constexpr GuiItemTableRow Panel(NodeId key, NodeId parent, Box box) {
  return {.key = key, .parent = parent, .type = Widget::kPage, .box = box};
}

// The background of a panel, which fills it from its corner. The size is given a second time here,
// so a panel that is resized needs the same numbers in its Surface row. That row stands directly
// after the panel's own and before the panel's contents.
constexpr GuiItemTableRow Surface(NodeId parent, int32_t width, int32_t height) {
  return {.parent = parent,
          .type = Widget::kPicture,
          .box = {0, 0, width, height},
          .style = theme::kPanelSurface};
}

// The boxes given here name left, top and width, and leave the height at the default of Box.
constexpr GuiItemTableRow Title(NodeId parent, Box box, StringId text) {
  return {.parent = parent, .type = Widget::kText, .box = box, .style = kPanelTitle, .text = text};
}

// The row holds a string id and not the words. ZoModeBuild fills the information strings before it
// builds the table, so the lines have their text when the tree is made. The row is not marked
// live; a value that changes on the ticks belongs in ReadingLine.
constexpr GuiItemTableRow Line(NodeId parent, Box box, StringId text, StyleRef style = kValueLine) {
  return {.parent = parent, .type = Widget::kText, .box = box, .style = style, .text = text};
}

// A value that the root's ticks read anew.
constexpr GuiItemTableRow ReadingLine(NodeId parent, Box box, StringId text) {
  // The live mark is what sets this apart from Line, besides the style. The CPU temperature has a
  // row of its own in the table because it needs a right-aligned style, and it must carry the same
  // mark.
  return {.parent = parent,
          .type = Widget::kText,
          .box = box,
          .style = theme::kReading,
          .text = text,
          .live = true};
}

// Focus wins over hover: an arrow that has both shows its focus picture. The right arrow keeps the
// same rule.
constexpr ItemStyle kLeftArrow = {.picture = {.normal = Pic::kArrowLeft,
                                              .focus = Pic::kArrowLeftFocus,
                                              .hover = Pic::kArrowLeftHover,
                                              .hover_focus = Pic::kArrowLeftFocus}};
constexpr ItemStyle kRightArrow = {.picture = {.normal = Pic::kArrowRight,
                                               .focus = Pic::kArrowRightFocus,
                                               .hover = Pic::kArrowRightHover,
                                               .hover_focus = Pic::kArrowRightFocus}};

// The parent is fixed, so the box counts from the corner of the tuning panel. The preset button
// spans 72 to 208 there, and the arrows end at 65 and start at 215, which leaves 7 pixels on each
// side.
constexpr GuiItemTableRow Arrow(NodeId key, Box box, StyleRef style) {
  return {
      .key = key, .parent = kZoTuningPanel, .type = Widget::kButton, .box = box, .style = style};
}

// The first row is the root and carries the tick period that drives the readings. A parent stands
// above the rows that name it. Boxes are fixed, so a changed height moves nothing else: the
// information band ends at 84 + 122 = 206, the next panels run from 212 to 436 and the fans from
// 442 to 700, where the right column ends too (84 + 616). The eight port lines take 8 * 22 = 176
// of their list's 184 pixels. The fan list is empty here, and ZoModeFanListBuild adds its rows
// after the build.
constexpr GuiItemTableRow kZoTable[] = {
    {.type = Widget::kPage,
     .box = theme::kFullScreen,
     .style = theme::kScreen,
     .extra = {{Prop::kTimerPeriod, kTickPeriod}},
     .opaque = true},
    {.type = Widget::kPicture, .box = theme::kFullScreen, .picture = Pic::kBackground},
    {.key = kZoLogo, .type = Widget::kPicture, .box = {22, 7, 89, 35}, .picture = Pic::kLogo},
    {.type = Widget::kPicture, .box = {126, 16, 360, 19}, .picture = Pic::kZoTitle},

    {.key = kZoTopBar, .type = Widget::kPage, .box = {0, 40, 1024, 37}, .style = theme::kTopBar},
    {.key = kZoClock,
     .parent = kZoTopBar,
     .type = Widget::kClock,
     .box = {18, 1, 170, 36},
     .style = theme::kClock},
    {.parent = kZoTopBar,
     .type = Widget::kPicture,
     .box = {202, 1, 828, 30},
     .picture = Pic::kButtonBar},
    {.key = kZoTopButtons,
     .parent = kZoTopBar,
     .type = Widget::kHorizontalList,
     .box = {212, 6, 808, 20},
     .style = theme::kTopButtons},
    theme::IconButton(kZoTopButtons, theme::kLanguageIcon, Str::kLanguageButton, {},
                      kZoLanguageButton),
    theme::IconButton(kZoTopButtons, theme::kFanIcon, Str::kFanControlButton, {}, kZoFanButton),
    theme::IconButton(kZoTopButtons, theme::kSearchIcon, Str::kSearchButton, {}, kZoSearchButton),
    theme::IconButton(kZoTopButtons, theme::kLightingIcon, Str::kLightingButton, {},
                      kZoLightingButton),

    // What the board is, and its readings.
    Panel(kZoInformationBand, 0, {10, 84, 716, 122}),
    Surface(kZoInformationBand, 716, 122),
    Panel(kZoSystemColumn, kZoInformationBand, {0, 0, 314, 122}),
    Title(kZoSystemColumn, {14, 8, 296}, Str::kZoInformation),
    Line(kZoSystemColumn, {14, 34, 296}, Str::kZoBoardName),
    Line(kZoSystemColumn, {14, 54, 296}, Str::kZoCpuName),
    Line(kZoSystemColumn, {14, 74, 296}, Str::kZoSpeed),
    Line(kZoSystemColumn, {14, 94, 296}, Str::kZoMemory),
    Panel(kZoTemperatureColumn, kZoInformationBand, {318, 0, 200, 122}),
    Title(kZoTemperatureColumn, {0, 8, 190}, Str::kZoCpuTemperature),
    {.key = kZoTemperatureChart,
     .parent = kZoTemperatureColumn,
     .type = Widget::kLineGraph,
     .box = {0, 34, 190, 80},
     .picture = Pic::kZoChartGrid,
     .extra = {{Prop::kGraphRecord, &kTemperatureChartRecord}},
     .live = true},
    {.key = kZoTemperatureValue,
     .parent = kZoTemperatureColumn,
     .type = Widget::kText,
     .box = {96, 38, 88},
     .style = kTemperatureReading,
     .text = Str::kZoCpuTemperatureReading,
     .live = true},
    Panel(kZoVoltageColumn, kZoInformationBand, {532, 0, 184, 122}),
    Line(kZoVoltageColumn, {0, 8, 180}, Str::kZoCpuVoltage, theme::kNote),
    ReadingLine(kZoVoltageColumn, {0, 26, 180}, Str::kZoCpuVoltageReading),
    Line(kZoVoltageColumn, {0, 62, 180}, Str::kZoBoardTemperature, theme::kNote),
    ReadingLine(kZoVoltageColumn, {0, 80, 180}, Str::kZoBoardTemperatureReading),

    // Memory and drives.
    Panel(kZoMemoryColumn, 0, {10, 212, 353, 224}),
    Surface(kZoMemoryColumn, 353, 224),
    Title(kZoMemoryColumn, {14, 8, 320}, Str::kZoDramStatus),
    Line(kZoMemoryColumn, {14, 36, 330}, Str::kZoDimm1),
    Line(kZoMemoryColumn, {14, 58, 330}, Str::kZoDimm2),
    Line(kZoMemoryColumn, {14, 80, 330}, Str::kZoDimm3),
    Line(kZoMemoryColumn, {14, 102, 330}, Str::kZoDimm4),
    {.parent = kZoMemoryColumn,
     .type = Widget::kPicture,
     .box = {14, 140, 325, 1},
     .style = theme::kHairlineSurface},
    Panel(kZoProfileRow, kZoMemoryColumn, {14, 156, 330, 56}),
    Line(kZoProfileRow, {0, 0, 320}, Str::kZoMemoryProfile, theme::kNote),
    {.key = kZoProfileSelector,
     .parent = kZoProfileRow,
     .type = Widget::kDropDownList,
     .box = {0, 24, 120, 28},
     .style = theme::kDropDownList,
     .bind = MemProfileOptions},
    {.key = kZoProfileName,
     .parent = kZoProfileRow,
     .type = Widget::kText,
     .box = {132, 30, 198},
     .style = theme::kSmall,
     .text = Str::kZoMemoryProfileName},
    Panel(kZoStorageColumn, 0, {373, 212, 353, 224}),
    Surface(kZoStorageColumn, 353, 224),
    Title(kZoStorageColumn, {14, 8, 320}, Str::kZoSataInformation),
    {.key = kZoPortList,
     .parent = kZoStorageColumn,
     .type = Widget::kVerticalList,
     .box = {14, 36, 330, 184}},
    Line(kZoPortList, {0, 0, 330, 22}, Str::kZoPort1),
    Line(kZoPortList, {0, 0, 330, 22}, Str::kZoPort2),
    Line(kZoPortList, {0, 0, 330, 22}, Str::kZoPort3),
    Line(kZoPortList, {0, 0, 330, 22}, Str::kZoPort4),
    Line(kZoPortList, {0, 0, 330, 22}, Str::kZoPort5),
    Line(kZoPortList, {0, 0, 330, 22}, Str::kZoPort6),
    Line(kZoPortList, {0, 0, 330, 22}, Str::kZoPort7),
    Line(kZoPortList, {0, 0, 330, 22}, Str::kZoPort8),

    // The fans.
    Panel(kZoFanBand, 0, {10, 442, 716, 258}),
    Surface(kZoFanBand, 716, 258),
    Title(kZoFanBand, {14, 8, 300}, Str::kZoFanProfile),
    {.key = kZoFanList,
     .parent = kZoFanBand,
     .type = Widget::kVerticalList,
     .box = {14, 40, 330, 210}},
    Title(kZoFanBand, {364, 8, 300}, Str::kZoFanGraphTitle),
    {.key = kZoFanGraph,
     .parent = kZoFanBand,
     .type = Widget::kLineGraph,
     .box = {364, 34, kFanGraphWidth, kFanGraphHeight},
     .picture = Pic::kZoFanGraphGrid,
     .extra = {{Prop::kGraphRecord, &kFanGraphRecord},
               {Prop::kChartLeft, kFanGraphMarginX},
               {Prop::kChartTop, kFanGraphMarginY},
               {Prop::kCurveColor, theme::kAmber}}},
    {.key = kZoXiFanButton,
     .parent = kZoFanBand,
     .type = Widget::kButton,
     .box = {364, 214, 150, 33},
     .style = theme::kButton,
     .text = Str::kZoXiFanButton,
     .kind = ItemKind::kHoverButton},

    // The tuning preset, the boot order and the boot menu.
    Panel(kZoRightColumn, 0, {734, 84, 280, 616}),
    Panel(kZoTuningPanel, kZoRightColumn, {0, 0, 280, 226}),
    Surface(kZoTuningPanel, 280, 226),
    Title(kZoTuningPanel, {12, 8, 256}, Str::kZoSystemTuning),
    Line(kZoTuningPanel, {12, 30, 256}, Str::kZoSystemTuningHelp, theme::kCaption),
    {.key = kZoPresetSmallPicture,
     .parent = kZoTuningPanel,
     .type = Widget::kTransitionImage,
     .box = {16, 88, 50, 50},
     .picture = Pic::kZoPresetNormalSmall},
    {.key = kZoPresetPicture,
     .parent = kZoTuningPanel,
     .type = Widget::kTransitionImage,
     .box = {84, 74, 90, 80},
     .picture = Pic::kZoPresetNormal},
    Line(kZoTuningPanel, {190, 80, 82}, Str::kZoQuiet, theme::kCaption),
    Line(kZoTuningPanel, {190, 104, 82}, Str::kZoPerformance, theme::kCaption),
    Line(kZoTuningPanel, {190, 128, 82}, Str::kZoEnergySaving, theme::kCaption),
    Arrow(kZoPresetPrevArrow, {40, 180, 25, 25}, kLeftArrow),
    {.key = kZoPresetButton,
     .parent = kZoTuningPanel,
     .type = Widget::kButton,
     .box = {72, 178, 136, 30},
     .style = theme::kButton,
     .bind = PresetName},
    Arrow(kZoPresetNextArrow, {215, 180, 25, 25}, kRightArrow),

    Panel(kZoBootPanel, kZoRightColumn, {0, 232, 280, 306}),
    Surface(kZoBootPanel, 280, 306),
    Title(kZoBootPanel, {10, 8, 170}, Str::kZoBootPriority),
    Line(kZoBootPanel, {10, 30, 170}, Str::kZoBootPriorityHelp, theme::kCaption),
    {.key = kZoSwitchAllButton,
     .parent = kZoBootPanel,
     .type = Widget::kButton,
     .box = {186, 12, 84, 30},
     .style = theme::kButton,
     .text = Str::kZoSwitchAll},
    {.key = kZoBootList,
     .parent = kZoBootPanel,
     .type = Widget::kDragSortList,
     .box = {10, 62, 260, 236},
     .extra = {{Prop::kDirection, ContainerDirection::kColumn}, {Prop::kSpacing, 4}}},

    Panel(kZoBootMenuPanel, kZoRightColumn, {0, 544, 280, 72}),
    Surface(kZoBootMenuPanel, 280, 72),
    {.key = kZoBootMenuButton,
     .parent = kZoBootMenuPanel,
     .type = Widget::kButton,
     .box = {10, 10, 260, 52},
     .style = kBootMenuButton,
     .text = Str::kZoBootMenu},

    {.key = kZoBottomBar,
     .type = Widget::kFlow,
     .box = {0, 708, 1024, 26},
     .style = theme::kBottomBar},
    theme::BarButton(kZoBottomBar, Str::kZoDefaultButton, {}, ItemKind::kPlain, kZoDefaultButton),
    theme::BarDivider(kZoBottomBar),
    theme::BarButton(kZoBottomBar, Str::kZoSaveExitButton, {}, ItemKind::kPlain, kZoSaveExitButton),
    theme::BarDivider(kZoBottomBar),
    theme::BarButton(kZoBottomBar, Str::kZoAdvancedButton, {}, ItemKind::kPlain, kZoAdvancedButton),
    theme::BarDivider(kZoBottomBar),
    theme::BarButton(kZoBottomBar, Str::kFaqButton, {}, ItemKind::kHoverButton, kZoFaqButton),
};

// In RAID mode the drives belong to the array, and the port lines are left out.
bool PortsHidden() {
  // Without the cached variable the port lines are shown. This is asked only while the table is
  // built, and ZoModeShow does not build it again, so a mode changed later shows no effect until
  // the next ZoModeBuild.
  const SetupVariable* setup = GuiCachedVariable<SetupVariable>();
  return setup && setup->sata_mode == SataMode::kRaid;
}

}  // namespace
}  // namespace zo

// Searches below ZoRoot only, so nothing in the FAQ box is found, as that has its own root.
// Callers must check for null, because rows such as the logo can be left out. The keys inside a
// fan's row repeat for each fan; to reach a certain fan, search from its row as
// ZoModeFanIconsUpdate does.
GuiItemNode* ZoMode::Find(NodeId id) const { return GuiItemFindById(ZoRoot, id); }

// Builds the dashboard anew under its root; in RAID mode without the port lines.
void ZoMode::ZoModeBuildTable() {
  // The table is constant, so each build changes a copy of its own.
  std::vector<GuiItemTableRow> rows(std::begin(zo::kZoTable), std::end(zo::kZoTable));
  // The boot list shows, and rearranges, the numbers that this dashboard keeps.
  for (GuiItemTableRow& row : rows) {
    // The address of the vector itself is bound, so its contents may change freely, but the tree
    // must be freed before this object ends.
    if (row.key == kZoBootList) row.bind = &ZoBootListNumbers;
  }
  // The title beside the logo has its own fixed box and stays where it is.
  if (GuiSession().GuiBoardItemSwitch) rows = GuiItemTableRemoveRows(rows, {kZoLogo});
  // The port lines hang under the list; without them the list stays empty.
  if (zo::PortsHidden()) {
    // The port lines have no keys, so they are picked out by their parent. The list's own row
    // names the storage column as its parent and therefore stays, together with the title.
    std::erase_if(rows, [](const GuiItemTableRow& row) { return row.parent == kZoPortList; });
  }
  // Find searches from ZoRoot, so the two calls below must come after this one.
  GuiScreenBuild(ZoRoot, rows);
  // Must come before the graph gets its control, since the curve is handed over through the node's
  // layout. The curve is scaled to the picture less its margins: 270 - 2 * 17 = 236 by 169 - 2 *
  // 13 = 143 pixels.
  ZoModeFanGraphPrepare();
  BindControls();
}

void ZoMode::BindButton(NodeId id, std::function<void()> pressed) {
  // An id that is not in the tree is passed over, so a row can be dropped from the table without
  // touching its binding.
  GuiItemNode* node = Find(id);
  if (!node) return;
  // The routine is moved into the connecting function but copied from there to the button, so the
  // function still holds it if it runs for another control.
  GuiItemConnect<CButton>(*node, [pressed = std::move(pressed)](CButton& button, GuiItem&) {
    button.on_activated = pressed;
  });
}

void ZoMode::BindItemButton(NodeId id, void (ZoMode::*pressed)(GuiItem&)) {
  GuiItemNode* node = Find(id);
  if (!node) return;
  // For routines that need to know which item was pressed. The button keeps a reference to the
  // item and a pointer to this dashboard, so neither may end before the button does.
  GuiItemConnect<CButton>(*node, [this, pressed](CButton& button, GuiItem& item) {
    button.on_activated = [this, pressed, &item] { (this->*pressed)(item); };
  });
}

// The buttons that share their routine with Advanced Mode's, which hears the pointer come and go.
void ZoMode::BindSharedButton(NodeId id, void (*pressed)(GuiItem&), ItemStateHandler hovered) {
  GuiItemNode* node = Find(id);
  if (!node) return;
  // These are free functions that know nothing of this class. The item passed along tells them
  // which screen's button was used, so that a popup can be placed under it.
  GuiItemConnect<CButton>(*node, [pressed, hovered](CButton& button, GuiItem& item) {
    button.on_activated = [pressed, &item] { pressed(item); };
    button.on_hover_changed = [hovered, &item](bool entered) { hovered(item, entered); };
  });
}

// The root reads a sensor on each tick while it is in front; the keys that no control used end
// at it.
void ZoMode::BindRoot() {
  // The root is used without a check, so this may run only after GuiScreenBuild.
  GuiItemConnect<CPageContainer>(*ZoRoot, [this](CPageContainer& root, GuiItem&) {
    root.on_tick = [this] {
      // Ticks that arrive while another screen is in front read nothing.
      if (GuiIsCurrentScreen(ZoRoot)) ZoModeSensorTick();
    };
    root.on_unused_key = [](ActionCode) { return true; };
    // Cancel does nothing on the dashboard. It is left through ZoModeLeave, which first passes on
    // the boot order and the preset.
    root.on_cancelled = [] {};
  });
}

void ZoMode::BindControls() {
  BindRoot();
  BindSharedButton(kZoLanguageButton, zo::ZoLanguageButton, AdvancedLanguageHover);
  BindSharedButton(kZoFanButton, XiFanPageOpen, XiFanPageHover);
  BindSharedButton(kZoSearchButton, AdvancedSearchButton, AdvancedSearchHover);
  BindSharedButton(kZoLightingButton, zo::ZoLedButton, AdvancedLedHover);
  // The button beside the fan graph opens the same page as the fan button in the top bar.
  BindSharedButton(kZoXiFanButton, XiFanPageOpen, XiFanPageHover);
  if (GuiItemNode* faq = Find(kZoFaqButton)) {
    // Bound by hand because the box follows the pointer as well: it shows when the pointer enters
    // and goes when it leaves. A press passes true, so it shows the box and never toggles it.
    GuiItemConnect<CButton>(*faq, [this](CButton& button, GuiItem&) {
      button.on_activated = [this] { ZoFaqButton(true); };
      button.on_hover_changed = [this](bool entered) { ZoFaqButton(entered); };
    });
  }
  if (GuiItemNode* clock = Find(kZoClock)) {
    // A clock is not a CButton, so BindButton cannot serve it.
    GuiItemConnect<CClock>(
        *clock, [](CClock& control, GuiItem&) { control.on_activated = DateTimePopupOpen; });
  }
  // A press on either picture moves to the next preset, as the preset button and the right arrow
  // do.
  for (const NodeId id : {kZoPresetSmallPicture, kZoPresetPicture}) {
    if (GuiItemNode* picture = Find(id)) {
      GuiItemConnect<CTransitionImage>(*picture, [this](CTransitionImage& image, GuiItem& item) {
        image.on_activated = [this, &item] { ZoTuningPresetNext(item); };
      });
    }
  }
  if (GuiItemNode* list = Find(kZoBootList)) {
    GuiItemConnect<CDragSortListContainer>(
        *list, [this](CDragSortListContainer& sortable, GuiItem& item) {
          // The span only borrows the numbers, so ZoBootListSelect must copy what it wants to
          // keep. The new order reaches the variable cache later, through ZoModeBootOrderCommit,
          // when the dashboard is left or setup saves.
          sortable.on_reordered = [this, &item](std::span<const uint16_t> order) {
            ZoBootListSelect(item, order);
          };
        });
  }
  BindItemButton(kZoPresetPrevArrow, &ZoMode::ZoTuningPresetPrev);
  BindItemButton(kZoPresetButton, &ZoMode::ZoTuningPresetNext);
  BindItemButton(kZoPresetNextArrow, &ZoMode::ZoTuningPresetNextArrow);
  BindButton(kZoSwitchAllButton, [this] { ZoModeSwitchAll(); });
  BindButton(kZoBootMenuButton, BootMenuOpen);
  // ZoDefaultButton loads the defaults only while the dashboard or Advanced Mode is the current
  // screen.
  BindButton(kZoDefaultButton, [this] { ZoDefaultButton(); });
  BindButton(kZoSaveExitButton, [this] { ZoSaveExitButton(); });
  // Going to Advanced Mode keeps the choices made here: ZoModeLeave commits the boot order and
  // sets the preset before it changes the screen.
  BindButton(kZoAdvancedButton, [this] { ZoModeLeave(); });
  // A chosen profile may change what other lines show.
  if (GuiItemNode* selector = Find(kZoProfileSelector)) {
    GuiItemConnect<CDropDownList>(*selector, [this](CDropDownList& list, GuiItem&) {
      list.on_activated = [this](size_t row) {
        // The profile is selected first, so that the refresh after it reads the new state. The
        // whole tree is refreshed, not just the selector.
        ZoModeMemProfileSelect(row);
        GuiItemTreeRefresh(ZoRoot);
      };
    });
  }
}
