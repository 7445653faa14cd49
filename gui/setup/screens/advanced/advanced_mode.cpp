#include "gui/setup/screens/advanced/advanced_mode.h"

#include "engine/core/hii/hii_strings.h"
#include "engine/core/setup_data/setup_data.h"
#include "gui/setup/actions/action_handler.h"
#include "gui/setup/board/save_summary.h"
#include "gui/setup/board/xifan_page.h"
#include "gui/setup/hot_keys.h"
#include "gui/setup/pages/engine_pages.h"
#include "gui/setup/pages/page_refresh.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/screens/my_favorite.h"
#include "gui/setup/screens/top_bar_popups.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tool_tips.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/containers/page_container.h"
#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/displays/header_clock.h"
#include "gui/toolkit/input/input_manager.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/console.h"
#include "strings/advanced_mode.h"

namespace {

enum : NodeId {
  kLogo = 1,
  kSetupPages,
  kTopBar,
  kTopButtons,
  kBottomBar,
  kLastModifiedButton,
  kZoModeButton,
  kClock,
  kLanguageButton,
  kSearchButton,
  kHotKeysButton,
  kFaqButton,
};

constexpr uint8_t kMonitorTickPeriod = 2;

constexpr ItemStyle kVersionLine =
    theme::kNote.With({.horizontal_align = TextHorizontalAlign::kCenter});
constexpr ItemStyle kMonitorTitle = theme::kHeading.With({.text = {.normal = theme::kWhite}});
constexpr ItemStyle kFaqSurface = theme::Surface(theme::kHintSurface);
constexpr ItemStyle kFaqText = theme::kSmall.With({.text = {.normal = theme::kBlack}});

// What was typed into an edit box counts once a key that no control used follows it.
void CommitTypingOfLastKey() {
  if (CInputManager::Instance().GetLastKey().scan_code != SCAN_NULL) GuiCommitTyping();
}

std::u16string VersionLine(const GuiItem&) {
  return EngineText(CompiledSetupData().screen.version_line);
}

constexpr GuiItemTableRow kFrame[] = {
    {.type = Widget::kPage, .box = theme::kFullScreen, .style = theme::kScreen, .opaque = true},
    {.type = Widget::kPicture, .box = theme::kFullScreen, .picture = Pic::kBackground},
    {.type = Widget::kPicture, .box = theme::kFullScreen, .picture = Pic::kAdvancedFrame},
    {.key = kLogo, .type = Widget::kPicture, .box = {22, 7, 89, 35}, .picture = Pic::kLogo},
    {.type = Widget::kPicture, .box = {126, 16, 360, 19}, .picture = Pic::kAdvancedTitle},
    {.type = Widget::kText, .box = {0, 742, 1024}, .style = kVersionLine, .bind = VersionLine},

    // The tabs, their pages, and the help of the row that has the focus.
    {.key = kSetupPages, .type = Widget::kSetupPage, .box = {0, 81, 837, 613}},
    {.key = kAdvancedTabStrip,
     .parent = kSetupPages,
     .type = Widget::kHorizontalList,
     .box = {50, 3, 749, 26},
     .extra = {{Prop::kTracksActiveLeaf, true}, {Prop::kSpacing, 24}}},
    {.key = kAdvancedPageArea,
     .parent = kSetupPages,
     .type = Widget::kPage,
     .box = {0, 30, 837, 466},
     .extra = {{Prop::kClipChildren, true}}},
    {.parent = kSetupPages,
     .type = Widget::kPicture,
     .box = {11, 511, 26, 26},
     .picture = Pic::kHelpIcon},
    {.key = kAdvancedHelpLine,
     .parent = kSetupPages,
     .type = Widget::kText,
     .box = {50, 514, 777, 94},
     .style = theme::kHelpNote},

    {.key = kTopBar, .type = Widget::kPage, .box = {0, 40, 1024, 37}, .style = theme::kTopBar},
    {.key = kClock,
     .parent = kTopBar,
     .type = Widget::kClock,
     .box = {18, 1, 170, 36},
     .style = theme::kClock},
    {.parent = kTopBar,
     .type = Widget::kPicture,
     .box = {202, 1, 828, 30},
     .picture = Pic::kButtonBar},
    {.key = kTopButtons,
     .parent = kTopBar,
     .type = Widget::kHorizontalList,
     .box = {212, 6, 808, 20},
     .style = theme::kTopButtons},
    theme::IconButton(kTopButtons, theme::kLanguageIcon, Str::kLanguageButton, {}, kLanguageButton),
    theme::IconButton(kTopButtons, theme::kFavoriteIcon, Str::kMyFavoriteButton, MyFavButton, 0,
                      MyFavButtonHover),
    theme::IconButton(kTopButtons, theme::kFanIcon, Str::kFanControlButton, XiFanPageOpen, 0,
                      XiFanPageHover),
    theme::IconButton(kTopButtons, theme::kSearchIcon, Str::kSearchButton, {}, kSearchButton),
    theme::IconButton(kTopButtons, theme::kLightingIcon, Str::kLightingButton, {},
                      kAdvancedLightingButton),

    {.key = kBottomBar,
     .type = Widget::kFlow,
     .box = {0, 708, 1024, 26},
     .style = theme::kBottomBar},
    theme::BarButton(kBottomBar, Str::kLastModifiedButton, {}, ItemKind::kPlain,
                     kLastModifiedButton),
    theme::BarDivider(kBottomBar),
    theme::BarButton(kBottomBar, Str::kZoModeButton, {}, ItemKind::kPlain, kZoModeButton),
    theme::BarDivider(kBottomBar),
    theme::BarButton(kBottomBar, Str::kHotKeysButton, {}, ItemKind::kHoverButton, kHotKeysButton),
    theme::BarDivider(kBottomBar),
    theme::BarButton(kBottomBar, Str::kFaqButton, {}, ItemKind::kHoverButton, kFaqButton),

    {.key = kAdvancedMonitorPanel,
     .type = Widget::kPage,
     .box = {844, 81, 180, 613},
     .extra = {{Prop::kTimerPeriod, kMonitorTickPeriod}}},
    {.parent = kAdvancedMonitorPanel,
     .type = Widget::kPicture,
     .box = {9, 6, 18, 18},
     .picture = Pic::kMonitorIcon},
    {.parent = kAdvancedMonitorPanel,
     .type = Widget::kText,
     .box = {33, 4, 145},
     .style = kMonitorTitle,
     .text = Str::kHardwareMonitor},
    {.key = kAdvancedMonitorBody,
     .parent = kAdvancedMonitorPanel,
     .type = Widget::kPage,
     .box = {11, 42, 162, 564}},
};

constexpr GuiItemTableRow kFaqBox[] = {
    {.type = Widget::kDialog, .box = {700, 599, 300, 100}, .kind = ItemKind::kPopup},
    {.type = Widget::kPicture, .box = {0, 0, 300, 100}, .style = kFaqSurface},
    {.type = Widget::kPicture, .box = {10, 10, 81, 81}, .picture = Pic::kFaqPicture},
    {.type = Widget::kText, .box = {101, 10, 190}, .style = kFaqText, .text = Str::kFaqHint},
};

// These are built at once; all other pages when they are first needed.
constexpr uint16_t kTabForms[] = {kMainFormId,        kTweakerFormId, kAdvancedFormId,
                                  kMyFavoritesFormId, kMonitorFormId, kBootFormId,
                                  kToolFormId,        kExitFormId};

}  // namespace

