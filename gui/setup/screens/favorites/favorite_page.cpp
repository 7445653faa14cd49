// The My Favorite page: a tree of every tab's questions on the left, the user's list on the right.

#include <algorithm>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/screen/colour_escape.h"
#include "engine/front_end.h"
#include "gui/setup/dialogs/popup_root.h"
#include "gui/setup/hot_keys.h"
#include "gui/setup/pages/dynamic_lists.h"
#include "gui/setup/pages/engine_pages.h"
#include "gui/setup/pages/question_rows.h"
#include "gui/setup/pages/question_values.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/screens/favorites/favorite_list.h"
#include "gui/setup/screens/favorites/favorite_page.h"
#include "gui/setup/screens/my_favorite.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tool_tips.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/containers/tree_node_container.h"
#include "gui/toolkit/containers/vertical_list_container.h"
#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/displays/action_icon_entry.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/event_delegate.h"
#include "platform/base/scope_exit.h"
#include "strings/favorites.h"

namespace {

// Forms that lead to lists and tools of their own, which the tree shows as links only.
constexpr uint16_t kNeverExpandedForms[] = {10025, 10022, 10023, 10024, 10038,
                                            10081, 10259, 10027, 10028};

constexpr ItemStyle kTabButtonStyle = {
    .font_size = theme::kBodyText,
    .horizontal_align = ViewAlign::kNear,
    .vertical_align = ViewAlign::kCentre,
    .label_x = 8,
    .text = theme::Lit(theme::kWhite, theme::kCyan),
    .active_mark_text = theme::kCyan,
    .filled = true,
    .fill = {.normal = theme::kPanel,
             .focus = theme::kBarFocus,
             .hover = theme::kRowHover,
             .hover_focus = theme::kBarFocus},
};

constexpr ItemStyle kTreeNodeStyle = {
    .font_size = theme::kBodyText,
    .label_x = 18,
    .focusable = true,
    .text = theme::Lit(theme::kWhite, theme::kCyan, theme::kDisabled),
    .expanded_arrow = Pic::kArrowDown,
    .collapsed_arrow = Pic::kArrowRight,
    .node_action_picture = Pic::kAddEntry,
    .node_action_hover_picture = Pic::kAddEntryHover,
    .auto_height = true,
};

constexpr ItemStyle kEntryStyle = {
    .font_size = theme::kBodyText,
    .vertical_align = ViewAlign::kCentre,
    .label_x = 8,
    .text = theme::Lit(theme::kWhite, theme::kCyan, theme::kDisabled),
    .label_background = {.focus = theme::kRowFocus},
    .zone_picture = Pic::kRemoveEntry,
    .zone_hover_picture = Pic::kRemoveEntryHover,
};

// An icon alone, which lights up under the pointer and with the focus.
constexpr int32_t kToolIconSize = 24;
constexpr ItemStyle kToolButtonStyle = {
    .icon_size = kToolIconSize,
    .button_width = kToolIconSize,
    .icon_placement = IconPlacement::kAbove,
    .focusable = true,
};

// The icon of the button that unfolds or folds the whole tree, by what it would do.
constexpr ItemStyle kExpandAllIcon = {.icon = {.normal = Pic::kExpandAll,
                                               .focus = Pic::kExpandAllActive,
                                               .hover = Pic::kExpandAllActive,
                                               .hover_focus = Pic::kExpandAllActive}};
constexpr ItemStyle kCollapseAllIcon = {.icon = {.normal = Pic::kCollapseAll,
                                                 .focus = Pic::kCollapseAllActive,
                                                 .hover = Pic::kCollapseAllActive,
                                                 .hover_focus = Pic::kCollapseAllActive}};

// The page's own buttons, which it binds when it is built.
enum PageButton : NodeId {
  kFoldButton = 38950,
  kUnfoldButton,
  kRecoverButton,
  kDeleteAllButton,
  kExitButton,
};

void MyFavToggleExpandAll();
void MyFavTreeKeyA();
void MyFavTreeKeyB();
void MyFavRestoreDefaults();
void MyFavRemoveAll();

constexpr GuiItemTableRow ToolButton(Box box, Icon icon, NodeId key) {
  return {.key = key,
          .parent = kMyFavTreeTools,
          .type = Widget::kButton,
          .box = box,
          .style = kToolButtonStyle,
          .icon = icon};
}

// The band lies between the top bar's accent line and the bottom bar, and cuts through neither.
constexpr GuiItemTableRow kPage[] = {
    theme::PopupRoot(),
    theme::Shade(),
    theme::PageBand(),
    {.type = Widget::kText,
     .box = {14, 86, 600},
     .style = theme::kTitle,
     .text = Str::kSetupTreeMap},
    {.type = Widget::kText,
     .box = {624, 86, 382},
     .style = theme::kTitle,
     .text = Str::kMyFavoriteAndShortcut},
    {.type = Widget::kPicture, .box = {15, 122, 127, 550}, .style = theme::kPanelSurface},
    {.key = kMyFavTabList,
     .type = Widget::kVerticalList,
     .box = {15, 122, 127, 550},
     .extra = {{Prop::kSpacing, 1}, {Prop::kTracksActiveLeaf, true}}},
    {.type = Widget::kPicture, .box = {143, 122, 469, 516}, .style = theme::kPanelSurface},
    {.key = kMyFavTreeArea,
     .type = Widget::kPage,
     .box = {143, 122, 469, 516},
     .extra = {{Prop::kClipChildren, true}}},
    {.key = kMyFavTreeTools, .type = Widget::kPage, .box = {143, 640, 469, 31}},
    ToolButton({9, 3, kToolIconSize, kToolIconSize}, {Pic::kFoldNode, Pic::kFoldNodeActive},
               kFoldButton),
    ToolButton({48, 3, kToolIconSize, kToolIconSize}, {Pic::kUnfoldNode, Pic::kUnfoldNodeActive},
               kUnfoldButton),
    ToolButton({90, 3, kToolIconSize, kToolIconSize}, {Pic::kExpandAll, Pic::kExpandAllActive},
               kMyFavExpandButton),
    {.key = kMyFavExpandLabel,
     .parent = kMyFavTreeTools,
     .type = Widget::kText,
     .box = {122, 5, 220},
     .style = theme::kBody,
     .text = Str::kExpandAll},
    {.type = Widget::kPicture, .box = {624, 122, 382, 357}, .style = theme::kPanelSurface},
    {.key = kMyFavList,
     .type = Widget::kVerticalList,
     .box = {634, 127, 362, 347},
     .extra = {{Prop::kSpacing, 2}}},
    {.type = Widget::kPicture, .box = {623, 529, 26, 26}, .picture = Pic::kHelpIcon},
    {.key = kMyFavHelpText,
     .type = Widget::kText,
     .box = {657, 530, 349, 100},
     .style = theme::kHelpNote,
     .text = Str::kMyFavoriteHints},
    {.key = kMyFavButtonRow, .type = Widget::kPage, .box = {623, 638, 384, 35}},
    theme::DialogButton(0, 0, Str::kRecoverDefault, {}, kRecoverButton, kMyFavButtonRow),
    theme::DialogButton(129, 0, Str::kDeleteAll, {}, kDeleteAllButton, kMyFavButtonRow),
    theme::DialogButton(258, 0, Str::kExitEsc, {}, kExitButton, kMyFavButtonRow),
};

bool IsNeverExpanded(uint16_t form_id) {
  return form_id == 0 || form_id == kHiddenFormId ||
         std::find(std::begin(kNeverExpandedForms), std::end(kNeverExpandedForms), form_id) !=
             std::end(kNeverExpandedForms);
}

bool OffersAsTab(const PageRecord& page) {
  return page.form_id != kMyFavoritesFormId && page.form_id != kHiddenFormId;
}

bool HasTreeNode(const ControlRecord& control) {
  if (GuiIsListTemplate(control) || !GuiControlHasRow(control)) return false;
  switch (control.type) {
    case ControlType::kCommandLine:
    case ControlType::kText:
    case ControlType::kSubtitle:
      return false;
    default:
      return GuiControlPromptId(control) != 0;
  }
}

void SetHelp(std::u16string_view text);
void MyFavTreeItemEvent(const GuiItem& item);
void MyFavListItemEvent(GuiItem& item, CActionIconEntry::Request request);
void MyFavAddItem(const GuiItem& item);
void MyFavRemoveFocused(GuiItemNode& entry);
void OpenInAdvancedMode(const GuiItem& item);

// A question's node in the tree shows its help while it has the focus.
GuiItemNode& AddTreeNode(GuiItemNode& parent, ControlRecord& control, bool expandable) {
  GuiItemNode& node = GuiItemAppendRow(
      parent, {.key = expandable ? kMyFavTreeLink : kMyFavTreeLeaf,
               .type = Widget::kTreeNode,
               .box = {.width = parent.type == Widget::kTreeNode ? 0 : 445, .height = 23},
               .style = kTreeNodeStyle,
               .kind = ItemKind::kFocusButton,
               .extra = {{Prop::kExpandable, expandable}}});
  node.item.control = &control;
  node.item.page = PageFind(control.page_id);
  node.item.data.text = StrStripColourEscapes(GuiControlPrompt(control));
  GuiItemConnect<CTreeNodeContainer>(node, [](CTreeNodeContainer& tree_node, GuiItem& item) {
    tree_node.on_focus_changed = [&item](bool gained) {
      if (gained) SetHelp(GuiItemHelp(item));
    };
    tree_node.on_activated = [&item] { MyFavTreeItemEvent(item); };
  });
  return node;
}

// `path` holds the pages from the tree's root down to this one: two pages that link to each other
// are shown once each.
void MyFavAddPageControls(GuiItemNode& node, PageRecord& page, std::vector<PageId>& path) {
  path.push_back(page.page_id);
  for (ControlRecord* control : page.controls) {
    if (!HasTreeNode(*control)) continue;
    PageRecord* target = control->IsLink() && control->target_page_id != page.page_id
                             ? PageFind(control->target_page_id)
                             : nullptr;
    const bool expands = target && GuiPageIsShowable(*target) &&
                         !IsNeverExpanded(target->form_id) &&
                         std::find(path.begin(), path.end(), target->page_id) == path.end();
    GuiItemNode& child = AddTreeNode(node, *control, expands);
    if (expands) MyFavAddPageControls(child, *target, path);
  }
  path.pop_back();
}

GuiItemNode* TreeArea() { return GuiItemFindById(GuiSession().MyFavRoot, kMyFavTreeArea); }
GuiItemNode* FavList() { return GuiItemFindById(GuiSession().MyFavRoot, kMyFavList); }

GuiItemNode* MyFavFindTree(uint16_t form_id) {
  GuiItemNode* area = TreeArea();
  if (!area) return nullptr;
  for (const std::unique_ptr<GuiItemNode>& tree : area->children) {
    if (tree->item.page && tree->item.page->form_id == form_id) return tree.get();
  }
  return nullptr;
}

// The tab of the tree on show keeps its mark while the focus is in the tree.
void MarkTab(uint16_t form_id) {
  GuiItemNode* tabs = GuiItemFindById(GuiSession().MyFavRoot, kMyFavTabList);
  if (!tabs || !tabs->View()) return;
  for (const std::unique_ptr<GuiItemNode>& tab : tabs->children) {
    if (!tab->item.page || tab->item.page->form_id != form_id || !tab->View()) continue;
    tabs->View()->SetActiveChild(tab->View());
    tabs->View()->MarkActiveLeaf();
    return;
  }
}

// The tree whose view is visible: the one of the tab last chosen.
GuiItemNode* MyFavFindVisibleTree() {
  GuiItemNode* area = TreeArea();
  if (!area) return nullptr;
  for (const std::unique_ptr<GuiItemNode>& tree : area->children) {
    if (tree->View() && tree->View()->GetVisible()) return tree.get();
  }
  return nullptr;
}

}  // namespace

