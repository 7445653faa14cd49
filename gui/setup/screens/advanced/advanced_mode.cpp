#include "gui/setup/screens/advanced/advanced_mode.h"

#include "engine/core/hii/hii_strings.h"
#include "engine/core/setup_data/setup_data.h"
#include "gui/setup/board/save_summary.h"
#include "gui/setup/board/xifan_page.h"
#include "gui/setup/hot_keys.h"
#include "gui/setup/pages/engine_pages.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/screens/my_favorite.h"
#include "gui/setup/screens/top_bar_popups.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/theme.h"
#include "gui/setup/tool_tips.h"
#include "gui/setup/tree/item_controls.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/handles.h"
#include "strings/advanced_mode.h"

namespace {

enum : NodeId { kLogo = 1, kSetupPages, kTopBar, kTopButtons, kBottomBar };

constexpr uint8_t kMonitorTickPeriod = 2;

std::u16string VersionLine(const GuiItem&) {
  return EngineText(CompiledSetupData().screen.version_line);
}

constexpr GuiItemTableRow kFrame[] = {
    {.type = Widget::kPage,
     .box = theme::kFullScreen,
     .style = theme::kScreen,
     .kind = ItemKind::kAdvancedRoot,
     .opaque = true},
    {.type = Widget::kPicture, .box = theme::kFullScreen, .picture = Pic::kBackground},
    {.type = Widget::kPicture, .box = theme::kFullScreen, .picture = Pic::kAdvancedFrame},
    {.key = kLogo, .type = Widget::kPicture, .box = {22, 7, 89, 35}, .picture = Pic::kLogo},
    {.type = Widget::kPicture, .box = {126, 16, 360, 19}, .picture = Pic::kAdvancedTitle},
    {.type = Widget::kText,
     .box = {0, 742, 1024},
     .style = theme::kNote,
     .bind = VersionLine,
     .extra = {{Prop::kHorizontalAlign, TextHorizontalAlign::kCenter}}},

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
     .style = theme::kNote,
     .extra = {{Prop::kAutoHeight, false}, {Prop::kVerticalAlign, TextVerticalAlign::kTop}}},

    {.key = kTopBar, .type = Widget::kPage, .box = {0, 40, 1024, 37}, .style = theme::kTopBar},
    {.parent = kTopBar,
     .type = Widget::kClock,
     .box = {18, 1, 170, 36},
     .style = theme::kClock,
     .handler = DateTimePopupOpen},
    {.parent = kTopBar,
     .type = Widget::kPicture,
     .box = {202, 1, 828, 30},
     .picture = Pic::kButtonBar},
    {.key = kTopButtons,
     .parent = kTopBar,
     .type = Widget::kHorizontalList,
     .box = {212, 6, 808, 20},
     .style = theme::kTopButtons},
    theme::IconButton(kTopButtons, theme::kLanguageIcon, Str::kLanguageButton,
                      AdvancedLanguageButton),
    theme::IconButton(kTopButtons, theme::kFavoriteIcon, Str::kMyFavoriteButton, MyFavButton),
    theme::IconButton(kTopButtons, theme::kFanIcon, Str::kFanControlButton, XiFanPageOpen),
    theme::IconButton(kTopButtons, theme::kSearchIcon, Str::kSearchButton, AdvancedSearchButton),
    theme::IconButton(kTopButtons, theme::kLightingIcon, Str::kLightingButton, AdvancedLedButton,
                      kAdvancedLightingButton),

    {.key = kBottomBar,
     .type = Widget::kFlow,
     .box = {0, 708, 1024, 26},
     .style = theme::kBottomBar},
    theme::BarButton(kBottomBar, Str::kLastModifiedButton, AdvancedLastModifiedButton),
    theme::BarDivider(kBottomBar),
    theme::BarButton(kBottomBar, Str::kZoModeButton, AdvancedZoModeButton),
    theme::BarDivider(kBottomBar),
    theme::BarButton(kBottomBar, Str::kHotKeysButton, AdvancedHotKeysButton,
                     ItemKind::kHoverButton),
    theme::BarDivider(kBottomBar),
    theme::BarButton(kBottomBar, Str::kFaqButton, AdvancedFaqButton, ItemKind::kHoverButton),

    {.key = kAdvancedMonitorPanel,
     .type = Widget::kPage,
     .box = {844, 81, 180, 613},
     .kind = ItemKind::kTicker,
     .handler = AdvancedModeInfoTick,
     .extra = {{Prop::kTimerPeriod, kMonitorTickPeriod}}},
    {.parent = kAdvancedMonitorPanel,
     .type = Widget::kPicture,
     .box = {9, 6, 18, 18},
     .picture = Pic::kMonitorIcon},
    {.parent = kAdvancedMonitorPanel,
     .type = Widget::kText,
     .box = {33, 4, 145},
     .style = theme::kHeading,
     .text = Str::kHardwareMonitor,
     .extra = {{Prop::kTextColor, theme::kWhite}}},
    {.key = kAdvancedMonitorBody,
     .parent = kAdvancedMonitorPanel,
     .type = Widget::kPage,
     .box = {11, 42, 162, 564}},
};