void AdvancedMode::AdvancedModeBuild() {
  AdvancedModeBuildFrame();
  AdvancedModeBuildTabs();
  AdvancedFaqBuild();
  AdvancedModeBuildPanel();
  for (const uint16_t form : kTabForms) {
    if (const PageRecord* page = GuiFindEnginePage(form)) {
      AdvancedModeBuildPages(page->page_id, page->page_id + 1);
    }
  }
  AdvancedFavTabMode = false;
  AdvancedFavTabDepth = 0;
  AdvancedFavTabNav = FavTabNav::kForward;
}

void AdvancedMode::AdvancedModeBuildFrame() {
  if (GuiSession().GuiBoardItemSwitch) {
    GuiScreenBuild(AdvancedRoot, GuiItemTableRemoveRows(kFrame, {kLogo}));
  } else {
    GuiScreenBuild(AdvancedRoot, kFrame);
  }
  ConnectFrame();
}

// The root hears the keys that no control used, and ticks while Advanced Mode is in front.
void AdvancedMode::ConnectFrame() {
  GuiItemConnect<CPageContainer>(*AdvancedRoot, [this](CPageContainer& root, GuiItem&) {
    root.on_cancelled = [this] {
      CommitTypingOfLastKey();
      AdvancedPageBack();
    };
    root.on_unused_key = [](ActionCode) {
      CommitTypingOfLastKey();
      return true;
    };
    root.on_tick = [this] { OnTick(); };
  });
  GuiItemConnect<CPageContainer>(*Find(kAdvancedMonitorPanel),
                                 [this](CPageContainer& panel, GuiItem&) {
                                   panel.on_tick = [this] {
                                     if (GuiIsCurrentScreen(AdvancedRoot)) AdvancedModeInfoTick();
                                   };
                                 });
  GuiItemConnect<CClock>(*Find(kClock),
                         [](CClock& clock, GuiItem&) { clock.on_activated = DateTimePopupOpen; });

  ConnectButton(kLanguageButton, AdvancedLanguageButton, AdvancedLanguageHover);
  ConnectButton(kSearchButton, AdvancedSearchButton, AdvancedSearchHover);
  ConnectButton(kAdvancedLightingButton, AdvancedLedButton, AdvancedLedHover);
  ConnectButton(kLastModifiedButton, [](GuiItem&) { AdvancedLastModifiedButton(); });
  ConnectButton(kZoModeButton, [this](GuiItem&) { AdvancedZoModeButton(); });
  ConnectButton(kHotKeysButton, AdvancedHotKeysButton, AdvancedHotKeysHover);
  ConnectButton(
      kFaqButton, [this](GuiItem&) { AdvancedFaqButton(true); },
      [this](GuiItem&, bool shown) { AdvancedFaqButton(shown); });
}