void MyFavBuildTreePages(std::span<PageRecord> pages) {
  GuiItemNode* area = TreeArea();
  if (!area) return;
  for (PageRecord& page : pages) {
    if (MyFavFindTree(page.form_id)) continue;
    GuiItemNode& tree = GuiItemAppendRow(*area, {.key = kMyFavTree,
                                                 .type = Widget::kVerticalList,
                                                 .box = {5, 2, 459, 512},
                                                 .extra = {{Prop::kSpacing, 1}}});
    tree.item.page = &page;
    std::vector<PageId> path;
    MyFavAddPageControls(tree, page, path);
  }
}

namespace {

GuiItemNode& AddListEntry(GuiItemNode& list, ControlRecord& control) {
  GuiItemNode& entry = GuiItemAppendRow(list, {.key = kMyFavEntryNode,
                                               .type = Widget::kActionIconEntry,
                                               .box = {.width = 362, .height = 23},
                                               .style = kEntryStyle,
                                               .kind = ItemKind::kFavorite});
  entry.item.control = &control;
  entry.item.page = PageFind(control.page_id);
  GuiItemConnect<CActionIconEntry>(entry, [](CActionIconEntry& shown, GuiItem& item) {
    shown.on_activated = [&item](CActionIconEntry::Request request) {
      MyFavListItemEvent(item, request);
    };
  });
  return entry;
}

void MyFavFillList() {
  GuiItemNode* list = FavList();
  if (!list) return;
  for (const MyFavEntry& entry : MyFavorites().MyFavList) {
    if (ControlRecord* control = MyFavFindControl(entry)) AddListEntry(*list, *control);
  }
}

// New nodes of a list that is on show get their controls, and a place in the focus chain, at once.
void ApplyToShownList(GuiItemNode& list) {
  if (!list.View()) return;
  GuiItemTreeInvalidate(&list);
  GuiItemTreeApplyPending(&list, FocusRebuild::kYes);
}

void MyFavRebuildList() {
  GuiItemNode* list = FavList();
  if (!list) return;
  GuiItemTreeDetachControls(list);
  GuiItemRemoveChildren(*list);
  MyFavFillList();
  ApplyToShownList(*list);
}

void SetHelp(std::u16string_view text) {
  GuiItemSetText(GuiItemFindById(GuiSession().MyFavRoot, kMyFavHelpText), text);
}

// Activated, a question's node in the tree adds it.
void MyFavTreeItemEvent(const GuiItem& item) { MyFavAddItem(item); }

// An entry's picture removes it; F4 or a double click opens its question.
void MyFavListItemEvent(GuiItem& item, CActionIconEntry::Request request) {
  if (request == CActionIconEntry::Request::kDetails) return OpenInAdvancedMode(item);
  MyFavRemoveFocused(*item.node);
}

void MyFavAddItem(const GuiItem& item) {
  if (!item.control || !MyFavAddControl(*item.control)) return;
  if (GuiItemNode* list = FavList()) {
    GuiItemNode& entry = AddListEntry(*list, *item.control);
    ApplyToShownList(*list);
    if (auto* shown = list->GetControl<CVerticalListContainer>()) shown->ShowItem(entry.View());
  }
  MyFavWriteDeletedAll(false);
}

// Removes the entry that the user acted on, which has the focus. The focus goes to the entry
// before it, else to the one after it, else to the tree on show: never back to the removed entry,
// which would leave the page without a focus, and a click then gives none either.
void MyFavRemoveFocused(GuiItemNode& entry) {
  GuiItemNode* list = FavList();
  if (!list || !entry.item.control || !MyFavRemoveEntry(*entry.item.control)) return;
  CView* view = entry.View();
  CView* next = nullptr;
  if (view) {
    next = CView::FindPrevFocusable(view->GetPrevSibling());
    if (!next) next = CView::FindNextFocusable(view->GetNextSibling());
  }
  if (const GuiItemNode* tree = MyFavFindVisibleTree(); !next && tree && tree->View()) {
    next = CView::FindNextFocusable(tree->View());
  }
  GuiItemRemoveChild(*list, entry);
  if (next) CInputManager::Instance().SetFocus(next);
  if (list->View()) list->View()->MarkDirty();
}

// Opens Advanced Mode at the page of the question, with the focus on it.
void OpenInAdvancedMode(const GuiItem& item) {
  const ControlRecord* control = item.control;
  const PageRecord* tab = control ? AdvancedFindTabPage(control->page_id) : nullptr;
  if (!tab) return;
  const ControlAddress address = {control->key, control->list_index};
  const PageId page_id = control->page_id;
  GuiShowAsMainScreen(GuiAdvanced().AdvancedRoot, GuiAdvanced().AdvancedLastTabItem);
  AdvancedModeSelectTab(tab->form_id);
  AdvancedModeShowPage(page_id);
  GuiItemNode* page = AdvancedModeFindPageNode(page_id);
  GuiItemNode* body = page ? GuiItemFindById(page, kAdvancedPageBody) : nullptr;
  if (GuiItemNode* row = body ? GuiFindQuestionRow(*body, address) : nullptr) {
    GuiFocusQuestionRow(*row);
  }
}

void MyFavToggleExpandAll() {
  GuiItemNode* tree = MyFavFindVisibleTree();
  if (!tree || !tree->View()) return;
  bool& expanded = MyFavorites().MyFavExpanded;
  const bool expand = !expanded;
  tree->View()->BroadcastCommand(expand ? GuiCommand::kExpandAll : GuiCommand::kCollapseAll);
  if (const auto* list = tree->GetControl<CVerticalListContainer>()) list->GetListView()->SetY(0);
  expanded = expand;
  GuiItemSetString(GuiItemFindById(GuiSession().MyFavRoot, kMyFavExpandLabel),
                   expand ? Str::kCollapseAll : Str::kExpandAll);
  GuiItemNode* button = GuiItemFindById(GuiSession().MyFavRoot, kMyFavExpandButton);
  if (!button) return;
  LayoutPropertyAppendStyle(button->layout, expand ? kCollapseAllIcon : kExpandAllIcon);
  if (CSetupItem* control = button->GetControl()) control->ApplyLayoutProperties(button->layout);
}

// The node that was chosen last in the tree on show. The tree keeps it as its active child while
// the focus is on one of the buttons below it, which a click on them gives the focus to.
CTreeNodeContainer* ChosenTreeNode() {
  GuiItemNode* tree = MyFavFindVisibleTree();
  CTreeNodeContainer* chosen = nullptr;
  for (CView* view = tree ? tree->View() : nullptr; view; view = view->GetActiveChild()) {
    CComponent* component = view->GetComponent();
    if (auto* node = component ? component->As<CTreeNodeContainer>() : nullptr) chosen = node;
  }
  return chosen;
}

// The two buttons left of "expand all": fold (A) or unfold (B) the node of the tree on show that
// has the focus.
void MyFavTreeKeyA() {
  if (CTreeNodeContainer* node = ChosenTreeNode()) node->Collapse();
}

void MyFavTreeKeyB() {
  if (CTreeNodeContainer* node = ChosenTreeNode()) node->Expand();
}

// "Delete All".
void MyFavRemoveAll() {
  MyFavWriteDeletedAll(true);
  MyFavClear();
  if (GuiItemNode* list = FavList()) {
    GuiItemTreeDetachControls(list);
    GuiItemRemoveChildren(*list);
    if (list->View()) list->View()->MarkDirty();
  }
}

// "Recover Default".
void MyFavRestoreDefaults() {
  MyFavRemoveAll();
  MyFavAddDefaults(true);
  MyFavRebuildList();
  MyFavorites().MyFavTabStale = true;
  MyFavWriteDeletedAll(false);
}

void ConnectButton(NodeId id, std::function<void()> pressed) {
  GuiConnectButton(GuiItemFindById(GuiSession().MyFavRoot, id), std::move(pressed));
}

// A tab's button shows the tree of its page.
void MyFavTreeTabActivate(const PageRecord& page) { MyFavShowTreePage(page.form_id); }

}  // namespace