constexpr GuiItemTableRow kFaqBox[] = {
    {.type = Widget::kDialog, .box = {700, 599, 300, 100}, .kind = ItemKind::kPopup},
    {.type = Widget::kPicture,
     .box = {0, 0, 300, 100},
     .extra = {{Prop::kBackground, theme::kHintSurface}}},
    {.type = Widget::kPicture, .box = {10, 10, 81, 81}, .picture = Pic::kFaqPicture},
    {.type = Widget::kText,
     .box = {101, 10, 190},
     .style = theme::kSmall,
     .text = Str::kFaqHint,
     .extra = {{Prop::kTextColor, theme::kBlack}}},
};

// These are built at once; all other pages when they are first needed.
constexpr uint16_t kTabForms[] = {kMainFormId,        kTweakerFormId, kAdvancedFormId,
                                  kMyFavoritesFormId, kMonitorFormId, kBootFormId,
                                  kToolFormId,        kExitFormId};

}  // namespace

void AdvancedModeBuild() {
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

void AdvancedModeBuildFrame() {
  if (GuiBoardItemSwitch) {
    GuiScreenBuild(AdvancedRoot, GuiItemTableRemoveRows(kFrame, {kLogo}));
  } else {
    GuiScreenBuild(AdvancedRoot, kFrame);
  }
}

GuiItem* AdvancedModeFirstTab() {
  GuiItemNode* tab = AdvancedModeFindTab(kMainFormId);
  const auto& tabs = GuiItemFindById(AdvancedRoot, kAdvancedTabStrip)->children;
  if (!tab && !tabs.empty()) tab = tabs.front().get();
  return tab ? &tab->item : nullptr;
}

void AdvancedModeOpen() {
  const ScopedValue selecting(AdvancedTabSelecting, true);
  GuiShowAsMainScreen(AdvancedRoot, AdvancedModeFirstTab());
}

void AdvancedFaqBuild() { GuiFaqBoxBuild(AdvancedFaqRoot); }

void GuiFaqBoxBuild(GuiItemNode*& root) { GuiScreenBuild(root, kFaqBox); }

// The box never takes the keyboard: it stays until the pointer or the focus leaves its button.
void GuiServeFaqBox(GuiItemNode* box, const ItemAction& action) {
  GuiItemTreeDetachControls(box);
  if (!action.Is(ItemEvent::kPointerLeft)) GuiItemTreeRealize(box);
}

void AdvancedFaqButton(GuiItem&, const ItemAction& action) {
  GuiServeFaqBox(AdvancedFaqRoot, action);
}

void AdvancedLanguageButton(GuiItem& button, const ItemAction& action) {
  if (GuiServeToolTip(action, Str::kLanguageToolTip)) return;
  GuiMainScreenItem = &button;
  LanguagePopupOpen();
  GuiPlacePopupBelow(LanguagePopupRoot, button.node);
}

void AdvancedSearchButton(GuiItem&, const ItemAction& action) {
  if (!GuiServeToolTip(action, Str::kSearch)) SearchOpen();
}

void AdvancedLedButton(GuiItem& button, const ItemAction& action) {
  if (action.Is(ItemEvent::kPointerEntered)) {
    return GuiShowToolTipBeside(button, Str::kLightingToolTip);
  }
  if (action.Is(ItemEvent::kPointerLeft)) return GuiHideToolTip();
  GuiMainScreenItem = &button;
  LedPopupOpen();
  GuiPlacePopupBelow(LedPopupRoot, button.node);
}

void AdvancedHotKeysButton(GuiItem&, const ItemAction& action) {
  if (!GuiServeToolTip(action, Str::kHotKeysToolTip)) HotKeyGeneralHelp();
}

void AdvancedLastModifiedButton() {
  LastModifiedBuild();
  GuiItemTreeShow(LastModifiedRoot);
}

void AdvancedZoModeButton() {
  ZoModeReturnItem = GuiMainScreenItem;
  ZoModeShow();
}

void HotKeyToggleMode() {
  if (GuiIsCurrentScreen(AdvancedRoot)) {
    AdvancedZoModeButton();
  } else if (GuiIsCurrentScreen(ZoModeRoot())) {
    GuiMainScreenItem = ZoModeReturnItem;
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
