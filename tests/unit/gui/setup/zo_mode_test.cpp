// The dashboard that setup opens in: its readings, its mode switch and its boot list.

#include "gui/setup/screens/zo_mode.h"

#include <algorithm>
#include <optional>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_options.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/hii/language.h"
#include "engine/core/post/post_state.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/forms_engine.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/boot_entries.h"
#include "gui/setup/screens/boot_menu_popup.h"
#include "gui/setup/screens/front_page.h"
#include "gui/setup/screens/top_bar_popups.h"
#include "gui/setup/screens/zo_mode/zo_mode_nodes.h"
#include "gui/setup/setup_service.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/containers/drag_sort_list_container.h"
#include "gui/toolkit/text/tool_tip.h"
#include "gui/toolkit/views/desktop.h"
#include "pictures.h"
#include "platform/base/text.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/load_option.h"
#include "platform/uefi/protocols/legacy_bios.h"
#include "platform/uefi/services.h"
#include "platform/vendor/board_variables.h"
#include "platform/vendor/memory_profile.h"
#include "platform/vendor/setup_variable.h"
#include "strings/zo_mode.h"
#include "tests/fake/display.h"
#include "tests/fake/runtime.h"
#include "tests/support/boot_classes.h"
#include "tests/support/setup_rig.h"

namespace {

using testing::ElementsAre;

class ZoModeTest : public SetupRig {
 protected:
  ZoModeTest() { fake::PowerOn(); }

  void AddBootOption(uint16_t number, const std::u16string& name, uint32_t attributes,
                     Bytes path = {}) {
    if (path.empty()) path = fake::PciPath(static_cast<uint8_t>(number + 10));
    const LoadOption option = {attributes, name, path, {}};
    order_.push_back(number);
    ASSERT_EQ(WriteVariable(LoadOptionName(u"Boot", number).c_str(), kGlobalVariableGuid,
                            kNonVolatileRuntime, SerializeLoadOption(option)),
              EFI_SUCCESS);
    ASSERT_EQ(WriteOptionOrder(kBootOrderName, order_), EFI_SUCCESS);
  }

  static std::vector<uint16_t> StoredBootOrder() {
    return BootOrderFromBytes(ReadVariable(kBootOrderName, kGlobalVariableGuid).value_or(Bytes{}));
  }

  std::vector<uint16_t> order_;
};

// The hour field of the open clock popup.
CView* HourField() {
  CView* hour = nullptr;
  GuiItemTreeWalk(*ClockPopupRoot(), [&](GuiItemNode& node) {
    if (node.item.kind == ItemKind::kHour) hour = node.View();
  });
  return hour;
}

TEST_F(ZoModeTest, OpensFirstWithLiveReadingsAndF7GoesBothWays) {
  PowerOnIntoSetup();
  ASSERT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));
  EXPECT_TRUE(Shows(u"Information"));
  EXPECT_TRUE(Shows(u"CPU Temperature"));
  EXPECT_TRUE(Shows(u"Advanced Mode(F7)"));
  Advance(6000, 100);
  SaveScreenshot("zo_mode");

  Press({SCAN_F7});
  EXPECT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot));
  EXPECT_TRUE(Shows(u"ZoMode(F7)"));
  Press({SCAN_F7});
  EXPECT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));

  // By keyboard alone: Tab goes from area to area, and the focus always shows.
  for (int area = 0; area < 8; ++area) {
    Press(keys::kTab);
    ASSERT_NE(FocusedNode(), nullptr);
    EXPECT_TRUE(FocusedNode()->View()->IntersectsScreen());
    SaveScreenshot("zo_mode_tab_" + std::to_string(area));
  }
}