void MyFavPageBuild() {
  GuiScreenBuild(GuiSession().MyFavRoot, kPage);
  MyFavorites().MyFavExpanded = false;
  GuiConnectPopupRoot(GuiSession().MyFavRoot, GuiClosePopup);
  ConnectButton(kFoldButton, MyFavTreeKeyA);
  ConnectButton(kUnfoldButton, MyFavTreeKeyB);
  ConnectButton(kMyFavExpandButton, MyFavToggleExpandAll);
  ConnectButton(kRecoverButton, MyFavRestoreDefaults);
  ConnectButton(kDeleteAllButton, MyFavRemoveAll);
  ConnectButton(kExitButton, GuiShowCurrentScreen);
  GuiItemNode& tabs = *GuiItemFindById(GuiSession().MyFavRoot, kMyFavTabList);
  for (PageRecord* page : GuiTabPages()) {
    if (!OffersAsTab(*page)) continue;
    GuiItemNode& tab = GuiItemAppendRow(tabs, {.key = kMyFavTabButton,
                                               .type = Widget::kButton,
                                               .box = {.width = 127, .height = 26},
                                               .style = kTabButtonStyle,
                                               .kind = ItemKind::kTab});
    tab.item.page = page;
    GuiItemConnect<CButton>(tab, [page](CButton& button, GuiItem&) {
      button.on_activated = [page] { MyFavTreeTabActivate(*page); };
    });
  }
  if (PageRecord* main = GuiFindEnginePage(kMainFormId)) MyFavBuildTreePages({main, 1});
  MyFavFillList();
}

