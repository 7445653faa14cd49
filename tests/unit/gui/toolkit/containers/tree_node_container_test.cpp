#include "gui/toolkit/containers/tree_node_container.h"

#include <map>

#include "gui/toolkit/containers/vertical_list_container.h"
#include "pictures.h"
#include "platform/kit/color.h"
#include "tests/support/toolkit_rig.h"

namespace {

using Texts = std::vector<std::u16string>;

class TreeNodeTest : public ToolkitRig {
 protected:
  static constexpr int32_t kRow = 23;
  static constexpr uint32_t kWhite = 0xFFFFFFFF;
  static constexpr uint32_t kCyan = 0xFF1CECFE;
  static constexpr uint32_t kCyanBar = 0xFF0C262B;
  static constexpr uint32_t kPanel = 0xFF181B20;

  void SetUp() override {
    ToolkitRig::SetUp();
    list_ = Add<CVerticalListContainer>(
        nullptr, {{Prop::kWidth, 320}, {Prop::kHeight, 6 * kRow}, {Prop::kBackground, kPanel}});
    // A name extends its parent's by one letter.
    for (const char16_t* name : {u"A", u"Aa", u"Ab", u"Abx", u"Aby", u"B", u"C", u"Ca"}) Node(name);
    Focus(nodes_[u"A"]);
  }

  void Node(const std::u16string& name) {
    CSetupItem* parent = list_;
    if (name.size() > 1) parent = nodes_[name.substr(0, name.size() - 1)];
    nodes_[name] = Add<CTreeNodeContainer>(parent, {{Prop::kWidth, 300},
                                                    {Prop::kAutoHeight, true},
                                                    {Prop::kFocusable, true},
                                                    {Prop::kFontSize, 14},
                                                    {Prop::kExpandable, name != u"B"},
                                                    {Prop::kExpandedArrow, Pic::kArrowDown},
                                                    {Prop::kCollapsedArrow, Pic::kArrowRight},
                                                    {Prop::kTextColor, kWhite},
                                                    {Prop::kFocusTextColor, kCyan},
                                                    {Prop::kHoverTextColor, kCyan},
                                                    {Prop::kFocusFillColor, kCyanBar},
                                                    {Prop::kHoverFillColor, kCyanBar}});
    SetText(nodes_[name], name);
    nodes_[name]->on_activated = [this, name] { activated_.push_back(name); };
  }

  std::u16string Focused() {
    for (const auto& [name, node] : nodes_) {
      if (IsFocused(node)) return name;
    }
    return {};
  }

  Texts Walk(const Key& key, int steps) {
    Texts visited;
    for (int i = 0; i < steps; ++i) {
      Press(key);
      visited.push_back(Focused());
    }
    return visited;
  }

  void Broadcast(GuiCommand command) {
    Do([&] { list_->GetView()->BroadcastCommand(command); });
  }