// The dashboard's first picture is already whole, its boot list included, and it comes before
// setup reads the drivers' forms, which the dashboard does not show.
TEST_F(ZoModeTest, FirstPictureIsTheWholeDashboardBeforeTheFormsAreRead) {
  AddBootOption(1, u"First Disk", LOAD_OPTION_ACTIVE);
  AddBootOption(2, u"Second Disk", LOAD_OPTION_ACTIVE);
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  fake::GraphicsDevice& display = fake::Display();
  std::vector<uint32_t> first_picture;
  bool forms_read_by_then = false;
  bool boxes_built_by_then = false;
  bool version_filled_in_by_then = false;
  size_t setup_reads_by_then = 0;
  display.after_write = [&](size_t width, size_t height) {
    const bool whole = width == display.Width() && height == display.Height();
    if (!whole || !ZoModeRoot() || !first_picture.empty()) return;
    first_picture = display.pixels;
    forms_read_by_then = !EngineForms().FormSetPackages.empty();
    boxes_built_by_then = GuiSession().GuiMessageBoxRoot || GuiFrontPage().BbsMenuRoot;
    version_filled_in_by_then = EnginePost().title_and_version_filled_in;
    const std::vector<std::u16string>& reads = fake::VariableReads();
    setup_reads_by_then = std::count(reads.begin(), reads.end(), SetupVariable::kName);
  };
  ASSERT_NO_FATAL_FAILURE(PowerOnIntoSetup());
  Settle();
  display.after_write = nullptr;

  ASSERT_FALSE(first_picture.empty());
  EXPECT_FALSE(forms_read_by_then);
  // Nor does it wait for the static screens, or the version line, which it does not show either.
  EXPECT_FALSE(boxes_built_by_then);
  EXPECT_FALSE(version_filled_in_by_then);
  EXPECT_TRUE(EnginePost().title_and_version_filled_in);
  EXPECT_NE(GuiSession().GuiMessageBoxRoot, nullptr);
  // Only the power-on flow's read of the variables comes before it; the BBS menu's comes after.
  EXPECT_EQ(setup_reads_by_then, 1U);
  GuiItemNode* bbs_list = GuiItemFindById(GuiFrontPage().BbsMenuRoot, kBbsMenuList);
  ASSERT_NE(bbs_list, nullptr);
  EXPECT_EQ(bbs_list->children.size(), 2U);
  EXPECT_FALSE(EngineForms().FormSetPackages.empty());
  GuiItemNode* list = GuiItemFindById(ZoModeRoot(), kZoBootList);
  ASSERT_TRUE(list && list->View());
  ASSERT_EQ(list->children.size(), 2U);
  const kit::IntRect screen = {0, 0, static_cast<int32_t>(display.Width()),
                               static_cast<int32_t>(display.Height())};
  // The boot list, what the board is, its memory and its drives: nothing of them comes later.
  EXPECT_FALSE(Shows(u"Memory: N/A"));
  for (const NodeId id : {kZoBootList, kZoSystemColumn, kZoMemoryColumn, kZoStorageColumn}) {
    const GuiItemNode* node = GuiItemFindById(ZoModeRoot(), id);
    ASSERT_TRUE(node && node->View());
    const kit::IntRect area = node->View()->GetPixelBounds().Intersection(screen);
    ASSERT_FALSE(area.IsEmpty());
    size_t differing = 0;
    for (int32_t y = area.top; y < area.bottom; ++y) {
      for (int32_t x = area.left; x < area.right; ++x) {
        const size_t at = static_cast<size_t>(y) * display.Width() + static_cast<size_t>(x);
        differing += first_picture[at] != display.pixels[at];
      }
    }
    EXPECT_EQ(differing, 0U) << "node " << id << " changed after the first picture";
  }
}

// The dashboard is shown from the cache that the power-on flow read. Once setup has built its own,
// the dashboard is shown again only where that changed what it shows.
TEST_F(ZoModeTest, IsShownAgainWhenTheReloadedCacheChangedWhatItShows) {
  AddBootOption(1, u"First Disk", LOAD_OPTION_ACTIVE);
  AddBootOption(2, u"Second Disk", LOAD_OPTION_ACTIVE);
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  ASSERT_NO_FATAL_FAILURE(PowerOnIntoSetup());
  GuiItemNode* list = GuiItemFindById(ZoModeRoot(), kZoBootList);
  ASSERT_TRUE(list && list->GetControl<CDragSortListContainer>());
  const CSetupItem* first_entry = list->children.front()->GetControl();

  Do([] { ZoModeCacheReloaded(); });
  EXPECT_EQ(list->children.front()->GetControl(), first_entry) << "shown again for nothing";

  const uint16_t swapped[] = {2, 1};
  ASSERT_EQ(
      VarCacheWrite(EngineVarCache().VarCacheCurrent, EngineVarBootOrder, 0, AsBytes(swapped)),
      EFI_SUCCESS);
  Do([] { ZoModeCacheReloaded(); });
  Settle();
  EXPECT_THAT(list->GetControl<CDragSortListContainer>()->GetIdentifiers(), ElementsAre(2, 1));
}