void MyFavShowTreePage(uint16_t form_id) {
  GuiItemNode* area = TreeArea();
  if (!area) return;
  for (const std::unique_ptr<GuiItemNode>& tree : area->children) {
    if (tree->View()) tree->View()->SetVisible(false);
  }
  if (!MyFavFindTree(form_id)) {
    if (PageRecord* page = GuiFindEnginePage(form_id)) MyFavBuildTreePages({page, 1});
  }
  GuiItemNode* tree = MyFavFindTree(form_id);
  if (!tree) return;
  GuiItemTreeRealize(tree, FocusRebuild::kYes);
  if (!tree->View()) return;
  tree->View()->SetVisible(true);
  tree->View()->BringToFront();
  MarkTab(form_id);
  if (CView* first = CView::FindNextFocusable(tree->View())) {
    CInputManager::Instance().SetFocus(first);
  }
}

void MyFavLoad() {
  MyFavorite& favorites = MyFavorites();
  if (!favorites.MyFavListLoaded) {
    std::optional<std::vector<MyFavEntry>> entries = MyFavReadStored();
    favorites.MyFavList = entries ? std::move(*entries) : std::vector<MyFavEntry>{};
    favorites.MyFavListLoaded = true;
  }
  MyFavPageBuild();
  favorites.MyFavTabStale = true;
}

void MyFavOpen() {
  if (!GuiSession().MyFavRoot) return;
  GuiItemTreeInvalidate(GuiSession().MyFavRoot);
  GuiItemTreeShow(GuiSession().MyFavRoot);
  MyFavShowTreePage(kMainFormId);
}

void HotKeyMyFavorite() {
  if (GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot)) MyFavOpen();
}

void MyFavButton(GuiItem&) { MyFavOpen(); }

void MyFavButtonHover(GuiItem& button, bool entered) {
  GuiHoverToolTip(button, entered, Str::kMyFavoriteToolTip);
}
