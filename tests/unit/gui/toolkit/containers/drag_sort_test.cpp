#include <algorithm>
#include <numeric>
#include <random>

#include "gui/toolkit/containers/drag_sort_container.h"
#include "gui/toolkit/containers/drag_sort_list_container.h"
#include "tests/support/controls_rig.h"

namespace {

using Identifiers = std::vector<uint16_t>;

class DragSortTest : public ControlsRig {
 protected:
  static constexpr int kPitch = 44;

  // Row i has the identifier i.
  void MakeColumn(int rows, int height) {
    list_ = Place<CDragSortListContainer>(
        screen_, Box(20, 20, 200, height),
        {{Prop::kDirection, ContainerDirection::kColumn}, {Prop::kSpacing, 4}});
    order_.resize(rows);
    std::iota(order_.begin(), order_.end(), 0);
    for (const auto& text : Options(rows))
      rows_.push_back(AddButton(list_, text, Box(0, 0, 200, 40)));
    BindValue(list_, ItemValueType::kIdentifierList, ItemValue::FromIdentifiers(order_));
    ListenToList();
    Focus(rows_[0]);
  }
  void ListenToList() {
    list_->on_reordered = [this](std::span<const uint16_t> order) {
      reported_.emplace_back(order.begin(), order.end());
    };
  }
  void DragBy(const CButton* item, int dx, int dy, int steps = 4) {
    const Spot from(item->GetView());
    Drag(from, {from.x + dx, from.y + dy}, steps);
  }
  Identifiers LastReported() const { return reported_.back(); }

  CDragSortListContainer* list_ = nullptr;
  std::vector<CButton*> rows_;
  Identifiers order_;
  std::vector<Identifiers> reported_;  // Each order after a drag.
};

TEST_F(DragSortTest, TwelveRowsDragIntoAnyOrderWithNoneLost) {
  MakeColumn(12, 12 * kPitch);
  std::mt19937 random(1);
  for (int drag = 0; drag < 30; ++drag) {
    const int from = random() % 12;
    const int to = random() % 12;
    const uint16_t moved = order_[from];
    DragBy(rows_[moved], 30, (to - from) * kPitch, 1 + random() % 8);
    order_.erase(order_.begin() + from);
    order_.insert(order_.begin() + to, moved);
    ASSERT_EQ(LastReported(), order_);
  }

  Focus(rows_[order_[0]]);
  for (size_t i = 0; i < order_.size(); ++i) {
    const CButton* row = rows_[order_[i]];
    EXPECT_EQ(row->GetView()->GetPixelBounds(), Box(20, 20 + i * kPitch, 200, 40));
    EXPECT_TRUE(IsFocused(row));
    Press(keys::kDown);
  }
  EXPECT_TRUE(ScreenIsUpToDate());
}

TEST_F(DragSortTest, OwnerHearsTheNewOrder) {
  MakeColumn(3, 3 * kPitch);
  std::vector<Identifiers> orders;
  list_->on_reordered = [&orders](std::span<const uint16_t> order) {
    orders.emplace_back(order.begin(), order.end());
  };
  DragBy(rows_[0], 0, 2 * kPitch);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0], (Identifiers{1, 2, 0}));
}

TEST_F(DragSortTest, ShortDragSnapsBackAndALongOneStopsAtTheEnd) {
  MakeColumn(3, 300);
  DragBy(rows_[0], 0, 19);
  EXPECT_EQ(LastReported(), order_);
  EXPECT_EQ(rows_[0]->GetView()->GetY(), 0);

  MovePointer(rows_[0]->GetView());
  PressButton();
  MovePointer({500, 700});
  EXPECT_EQ(rows_[0]->GetView()->GetPixelBounds(), Box(20, 20 + 2 * kPitch, 200, 40));
  // Held, it looks lifted above the rows that it passes; dropped, it lies among them again.
  const CView* held = rows_[0]->GetView();
  EXPECT_TRUE(held->GetShadow());
  EXPECT_LT(held->GetAlpha(), kit::kOpaque);
  EXPECT_EQ(held->GetParent()->GetLastChild(), held);
  ReleaseButton();
  EXPECT_EQ(LastReported(), (Identifiers{1, 2, 0}));
  EXPECT_FALSE(held->GetShadow());
  EXPECT_EQ(held->GetAlpha(), kit::kOpaque);
}

TEST_F(DragSortTest, RowsKeepTheirIdentifiersThroughARefreshAndARemoval) {
  MakeColumn(3, 300);
  DragBy(rows_[0], 0, kPitch);
  list_->SetValue(ItemValue::FromIdentifiers(order_));
  rows_[2]->GetView()->RemoveFromParent();
  Click(rows_[0]->GetView());
  EXPECT_EQ(LastReported(), (Identifiers{1, 0}));
}

TEST_F(DragSortTest, LongColumnScrollsToTheFocusAndToADroppedRow) {
  MakeColumn(12, 200);
  Press(keys::kEnd);
  Advance(120);
  EXPECT_TRUE(LiesWithin(rows_[11]->GetView(), list_->GetView()));
  DragBy(rows_[10], 0, -3 * kPitch);
  Advance(120);
  EXPECT_EQ(LastReported()[7], 10);
  EXPECT_TRUE(LiesWithin(rows_[10]->GetView(), list_->GetView()));
}

TEST_F(DragSortTest, RowSortsSidewaysAndIsLeftDownwards) {
  list_ = Place<CDragSortListContainer>(screen_, Box(20, 20, 400, 30),
                                        {{Prop::kDirection, ContainerDirection::kRow}});
  for (int i = 0; i < 3; ++i) rows_.push_back(AddButton(list_, u"Tile"));
  CButton* below = AddButton(screen_, u"Below", Box(20, 100, 100, 30));
  BindValue(list_, ItemValueType::kIdentifierList,
            ItemValue::FromIdentifiers(Identifiers{7, 8, 9}));
  ListenToList();
  DragBy(rows_[2], -200, 10);
  EXPECT_EQ(LastReported(), (Identifiers{9, 7, 8}));
  Focus(rows_[1]);
  Press(keys::kRight);
  EXPECT_TRUE(IsFocused(below));
}

TEST_F(DragSortTest, PlainContainerSortsWithinARowAndReordersTheFocus) {
  auto* grid = Place<CDragSortContainer>(
      screen_, Box(0, 0, 340, 100),
      {{Prop::kLayoutLeft, 10}, {Prop::kColumnSpacing, 10}, {Prop::kRowSpacing, 10}});
  for (int i = 0; i < 4; ++i) rows_.push_back(AddButton(grid, u"Tile"));
  DragBy(rows_[0], 500, 20);
  EXPECT_EQ(rows_[0]->GetView()->GetPixelBounds(), Box(230, 0, 100, 30));
  EXPECT_EQ(rows_[3]->GetView()->GetPixelBounds(), Box(10, 40, 100, 30));

  Focus(rows_[2]);
  Press(keys::kRight);
  EXPECT_TRUE(IsFocused(rows_[0]));
}

}  // namespace