// The root reads the sensors again on its ticks; the temperature is sampled every fifth.
TEST_F(ZoModeTest, CpuTemperatureIsReadAgainOnTheTicksOfTheRoot) {
  board::settings.cpu_temperature = 41;
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  PowerOnIntoSetup();
  ASSERT_TRUE(Shows(u"41\u00B0C"));
  board::settings.cpu_temperature = 57;
  Advance(6000, 100);
  EXPECT_TRUE(Shows(u"57\u00B0C"));
}

// In the seconds after its first frame the dashboard's clock, readings and turning fans change by
// themselves, and nothing else does.
TEST_F(ZoModeTest, NothingButItsLiveViewsIsDrawnAfterItsFirstFrame) {
  AddBootOption(1, u"Windows Boot Manager", LOAD_OPTION_ACTIVE);
  PowerOnIntoSetup();
  EFI_TIME new_year{.Year = 2026, .Month = 12, .Day = 31, .Hour = 23, .Minute = 59, .Second = 59};
  ASSERT_EQ(LibRuntimeServices->SetTime(&new_year), EFI_SUCCESS);
  Advance(3500, 100);
  std::vector<std::string> watched;
  for (const auto& code : fake::StatusCodes()) {
    if (code.text.starts_with("speed: drawn after") || code.text.starts_with("speed: first frame"))
      watched.push_back(code.text);
  }
  EXPECT_THAT(watched, ElementsAre("speed: first frame watch ended after 3000 ms (time over), "
                                   "0 views drawn\n"));
}

// The buttons that it shares with Advanced Mode show their tips as the pointer comes and goes.
TEST_F(ZoModeTest, PointerOnTheButtonsShowsTheirTipsAndTheFaqBox) {
  PowerOnIntoSetup();
  const CView* tip = CDesktop::Instance().GetToolTip()->GetView();
  MovePointer(Label(u"Search(F9)"));
  EXPECT_TRUE(tip->GetVisible());
  MovePointer({400, 300});
  EXPECT_FALSE(tip->GetVisible());
  MovePointer(Label(u"Search on FAQ"));
  EXPECT_TRUE(Shows(u"FAQ page"));
  MovePointer({400, 300});
  EXPECT_FALSE(Shows(u"FAQ page"));
}

// The popup's top-left corner lies 3 pixels below the bottom-left one of its mode's own button.
TEST_F(ZoModeTest, LightingPopupOpensUnderItsButtonInBothModesByKeyAndByClick) {
  PowerOnIntoSetup();
  const struct {
    GuiItemNode* screen;
    NodeId button;
  } modes[] = {{ZoModeRoot(), kZoLightingButton},
               {GuiAdvanced().AdvancedRoot, kAdvancedLightingButton}};
  for (const auto& mode : modes) {
    if (!GuiIsCurrentScreen(mode.screen)) Press({SCAN_F7});
    ASSERT_TRUE(GuiIsCurrentScreen(mode.screen));
    const CView* button = GuiItemFindById(mode.screen, mode.button)->View();
    ASSERT_NE(button, nullptr);
    for (const bool by_key : {true, false}) {
      SCOPED_TRACE(testing::Message() << mode.button << (by_key ? " by F4" : " by a click"));
      if (by_key) {
        Press({SCAN_F4});
      } else {
        ClickText(u"NIMB ON/OFF(F4)");
      }
      ASSERT_TRUE(GuiIsCurrentScreen(GuiTopBarPopups().LedPopupRoot));
      EXPECT_EQ(GuiTopBarPopups().LedPopupRoot->View()->GetScreenX(), button->GetScreenX());
      EXPECT_EQ(GuiTopBarPopups().LedPopupRoot->View()->GetScreenY(),
                button->GetScreenBottom() + 3);
      Press(keys::kEscape);
      ASSERT_TRUE(GuiIsCurrentScreen(mode.screen));
    }
  }
}

