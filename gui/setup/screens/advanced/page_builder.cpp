// Builds the pages of Advanced Mode from the engine's, and follows those as formsets come and go.

#include <algorithm>
#include <utility>

#include "gui/setup/pages/dynamic_lists.h"
#include "gui/setup/pages/engine_pages.h"
#include "gui/setup/pages/question_rows.h"
#include "gui/setup/pages/question_values.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/controls/button.h"

namespace {

constexpr GuiItemTableRow kPage[] = {
    {.key = kAdvancedPage, .type = Widget::kPage, .box = {0, 0, 837, 466}},
    {.type = Widget::kPicture, .box = {0, 0, 837, 466}, .picture = Pic::kPageBackground},
    {.key = kAdvancedPageBody,
     .type = Widget::kVerticalList,
     .box = {0, 4, 837, 460},
     .extra = {{Prop::kSpacing, 2}}},
};

enum : NodeId { kBackRow = 1, kBackButton, kBackArrow };

constexpr ItemStyle kBackButtonLine = theme::kRow.With({.layout_left = 23});
constexpr ItemStyle kBackArrowStyle = {
    .picture = {.normal = Pic::kBackArrow, .hover = Pic::kBackArrowActive}};

constexpr GuiItemTableRow kBackButtonRow[] = {
    {.key = kBackRow, .type = Widget::kFlow, .box = {.width = 816}, .style = kBackButtonLine},
    {.key = kBackArrow,
     .type = Widget::kButton,
     .box = {.width = 27, .height = 25},
     .style = kBackArrowStyle,
     .kind = ItemKind::kPointerButton},
    {.key = kBackButton,
     .type = Widget::kButton,
     .box = {.width = 736, .height = 25},
     .style = theme::kLink,
     .kind = ItemKind::kBackButton},
};

using Statement = AdvancedMode::Statement;

std::vector<Statement> ListStatements(const PageRecord& page) {
  std::vector<Statement> statements;
  for (ControlRecord* control : page.controls) {
    if (!GuiIsListTemplate(*control)) {
      if (GuiControlHasRow(*control)) statements.push_back({control, nullptr});
      continue;
    }
    for (ListEntry& entry : GuiItemExpandDynamicList(*control)) {
      auto shared = std::make_shared<ListEntry>(std::move(entry));
      statements.push_back({&shared->control, shared});
    }
  }
  return statements;
}

void PointRowAt(GuiItemNode& row, const Statement& statement) {
  GuiItemTreeWalk(row, [&](GuiItemNode& part) {
    part.item.control = statement.control;
    part.item.list_entry = statement.entry;
  });
}

GuiItemNode& BodyOf(GuiItemNode& page_node) {
  return *GuiItemFindById(&page_node, kAdvancedPageBody);
}

// Keeps the rows, and with them their controls, when each has a successor of its own kind.
bool RepointRows(GuiItemNode& body, const std::vector<Statement>& statements) {
  std::vector<GuiItemNode*> rows;
  for (const std::unique_ptr<GuiItemNode>& child : body.children) {
    if (child->item.kind == ItemKind::kQuestionRow) rows.push_back(child.get());
  }
  const auto succeeds = [](const GuiItemNode* row, const Statement& statement) {
    if (!statement.entry) return row->item.control == statement.control;
    return row->item.list_entry && row->item.control->key == statement.control->key;
  };
  if (!std::equal(rows.begin(), rows.end(), statements.begin(), statements.end(), succeeds)) {
    return false;
  }
  for (size_t i = 0; i < rows.size(); ++i) PointRowAt(*rows[i], statements[i]);
  return true;
}

}  // namespace

void AdvancedMode::FillBody(GuiItemNode& body, const std::vector<Statement>& statements) {
  if (GuiParentPage(*body.item.page)) AdvancedPageAddBackButton(body, *body.item.page);
  for (const Statement& statement : statements) {
    PointRowAt(*GuiItemAddQuestionRow(body, *statement.control), statement);
  }
}

void AdvancedMode::BuildPage(GuiItemNode& area, PageRecord& page) {
  GuiItemNode& node = GuiItemAppendTable(area, kPage);
  GuiItemNode& body = BodyOf(node);
  node.dormant = true;
  node.item.kind = ItemKind::kPage;
  body.item.kind = ItemKind::kPageBody;
  node.item.page = body.item.page = &page;
  FillBody(body, ListStatements(page));

  if (withdrawn_focus && withdrawn_focus->form_id == page.form_id) {
    node.item.focused_row = withdrawn_focus->row;
    withdrawn_focus.reset();
  }
}

template <typename Match>
GuiItemNode* AdvancedMode::FindPageNode(const Match& matches) {
  const GuiItemNode* area = GuiItemFindById(AdvancedRoot, kAdvancedPageArea);
  if (!area) return nullptr;
  for (const std::unique_ptr<GuiItemNode>& node : area->children) {
    if (matches(*node->item.page)) return node.get();
  }
  return nullptr;
}