  CVerticalListContainer* list_ = nullptr;
  std::map<std::u16string, CTreeNodeContainer*> nodes_;
  Texts activated_;  // The names of the nodes, in the order of their activations.
};

TEST_F(TreeNodeTest, FoldsByKeysAndByItsArrow) {
  EXPECT_EQ(ShownTexts(), (Texts{u"A", u"B", u"C"}));
  Press(keys::kRight);
  EXPECT_EQ(ShownTexts(), (Texts{u"A", u"Aa", u"Ab", u"B", u"C"}));
  EXPECT_EQ(nodes_[u"B"]->GetView()->GetY(), 3 * kRow);

  Click({nodes_[u"Ab"]->GetView(), 21, 10});
  EXPECT_FALSE(nodes_[u"Ab"]->IsExpanded());
  Click({nodes_[u"Ab"]->GetView(), 20, 10});
  EXPECT_EQ(nodes_[u"B"]->GetView()->GetY(), 5 * kRow);
  EXPECT_EQ(FindText(u"Aby")->GetScreenX(), 60);
  SaveScreenshot("tree_nodes");
  EXPECT_TRUE(ScreenIsUpToDate());

  Focus(nodes_[u"A"]);
  Press(keys::kLeft);
  EXPECT_EQ(list_->GetListView()->GetHeight(), 3 * kRow);
}

TEST_F(TreeNodeTest, ArrowsFollowTheRowsOnScreen) {
  nodes_[u"Aa"]->SetState(ItemState::kDisabled);
  Broadcast(GuiCommand::kExpandAll);
  EXPECT_EQ(FindText(u"Aa"), nullptr);
  EXPECT_EQ(Walk(keys::kDown, 7), (Texts{u"Ab", u"Abx", u"Aby", u"B", u"C", u"Ca", u"Ca"}));
  EXPECT_EQ(list_->GetListView()->GetY(), -kRow);
  EXPECT_EQ(Walk(keys::kUp, 7), (Texts{u"C", u"B", u"Aby", u"Abx", u"Ab", u"A", u"A"}));
  EXPECT_EQ(list_->GetListView()->GetY(), 0);
}

TEST_F(TreeNodeTest, PagesAndReturnsToTheTopWhenAllIsFolded) {
  for (char16_t letter = u'D'; letter <= u'N'; ++letter) Node({letter});
  Settle();
  EXPECT_EQ(Walk(keys::kPageUp, 1), Texts{u"A"});
  EXPECT_EQ(Walk(keys::kPageDown, 3), (Texts{u"L", u"N", u"N"}));
  EXPECT_EQ(Walk(keys::kPageUp, 1), Texts{u"C"});

  Broadcast(GuiCommand::kCollapseAll);
  EXPECT_EQ(list_->GetListView()->GetY(), 0);
  EXPECT_FALSE(nodes_[u"A"]->HasFocus());
}

TEST_F(TreeNodeTest, ReportsEnterAndClicksInItsActionZone) {
  const CView* view = nodes_[u"B"]->GetView();
  Click({view, 300 - 23, 10});
  EXPECT_TRUE(activated_.empty());
  Click({view, 300 - 22, 10});
  Press(keys::kEnter);
  EXPECT_EQ(activated_, (Texts{u"B", u"B"}));
}

// The text takes the style's colours; the bar is the node's own, though the style gives fills.
TEST_F(TreeNodeTest, FocusAndHoverShowTheStylesTextsOnTheNodesOwnBars) {
  const auto text_color = [&](std::u16string_view name) {
    return FindText(name)->GetForegroundColor();
  };
  const auto bar_color = [&](std::u16string_view name) {
    return ColorAt({nodes_[std::u16string(name)]->GetView(), 250, kRow / 2});
  };
  const auto over_panel = [](kit::Color bar) {
    return kit::BlendOver(kit::Premultiply(bar), kPanel) | kit::kBlack;
  };
  EXPECT_EQ(text_color(u"A"), kCyan);
  EXPECT_EQ(bar_color(u"A"), over_panel(0x55FFFFFF));
  EXPECT_EQ(text_color(u"B"), kWhite);
  EXPECT_EQ(bar_color(u"B"), kPanel);

  MovePointer({nodes_[u"C"]->GetView(), 100, kRow / 2});
  EXPECT_EQ(text_color(u"C"), kCyan);
  EXPECT_EQ(bar_color(u"C"), over_panel(0x33FFFFFF));
  Press(keys::kDown);
  EXPECT_EQ(text_color(u"A"), kWhite);
  EXPECT_EQ(text_color(u"B"), kCyan);
  EXPECT_EQ(bar_color(u"A"), kPanel);
  EXPECT_EQ(bar_color(u"B"), over_panel(0x55FFFFFF));
}

TEST_F(TreeNodeTest, RestoringTheItemOrderKeepsTheHeader) {
  Press(keys::kRight);
  nodes_[u"Aa"]->GetView()->BringToFront();
  Do([&] { nodes_[u"Aa"]->GetView()->SendCommand(GuiCommand::kRestoreItemOrder); });
  EXPECT_EQ(ShownTexts(), (Texts{u"A", u"Aa", u"Ab", u"B", u"C"}));
}

}  // namespace