// A button's tip would lie over the popup that the button opens: it stays away while the popup is
// open, and after it has closed until the pointer has left the button and come back.
TEST_F(ZoModeTest, ButtonTipsStayOffThePopupsOfTheirButtons) {
  PowerOnIntoSetup();
  const CView* tip = CDesktop::Instance().GetToolTip()->GetView();
  const struct {
    GuiItemNode* screen;
    Text button;
    GuiItemNode* TopBarPopups::* popup;
  } buttons[] = {
      {ZoModeRoot(), u"English", &TopBarPopups::LanguagePopupRoot},
      {ZoModeRoot(), u"NIMB ON/OFF(F4)", &TopBarPopups::LedPopupRoot},
      {GuiAdvanced().AdvancedRoot, u"English", &TopBarPopups::LanguagePopupRoot},
      {GuiAdvanced().AdvancedRoot, u"NIMB ON/OFF(F4)", &TopBarPopups::LedPopupRoot},
  };
  for (const auto& [screen, text, popup] : buttons) {
    if (!GuiIsCurrentScreen(screen)) Press({SCAN_F7});
    ASSERT_TRUE(GuiIsCurrentScreen(screen));
    SCOPED_TRACE(Narrow(text) + (screen == ZoModeRoot() ? " in ZO Mode" : " in Advanced Mode"));
    const CView* button = Label(text);
    ASSERT_NE(button, nullptr);
    const auto popup_is_open = [&] { return GuiIsCurrentScreen(GuiTopBarPopups().*popup); };

    MovePointer({button, 10, 10});
    EXPECT_TRUE(tip->GetVisible());
    Click({button, 10, 10});
    ASSERT_TRUE(popup_is_open());
    MovePointer({button, 12, 10});
    EXPECT_FALSE(tip->GetVisible()) << "over its own open popup";
    MovePointer({(GuiTopBarPopups().*popup)->View(), 20, 20});
    MovePointer({button, 10, 10});
    EXPECT_FALSE(tip->GetVisible()) << "while the popup is open";

    Press(keys::kEscape);
    ASSERT_FALSE(popup_is_open());
    Click({button, 10, 10});
    ASSERT_TRUE(popup_is_open());
    Press(keys::kEscape);
    ASSERT_FALSE(popup_is_open());
    Press(keys::kTab);  // The button that has the focus back gives it up, and forgets its hover.
    MovePointer({button, 12, 10});
    EXPECT_FALSE(tip->GetVisible()) << "before the pointer has left the button";
    MovePointer({400, 300});
    MovePointer({button, 10, 10});
    EXPECT_TRUE(tip->GetVisible()) << "once it has come back";
    MovePointer({400, 300});
  }
  Press({SCAN_F4});
  ASSERT_TRUE(GuiIsCurrentScreen(GuiTopBarPopups().LedPopupRoot));
  Press(keys::kEscape);
  MovePointer(Label(u"NIMB ON/OFF(F4)"));
  EXPECT_TRUE(tip->GetVisible()) << "a popup opened by its key holds back no tip";
}

// The lines that join a label to a board's value are ours to write, in every language.
// So are the readings that the first picture showed in its language alone.
TEST_F(ZoModeTest, InformationLinesFollowALanguageChosenOnTheScreen) {
  PowerOnIntoSetup();
  ASSERT_TRUE(Shows(u"Speed: "));
  for (const StringId id : {Str::kZoBoardTemperatureReading, Str::kZoCpuTemperatureReading}) {
    EXPECT_EQ(HiiGetStringById(kEnginePackage, id, "fr-FR"),
              HiiGetStringById(kEnginePackage, id, EnginePlatformLang()))
        << id;
  }
  ClickText(u"English");
  ClickText(u"Français");
  EXPECT_TRUE(Shows(u"Vitesse : "));
  EXPECT_TRUE(Shows(u"Mémoire : "));
  EXPECT_FALSE(Shows(u"Speed: "));
  // With what the board is, not the texts that stand until it is read.
  EXPECT_FALSE(Shows(u"Mémoire : N/D"));
  EXPECT_FALSE(Shows(u"DIMM_A2 : N/D"));
}