void AdvancedMode::AdvancedModeBuildPages(PageId first_page, PageId end_page) {
  GuiItemNode* area = GuiItemFindById(AdvancedRoot, kAdvancedPageArea);
  if (!area) return;
  for (PageId id = first_page; id < end_page; ++id) {
    PageRecord* page = PageFind(id);
    if (page && GuiPageIsShowable(*page) && !AdvancedModeFindPageNode(id)) BuildPage(*area, *page);
  }
}

// The arrow and the path of the page's parents both lead back.
void AdvancedMode::AdvancedPageAddBackButton(GuiItemNode& body, PageRecord& page) {
  GuiItemNode& row = GuiItemAppendTable(body, kBackButtonRow);
  GuiItemFindById(&row, kBackButton)->item.page = &page;
  for (const NodeId button : {kBackArrow, kBackButton}) {
    GuiItemConnect<CButton>(*GuiItemFindById(&row, button), [this](CButton& control, GuiItem&) {
      control.on_activated = [this] { AdvancedPageBack(); };
    });
  }
}

void AdvancedMode::GuiPageRebuildDynamicItems(GuiItemNode& page_node) {
  const PageRecord& page = *page_node.item.page;
  const auto is_template = [](const ControlRecord* control) { return GuiIsListTemplate(*control); };
  if (std::none_of(page.controls.begin(), page.controls.end(), is_template)) return;

  GuiItemNode& body = BodyOf(page_node);
  const std::vector<Statement> statements = ListStatements(page);
  if (RepointRows(body, statements)) return;
  GuiItemTreeDetachControls(&body);
  GuiItemRemoveChildren(body);
  FillBody(body, statements);
  AdvancedRestoreFocus = true;
}

void GuiPageItemTreeFree(GuiItemNode& page_node) {
  GuiItemRemoveChild(*page_node.parent, page_node);
}

GuiItemNode* AdvancedMode::AdvancedModeFindPageNode(PageId page_id) {
  return FindPageNode([page_id](const PageRecord& page) { return page.page_id == page_id; });
}

GuiItemNode* AdvancedMode::AdvancedModeFindPageNodeById(uint16_t form_id) {
  return FindPageNode([form_id](const PageRecord& page) { return page.form_id == form_id; });
}

// The node goes at once, as the engine will give its controls' records to other questions.
bool AdvancedMode::AdvancedModeWithdrawPage(PageId page_id) {
  GuiItemNode* node = AdvancedModeFindPageNode(page_id);
  if (!node) return false;
  const bool on_show = !node->dormant;
  if (on_show && node->item.focused_row) {
    withdrawn_focus = {node->item.page->form_id, *node->item.focused_row};
  }
  GuiPageItemTreeFree(*node);
  return on_show;
}

void AdvancedMode::GuiPagesRebindFormSet() {
  if (!AdvancedRoot) return;
  while (GuiItemNode* dead = FindPageNode([](const PageRecord& page) { return !page.IsLive(); })) {
    GuiPageItemTreeFree(*dead);
  }
  // A formset that is the whole of what is shown has tabs of its own, whose pages may have moved.
  for (const auto& tab : GuiItemFindById(AdvancedRoot, kAdvancedTabStrip)->children) {
    PageRecord*& page = tab->item.page;
    if (page->IsLive()) continue;
    if (PageRecord* successor = GuiFindEnginePageInFormSet(page->form_id, PageFormSetGuid(*page))) {
      page = successor;
    }
  }
}

void AdvancedMode::AdvancedPageShowHelp(GuiItem& row, bool leaving) {
  GuiItemSetText(GuiItemFindById(AdvancedRoot, kAdvancedHelpLine),
                 leaving ? std::u16string() : GuiItemHelp(row));
  GuiItemNode* page = row.node->parent ? row.node->parent->parent : nullptr;
  if (!leaving && page && page->item.kind == ItemKind::kPage) {
    page->item.focused_row = ControlAddress{row.control->key, row.control->list_index};
  }
}

GuiItemNode* AdvancedPageFindFocusedItem(GuiItemNode& page_node) {
  const std::optional<ControlAddress>& address = page_node.item.focused_row;
  return address ? GuiFindQuestionRow(BodyOf(page_node), *address) : nullptr;
}

// The engine and the other screens reach the Advanced Mode that runs.

void AdvancedModeBuildPages(uint16_t first_page, uint16_t end_page) {
  if (SetupSession* session = GuiRunningSession()) {
    session->advanced.AdvancedModeBuildPages(first_page, end_page);
  }
}

GuiItemNode* AdvancedModeFindPageNode(PageId page_id) {
  return GuiAdvanced().AdvancedModeFindPageNode(page_id);
}

GuiItemNode* AdvancedModeFindPageNodeById(uint16_t form_id) {
  return GuiAdvanced().AdvancedModeFindPageNodeById(form_id);
}

bool AdvancedModeWithdrawPage(uint16_t page_id) {
  SetupSession* session = GuiRunningSession();
  return session && session->advanced.AdvancedModeWithdrawPage(page_id);
}

void GuiPagesRebindFormSet() {
  if (SetupSession* session = GuiRunningSession()) session->advanced.GuiPagesRebindFormSet();
}

// The help comes with the focus, and goes with it.
void AdvancedPageShowHelp(GuiItem& row, bool focused) {
  GuiAdvanced().AdvancedPageShowHelp(row, /*leaving=*/!focused);
}