GuiItemNode* AdvancedMode::Find(NodeId id) { return GuiItemFindById(AdvancedRoot, id); }

void AdvancedMode::ConnectButton(NodeId id, std::function<void(GuiItem&)> pressed,
                                 std::function<void(GuiItem&, bool)> hovered) {
  GuiItemConnect<CButton>(*Find(id), [pressed, hovered](CButton& button, GuiItem& item) {
    button.on_activated = [pressed, &item] { pressed(item); };
    if (hovered) button.on_hover_changed = [hovered, &item](bool in) { hovered(item, in); };
  });
}

void AdvancedMode::OnTick() {
  if (!GuiIsCurrentScreen(AdvancedRoot) ||
      !CInputManager::Instance().GetRowRefresh().GuiPeriodicRefreshOn)
    return;
  if (GuiItemTreeTickRefresh(AdvancedCurrentPage)) GuiItemTreeApplyPending(AdvancedCurrentPage);
}

GuiItem* AdvancedMode::AdvancedModeFirstTab() {
  GuiItemNode* tab = AdvancedModeFindTab(kMainFormId);
  const auto& tabs = GuiItemFindById(AdvancedRoot, kAdvancedTabStrip)->children;
  if (!tab && !tabs.empty()) tab = tabs.front().get();
  return tab ? &tab->item : nullptr;
}

void AdvancedMode::AdvancedModeOpen() {
  const ScopedValue selecting(AdvancedTabSelecting, true);
  GuiShowAsMainScreen(AdvancedRoot, AdvancedModeFirstTab());
}

void AdvancedMode::AdvancedFaqBuild() { GuiFaqBoxBuild(AdvancedFaqRoot); }

// The box never takes the keyboard: it stays until the pointer or the focus leaves its button.
void AdvancedMode::AdvancedFaqButton(bool shown) { GuiServeFaqBox(AdvancedFaqRoot, shown); }

void GuiFaqBoxBuild(GuiItemNode*& root) { GuiScreenBuild(root, kFaqBox); }

void GuiServeFaqBox(GuiItemNode* box, bool shown) {
  GuiItemTreeDetachControls(box);
  if (shown) GuiItemTreeRealize(box);
}

void AdvancedOpenLanguagePopup(GuiItem& button) {
  GuiScreens().GuiMainScreenItem = &button;
  LanguagePopupOpen();
  GuiPlacePopupBelow(GuiTopBarPopups().LanguagePopupRoot, button.node);
}

void AdvancedOpenLedPopup(GuiItem& button) {
  GuiScreens().GuiMainScreenItem = &button;
  LedPopupOpen();
  GuiPlacePopupBelow(GuiTopBarPopups().LedPopupRoot, button.node);
}

void AdvancedLanguageButton(GuiItem& button) { AdvancedOpenLanguagePopup(button); }

void AdvancedLanguageHover(GuiItem& button, bool entered) {
  GuiHoverToolTip(button, entered, Str::kLanguageToolTip);
}

void AdvancedSearchButton(GuiItem&) { SearchOpen(); }

void AdvancedSearchHover(GuiItem& button, bool entered) {
  GuiHoverToolTip(button, entered, Str::kSearch);
}

void AdvancedLedButton(GuiItem& button) { AdvancedOpenLedPopup(button); }

void AdvancedLedHover(GuiItem& button, bool entered) {
  GuiHoverToolTipBeside(button, entered, Str::kLightingToolTip);
}

void AdvancedHotKeysButton(GuiItem&) { HotKeyGeneralHelp(); }

void AdvancedHotKeysHover(GuiItem& button, bool entered) {
  GuiHoverToolTip(button, entered, Str::kHotKeysToolTip);
}

void AdvancedLastModifiedButton() {
  LastModifiedBuild();
  GuiItemTreeShow(GuiSession().LastModifiedRoot);
}

void AdvancedMode::AdvancedZoModeButton() {
  ZoModeReturnItem = GuiScreens().GuiMainScreenItem;
  ZoModeShow();
}

void HotKeyToggleMode() {
  if (GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot)) {
    GuiAdvanced().AdvancedZoModeButton();
  } else if (GuiIsCurrentScreen(ZoModeRoot())) {
    GuiScreens().GuiMainScreenItem = GuiAdvanced().ZoModeReturnItem;
    ZoModeLeave();
  }
}

EFI_STATUS HiiSetStringVPrintf(EFI_HII_HANDLE package, StringId id, std::u16string_view format,
                               PrintArguments args) {
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  const std::optional<std::string> languages = LibHiiGetLanguages(package);
  if (!strings || !languages) return EFI_NOT_FOUND;
  const std::u16string text = LibVFormat(format, args);
  for (const std::string_view language : SplitLanguageList(*languages)) {
    RETURN_IF_ERROR(strings->SetString(strings, package, id, std::string(language).c_str(),
                                       text.c_str(), nullptr));
  }
  return EFI_SUCCESS;
}