// Hidden and disabled options stay out of the list, and keep their places in BootOrder.
TEST_F(ZoModeTest, DraggedBootEntryIsSavedInTheSlotsOfTheListedOptions) {
  AddBootOption(1, u"Hidden tool", LOAD_OPTION_ACTIVE | LOAD_OPTION_HIDDEN);
  AddBootOption(2, u"First disk", LOAD_OPTION_ACTIVE);
  AddBootOption(3, u"Old system", 0);
  AddBootOption(4, u"Second disk", LOAD_OPTION_ACTIVE);
  AddBootOption(5, u"Network", LOAD_OPTION_ACTIVE);
  AddBootOption(6, u"Windows Boot Manager on the second NVMe drive", LOAD_OPTION_ACTIVE);
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  PowerOnIntoSetup();
  ASSERT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));
  EXPECT_FALSE(Shows(u"Hidden tool"));
  EXPECT_FALSE(Shows(u"Old system"));

  Drag(Label(u"Network"), Label(u"First disk"), 8);
  Advance(500);
  SaveScreenshot("zo_mode_boot_list");
  ASSERT_TRUE(GuiScreens().GuiPendingBootOrder.has_value());
  EXPECT_THAT(*GuiScreens().GuiPendingBootOrder,
              ElementsAre(1, 5, 2, 4, 6, EngineBootManager().BootDisabledMarker));

  // Leaving commits the order, and drops it, so that it cannot overwrite a later edit.
  Press({SCAN_F7});
  EXPECT_FALSE(GuiScreens().GuiPendingBootOrder.has_value());
  EXPECT_THAT(BootOrderFromBytes(VarCacheGetCopy(EngineVarBootOrder)),
              ElementsAre(1, 5, 2, 4, 6, EngineBootManager().BootDisabledMarker));
  Press({SCAN_F7});
  ClickText(u"Switch all");
  EXPECT_FALSE(Shows(u"ZO System Tuning"));
  SaveScreenshot("zo_mode_switch_all");
  ClickText(u"Switch all");
  EXPECT_TRUE(Shows(u"ZO System Tuning"));
  Press({SCAN_F10});
  SaveScreenshot("zo_mode_save_summary");
  PressButtonNamed(u"Ok");
  EXPECT_THAT(StoredBootOrder(), ElementsAre(1, 5, 2, 4, 6, 3));
}

// Each entry of the boot list is known by the class of its option, and wears that class's icon.
TEST_F(ZoModeTest, BootEntriesAreKnownByTheirOptionsClass) {
  struct Case {
    uint16_t number;
    Bytes path;
    NodeId id;
    uint16_t icon;
  };
  const Case cases[] = {
      {4, BbsPath(BbsDeviceType::kUsb), kZoBootEntryUsb, Pic::kBootUsb},
      {3, BbsPath(BbsDeviceType::kFloppy), kZoBootEntryFloppy, Pic::kBootFloppy},
      {2, CdromPath(), kZoBootEntryOptical, Pic::kBootOptical},
      {1, fake::PciPath(11), kZoBootEntryOther, Pic::kBootOther},
      {5, BbsPath(BbsDeviceType::kHardDisk), kZoBootEntryOther, Pic::kBootOther},
      {6, BbsPath(BbsDeviceType::kCdRom), kZoBootEntryOptical, Pic::kBootOptical},
  };
  AddBootOption(1, u"Disk", LOAD_OPTION_ACTIVE, cases[3].path);
  AddBootOption(2, u"Optical drive", LOAD_OPTION_ACTIVE, cases[2].path);
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  PowerOnIntoSetup();
  // This board has no legacy devices of its own, so those options are given as the boot manager
  // keeps them once it has read their variables; each show of the dashboard builds its list anew.
  for (const Case& option : cases) {
    KnowBootOption(option.number, option.path,
                   u"Legacy " + std::u16string(1, static_cast<char16_t>(u'0' + option.number)),
                   LOAD_OPTION_ACTIVE);
  }
  std::vector<uint16_t> order;
  for (const Case& option : cases) order.push_back(option.number);
  ASSERT_EQ(WriteOptionOrder(kBootOrderName, order), EFI_SUCCESS);
  VarCacheRefresh(EngineVarBootOrder);

  for (const int show : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "show " << show);
    Press({SCAN_F7});
    Press({SCAN_F7});
    ASSERT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));
    SaveScreenshot("zo_mode_boot_classes");
    const auto& entries = GuiItemFindById(ZoModeRoot(), kZoBootList)->children;
    ASSERT_EQ(entries.size(), std::size(cases));
    for (size_t i = 0; i < entries.size(); ++i) {
      SCOPED_TRACE(cases[i].number);
      EXPECT_EQ(entries[i]->item.data.index, cases[i].number);
      EXPECT_EQ(entries[i]->id, cases[i].id);
      EXPECT_THAT(entries[i]->layout,
                  testing::Contains(testing::AllOf(
                      testing::Property(&LayoutProperty::Id, Prop::kIcon),
                      testing::Property(&LayoutProperty::AsImageId, cases[i].icon))));
    }
    // The first of a class in the list is the first of it in BootOrder.
    for (const auto& [id, first] : {std::pair{kZoBootEntryUsb, 4u},
                                    {kZoBootEntryFloppy, 3u},
                                    {kZoBootEntryOptical, 2u},
                                    {kZoBootEntryOther, 1u}}) {
      const GuiItemNode* found = GuiItemFindById(ZoModeRoot(), id);
      ASSERT_NE(found, nullptr) << id;
      EXPECT_EQ(found->item.data.index, first) << id;
    }
  }
}

