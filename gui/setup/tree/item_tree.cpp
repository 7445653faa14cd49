#include "gui/setup/tree/item_tree.h"

#include <algorithm>
#include <utility>

#include "gui/setup/screen_stack.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/runtime/reaper.h"

namespace {

// None while setup does not run.
std::vector<InstalledScreen>* InstalledScreens() {
  SetupSession* session = GuiRunningSession();
  return session ? &session->screens.installed_screens : nullptr;
}

void Retire(std::unique_ptr<GuiItemNode> tree) {
  GuiItemTreeDetachControls(tree.get());
  GuiItemTreeWalk(*tree, GuiForgetNode);
  tree->parent = nullptr;
  // A handler may free the tree that it was called from.
  Reaper::Retire(std::move(tree));
}

template <typename Match>
GuiItemNode* FindBelow(GuiItemNode& start, const Match& matches) {
  for (const std::unique_ptr<GuiItemNode>& child : start.children) {
    if (matches(*child)) return child.get();
    if (GuiItemNode* found = FindBelow(*child, matches)) return found;
  }
  return nullptr;
}

}  // namespace

void ItemHandler::operator()(GuiItem& item, uint32_t number) const {
  struct Call {
    void operator()(std::monostate) const {}
    void operator()(void (*routine)()) const { routine(); }
    void operator()(void (*routine)(GuiItem&)) const { routine(item); }
    void operator()(void (*routine)(GuiItem&, uint32_t)) const { routine(item, number); }

    GuiItem& item;
    uint32_t number;
  };
  std::visit(Call{item, number}, routine_);
}

GuiItemNode& GuiItemNode::Root() { return parent ? parent->Root() : *this; }

GuiItemNode& GuiItemAppendChild(GuiItemNode& parent, std::unique_ptr<GuiItemNode> child) {
  child->parent = &parent;
  return *parent.children.emplace_back(std::move(child));
}

void GuiItemRemoveChild(GuiItemNode& parent, GuiItemNode& child) {
  const auto place = std::find_if(parent.children.begin(), parent.children.end(),
                                  [&](const auto& sibling) { return sibling.get() == &child; });
  if (place == parent.children.end()) return;
  std::unique_ptr<GuiItemNode> removed = std::move(*place);
  parent.children.erase(place);
  Retire(std::move(removed));
}

void GuiItemRemoveChildren(GuiItemNode& parent) {
  while (!parent.children.empty()) GuiItemRemoveChild(parent, *parent.children.back());
}

GuiItemNode* GuiItemFindById(GuiItemNode* start, NodeId id) {
  if (!start) return nullptr;
  return FindBelow(*start, [id](const GuiItemNode& node) { return node.id == id; });
}

// Only addresses are compared, so a caller may ask about an item that is gone.
GuiItemNode* GuiItemFindByItem(const GuiItem* item, GuiItemNode* start) {
  if (!item || !start) return nullptr;
  const auto shows_item = [item](const GuiItemNode& node) { return &node.item == item; };
  return shows_item(*start) ? start : FindBelow(*start, shows_item);
}

GuiItemNode* GuiItemFindByView(GuiItemNode* start, const CView* view) {
  if (!view || !start) return nullptr;
  const auto shows_view = [view](const GuiItemNode& node) { return node.View() == view; };
  return shows_view(*start) ? start : FindBelow(*start, shows_view);
}

void GuiItemTreeInstall(GuiItemNode*& root, std::unique_ptr<GuiItemNode> tree) {
  GuiItemTreeFree(root);
  root = tree.get();
  GuiScreens().installed_screens.push_back({&root, std::move(tree)});
}

void GuiItemTreeFree(GuiItemNode*& root) {
  std::vector<InstalledScreen>* installed_screens = InstalledScreens();
  if (!installed_screens) return;
  const auto place =
      std::find_if(installed_screens->begin(), installed_screens->end(),
                   [&](const InstalledScreen& screen) { return screen.tree.get() == root; });
  if (place == installed_screens->end()) return;
  InstalledScreen screen = std::move(*place);
  installed_screens->erase(place);
  *screen.name = nullptr;
  root = nullptr;
  Retire(std::move(screen.tree));
}

void GuiItemTreeFreeAll() {
  std::vector<InstalledScreen>* installed_screens = InstalledScreens();
  while (installed_screens && !installed_screens->empty()) {
    GuiItemNode* root = installed_screens->back().tree.get();
    GuiItemTreeFree(root);
  }
  Reaper::Collect();
}

std::vector<GuiItemNode*> GuiInstalledScreens() {
  std::vector<GuiItemNode*> roots;
  if (const std::vector<InstalledScreen>* installed_screens = InstalledScreens()) {
    for (const InstalledScreen& screen : *installed_screens) roots.push_back(screen.tree.get());
  }
  return roots;
}