TEST_F(ZoModeTest, LoadingDefaultsForgetsADraggedOrder) {
  AddBootOption(1, u"First disk", LOAD_OPTION_ACTIVE);
  AddBootOption(2, u"Second disk", LOAD_OPTION_ACTIVE);
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  PowerOnIntoSetup();
  Drag(Label(u"Second disk"), Label(u"First disk"), 8);
  ASSERT_TRUE(GuiScreens().GuiPendingBootOrder.has_value());
  Press({SCAN_F5});
  PressButtonNamed(u"Ok");
  EXPECT_FALSE(GuiScreens().GuiPendingBootOrder.has_value());
  EXPECT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));
  EXPECT_TRUE(Shows(u"First disk"));
}

// The preset is only a choice until the dashboard is left, and then sets its switches.
TEST_F(ZoModeTest, PresetArrowsChooseAndLeavingAppliesThePreset) {
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  PowerOnIntoSetup();
  ASSERT_TRUE(Shows(u"Normal"));
  ClickText(u"Normal");
  Advance(600);
  EXPECT_TRUE(Shows(u"VORN Optimal"));
  SaveScreenshot("zo_mode_preset");
  EXPECT_EQ(GuiCachedVariable<SetupVariable>()->tuning_preset, TuningPreset::kNormal);

  ClickText(u"VORN Optimal");
  EXPECT_TRUE(Shows(u"Power Saving"));
  // The pictures step on as the button does.
  Click(GuiItemFindById(ZoModeRoot(), kZoPresetPicture)->View());
  Advance(600);
  EXPECT_TRUE(Shows(u"Normal"));
  ClickText(u"Normal");
  ClickText(u"VORN Optimal");
  ASSERT_TRUE(Shows(u"Power Saving"));
  Press({SCAN_F7});
  EXPECT_EQ(GuiCachedVariable<SetupVariable>()->tuning_preset, TuningPreset::kPowerSaving);
  EXPECT_EQ(GuiCachedVariable<OcmrSettingsVariable>()->power_saving, 1);
}

// A switch changed in Advanced Mode after the preset set it turns the preset to "Customized".
TEST_F(ZoModeTest, ASwitchChangedSinceThePresetMakesItCustomized) {
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  PowerOnIntoSetup();
  ClickText(u"Normal");
  Advance(600);
  ClickText(u"VORN Optimal");
  ASSERT_TRUE(Shows(u"Power Saving"));
  Press({SCAN_F7});
  ASSERT_EQ(GuiCachedVariable<SetupVariable>()->tuning_preset, TuningPreset::kPowerSaving);
  GuiCachedVariable<OcmrSettingsVariable>()->power_saving = 0;
  Press({SCAN_F7});
  ASSERT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));
  EXPECT_EQ(GuiCachedVariable<SetupVariable>()->tuning_preset, TuningPreset::kCustom);
}

TEST_F(ZoModeTest, ClockPopupFollowsTheClockAndSetsIt) {
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  PowerOnIntoSetup();
  CView* clock = nullptr;
  GuiItemTreeWalk(*ZoModeRoot(), [&](GuiItemNode& node) {
    if (node.type == Widget::kClock) clock = node.View();
  });
  ASSERT_NE(clock, nullptr);
  Click(clock);
  ASSERT_TRUE(Shows(u"System Date & Time setting"));
  SaveScreenshot("date_time_popup");

  CView* hour = HourField();
  ASSERT_NE(hour, nullptr);
  Click(hour);
  Press(keys::kBackspace, 2);
  Type(u"7");
  Press(keys::kEnter);
  Advance(3000, 100);  // The fields no longer follow the clock.
  ClickText(u"Save");
  EXPECT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));
  EFI_TIME now{};
  ASSERT_EQ(LibRuntimeServices->GetTime(&now, nullptr), EFI_SUCCESS);
  EXPECT_EQ(now.Hour, 7);
}

// What is being typed into a field stays while the clock ticks on; Esc leaves the clock alone.
TEST_F(ZoModeTest, ClockPopupKeepsWhatIsTypedAndEscapeLeavesTheClock) {
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  PowerOnIntoSetup();
  EFI_TIME before{};
  ASSERT_EQ(LibRuntimeServices->GetTime(&before, nullptr), EFI_SUCCESS);
  const uint8_t typed = before.Hour == 7 ? 8 : 7;
  CView* clock = nullptr;
  GuiItemTreeWalk(*ZoModeRoot(), [&](GuiItemNode& node) {
    if (node.type == Widget::kClock) clock = node.View();
  });
  ASSERT_NE(clock, nullptr);
  Click(clock);
  // Types the hour into the open popup and lets the clock tick past it.
  const auto type_hour = [&] {
    CView* hour = HourField();
    ASSERT_NE(hour, nullptr);
    Click(hour);
    Press(keys::kBackspace, 2);
    Type(std::u16string(1, static_cast<char16_t>(u'0' + typed)));
    Advance(3000, 100);
    Press(keys::kEnter);
  };
  ASSERT_NO_FATAL_FAILURE(type_hour());
  Press(keys::kEscape);
  EXPECT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));
  EFI_TIME now{};
  ASSERT_EQ(LibRuntimeServices->GetTime(&now, nullptr), EFI_SUCCESS);
  EXPECT_NE(now.Hour, typed);

  // Opened again, it follows the clock once more and saves what was typed before the ticks.
  Click(clock);
  ASSERT_NO_FATAL_FAILURE(type_hour());
  ClickText(u"Save");
  ASSERT_EQ(LibRuntimeServices->GetTime(&now, nullptr), EFI_SUCCESS);
  EXPECT_EQ(now.Hour, typed);
}

TEST_F(ZoModeTest, MemoryProfileSelectorSetsTheChosenProfile) {
  board::settings.memory_profiles = MemoryProfileMode::kBoth;
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  PowerOnIntoSetup();
  const CView* selector = GuiItemFindById(ZoModeRoot(), kZoProfileSelector)->View();
  Click(selector);
  SaveScreenshot("zo_mode_memory_profiles");
  ClickText(u"Profile#2");
  EXPECT_TRUE(Shows(u"DDR4-3600 18-22-22-42 1.40V"));
  Click(selector);
  ClickText(u"Disabled");
  EXPECT_FALSE(Shows(u"DDR4-3600 18-22-22-42 1.40V"));
}

// Without a profile in use, the name beside the selector is the selector's own word for none, in
// the language shown, whether the board offers profiles or not. The other languages get theirs
// after the first picture.
class ZoModeNoProfileTest : public ZoModeTest,
                            public testing::WithParamInterface<MemoryProfileMode> {};

TEST_P(ZoModeNoProfileTest, NameIsTheSelectorsWordInTheLanguageShown) {
  board::settings.memory_profiles = GetParam();
  ASSERT_EQ(
      WriteVariable(u"PlatformLang", kGlobalVariableGuid, kNonVolatileRuntime, AsBytes("de-DE")),
      EFI_SUCCESS);
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  HiiSetStringForLanguage(kEnginePackage, Str::kZoMemoryProfileName, "de-DE", u"Profil#1");
  HiiSetStringForLanguage(kEnginePackage, Str::kZoMemoryProfileName, "ja-JP", u"Profil#1");
  fake::GraphicsDevice& display = fake::Display();
  std::optional<std::u16string> japanese_at_first_picture;
  display.after_write = [&](size_t width, size_t height) {
    const bool whole = width == display.Width() && height == display.Height();
    if (!whole || !ZoModeRoot() || japanese_at_first_picture) return;
    japanese_at_first_picture =
        HiiGetStringById(kEnginePackage, Str::kZoMemoryProfileName, "ja-JP");
  };
  PowerOnIntoSetup();
  display.after_write = nullptr;
  ASSERT_TRUE(Shows(u"Deutsch"));
  EXPECT_TRUE(Shows(u"Deaktiviert"));
  EXPECT_FALSE(Shows(u"Disabled"));
  EXPECT_EQ(japanese_at_first_picture, u"Profil#1");
  EXPECT_EQ(HiiGetStringById(kEnginePackage, Str::kZoMemoryProfileName, "ja-JP"), u"無効");

  ClickText(u"Deutsch");
  ClickText(u"日本語");
  EXPECT_FALSE(Shows(u"Disabled"));
  for (const auto& [language, word] : {std::pair{"de-DE", u"Deaktiviert"}, {"ja-JP", u"無効"}}) {
    EXPECT_EQ(HiiGetStringById(kEnginePackage, Str::kZoMemoryProfileName, language), word)
        << language;
  }
}

INSTANTIATE_TEST_SUITE_P(BoardsWithAndWithout, ZoModeNoProfileTest,
                         testing::Values(MemoryProfileMode::kNone, MemoryProfileMode::kBoth));

// A board may leave F8 out of the dashboard; its button still opens the boot menu.
TEST_F(ZoModeTest, BootMenuButtonWorksWhereTheBoardTurnsF8Off) {
  AddBootOption(1, u"First disk", LOAD_OPTION_ACTIVE);
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  PowerOnIntoSetup();
  ASSERT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));
  using Items = SiBoardItemControlVariable;
  Items items = ReadVariableAs<Items>(Items::kName, Items::kGuid).value();
  items.boot_menu_hot_key = 0;
  ASSERT_EQ(WriteVariable(Items::kName, Items::kGuid, Items::kAttributes, AsBytes(items)),
            EFI_SUCCESS);

  Press({SCAN_F8});
  EXPECT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));
  ClickText(u"Boot Menu(F8)");
  EXPECT_TRUE(GuiIsCurrentScreen(BootMenuPopupRoot()));
  EXPECT_TRUE(Shows(u"First disk"));
  Press(keys::kEscape);
  EXPECT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));
}

// The boot manager moves an option that is switched off to the end of BootOrder, so this board
// never lists one above another entry; the order is given so here. The boot menu leaves the entry
// out, and the rows below it still boot their own options.
TEST_F(ZoModeTest, BootMenuLeavesOutAnOptionThatIsOffAndBootsTheRowChosen) {
  std::vector<uint16_t> booted;
  for (const uint16_t number : {1, 2, 3}) {
    fake::AddImage(fake::PciPath(static_cast<uint8_t>(number + 10)), [&booted, number](EFI_HANDLE) {
      booted.push_back(number);
      return EFI_SUCCESS;
    });
  }
  AddBootOption(1, u"First disk", LOAD_OPTION_ACTIVE);
  AddBootOption(2, u"Switched off", /*attributes=*/0);
  AddBootOption(3, u"Third disk", LOAD_OPTION_ACTIVE);
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  PowerOnIntoSetup();
  ASSERT_EQ(WriteOptionOrder(kBootOrderName, std::vector<uint16_t>{2, 1, 3}), EFI_SUCCESS);
  VarCacheRefresh(EngineVarBootOrder);
  ClickText(u"Boot Menu(F8)");
  ASSERT_TRUE(GuiIsCurrentScreen(BootMenuPopupRoot()));
  EXPECT_TRUE(Shows(u"First disk"));
  EXPECT_FALSE(Shows(u"Switched off"));
  ClickText(u"Third disk");
  EXPECT_THAT(booted, testing::ElementsAre(3));
}

// The board may lack any of the parts that the dashboard reads; the dashboard stays usable.
class ZoModeWithoutPart : public ZoModeTest, public testing::WithParamInterface<const char*> {};

TEST_P(ZoModeWithoutPart, StillWorks) {
  board::settings.absent = GetParam();
  InstallBoard();
  ASSERT_EQ(StartDriver(), EFI_SUCCESS);
  PowerOnIntoSetup();
  ASSERT_TRUE(GuiIsCurrentScreen(ZoModeRoot()));
  Advance(6000, 200);
  Press({SCAN_F6});
  EXPECT_TRUE(Shows(u"Optimize All"));
  ClickText(u"Full Speed");
  ClickText(u"Exit (ESC)");
  Press({SCAN_F7});
  EXPECT_TRUE(Shows(u"ZoMode(F7)"));
}

INSTANTIATE_TEST_SUITE_P(Parts, ZoModeWithoutPart,
                         testing::Values("memory_profiles", "fan_controller", "sensor_reader",
                                         "drives", "hardware_monitor", "memory_info",
                                         "voltage_meters"));

}  // namespace
