/*
 * Checks the geometry, hit testing, observers and lifetime of views on an open desktop. Bounds can
 * be read straight after a setter, while observers have run and removed components are gone only
 * once Settle returns. The lifetime tests remove a view while something still refers to it, then
 * go on sending input and letting time pass.
 */
#include "gui/toolkit/views/view.h"

#include "gui/toolkit/containers/linear_layout.h"
#include "gui/toolkit/input/pointer_router.h"
#include "gui/toolkit/input/timer_service.h"
#include "gui/toolkit/views/desktop.h"
#include "gui/toolkit/views/window_manager.h"
#include "platform/base/ref.h"
#include "tests/support/probe_item.h"
#include "tests/support/toolkit_rig.h"

namespace {

class ViewTest : public ToolkitRig {
 protected:
  static CView* Box(CView* parent, int32_t x, int32_t y, int32_t width, int32_t height) {
    CView* view = CView::Create(parent);
    view->SetPosition(x, y);
    view->SetSize(width, height);
    parent->ChildAdded(view);
    return view;
  }
};

// Counts its live instances in the test's own variable, which therefore has to outlive them.
class Counted : public CComponent {
 public:
  Counted(CView* parent, int& alive) : alive_(++alive) { CreateView(parent); }
  ~Counted() override { --alive_; }

 private:
  int& alive_;
};

TEST_F(ViewTest, PositionsCountFromTheOrigin) {
  CView* parent = Box(Desktop(), 100, 50, 200, 100);
  CView* inner = Box(parent, 10, 20, 50, 50);
  parent->SetChildOrigin(inner);
  CView* borrower = Box(parent, 1, 2, 5, 5);

  parent->SetPosition(200, 60);
  // The inner view moves along to (210, 80), and the borrower's (1, 2) counts from there, not from
  // the parent.
  EXPECT_EQ(inner->GetPixelBounds(), (kit::IntRect{210, 80, 260, 130}));
  EXPECT_EQ(borrower->GetPixelBounds(), (kit::IntRect{211, 82, 216, 87}));
}

TEST_F(ViewTest, AlignmentFollowsBothSizes) {
  CView* parent = Box(Desktop(), 0, 0, 200, 100);
  CView* child = Box(parent, 0, 0, 101, 10);
  child->SetMarginY(4);
  child->SetHorizontalAlign(ViewAlign::kCentre);
  child->SetVerticalAlign(ViewAlign::kFar);
  // The spare width is 200 - 101 = 99, and its half is rounded down to 49. The far edge keeps the
  // margin free: 100 - 10 - 4 = 86.
  EXPECT_EQ(child->GetPixelBounds(), (kit::IntRect{49, 86, 150, 96}));

  parent->SetWidth(301);
  child->SetHeight(20);
  EXPECT_EQ(child->GetPixelBounds(), (kit::IntRect{100, 76, 201, 96}));
}

TEST_F(ViewTest, KeepsInsideTheClipWithTheNearEdgeWinning) {
  CView* clip = Box(Desktop(), 100, 100, 100, 100);
  clip->SetClipChildren(true);
  CView* view = Box(clip, 80, -10, 10, 150);
  view->SetKeepInsideClip(true);
  view->SetWidth(50);
  // At x = 180 a width of 50 would end at 230, so the view moves back to 150. A height of 150
  // cannot fit into 100, so the top edge is kept and the bottom runs over.
  EXPECT_EQ(view->GetPixelBounds(), (kit::IntRect{150, 100, 200, 250}));
}

TEST_F(ViewTest, ALayoutClosesGapsAndSizesItsView) {
  CView* column = Box(Desktop(), 0, 0, 100, 0);
  column->SetAutoHeight(true);
  auto* layout = column->CreateLayout<CLinearLayout>(Orientation::kVertical);
  layout->SetStartOffset(8);
  layout->SetSpacing(4);
  CView* first = Box(column, 0, 0, 10, 30);
  CView* second = Box(column, 0, 0, 10, 40);
  CView* third = Box(column, 0, 0, 10, 5);
  // The second starts at 8 + 30 + 4 = 42, and the third at 86, ending at 91. Once hidden, the
  // first takes up neither height nor spacing.
  EXPECT_EQ(second->GetY(), 42);
  EXPECT_EQ(column->GetHeight(), 91);

  first->SetVisible(false);
  EXPECT_EQ(second->GetY(), 8);
  EXPECT_EQ(column->GetHeight(), 57);

  // This puts the second view last among the children, and the layout follows, so the third moves
  // to the top. ApplyItemOrder then puts the children back in the order of the layout's items.
  second->BringToFront();
  first->RemoveFromParent();
  EXPECT_EQ(third->GetY(), 8);
  layout->ApplyItemOrder(column);
  EXPECT_EQ(column->GetFirstChild(), second);
  EXPECT_EQ(third->GetY(), 52);
  EXPECT_EQ(layout->GetItems().size(), 2u);
}

TEST_F(ViewTest, HitTestingHonoursOrderClipAndThePointerFlag) {
  CView* panel = Box(Desktop(), 0, 0, 100, 100);
  panel->SetAcceptsPointer(true);
  CView* overhang = Box(panel, 90, 0, 50, 50);
  overhang->SetAcceptsPointer(true);
  // Added last, the label lies in front, but it does not accept the pointer, so a test with the
  // flag set looks through it.
  CView* label = Box(panel, 0, 0, 95, 20);

  EXPECT_EQ(Desktop()->HitTest(5, 5, false), label);
  EXPECT_EQ(Desktop()->HitTest(5, 5, true), panel);
  EXPECT_EQ(Desktop()->HitTest(92, 5, true), overhang);
  EXPECT_EQ(Desktop()->HitTest(120, 5, true), overhang);
  panel->SetClipChildren(true);
  EXPECT_EQ(Desktop()->HitTest(120, 5, true), Desktop());
  panel->SetVisible(false);
  EXPECT_EQ(Desktop()->HitTest(5, 5, false), Desktop());
}

TEST_F(ViewTest, ObserversRunOnceAfterChangesThatShareABit) {
  CView* view = Box(Desktop(), 0, 0, 10, 10);
  int on_x = 0;
  int on_height = 0;
  view->Observe(kViewChangeX, [&] { ++on_x; });
  view->Observe(kViewChangeHeight, [&] { ++on_height; });

  view->SetX(1);
  view->SetX(2);
  EXPECT_EQ(on_x, 0);
  Settle();
  // Both SetX calls share one run at the first Settle. The change of order shares a bit with the
  // position and causes the second run.
  view->BringToFront();
  Settle();
  EXPECT_EQ(on_x, 2);
  EXPECT_EQ(on_height, 0);

  view->SetHeight(20);
  view->RemoveFromParent();
  Settle();
  EXPECT_EQ(on_height, 0);
}

TEST_F(ViewTest, AnObserverMayRemoveItsOwnView) {
  CView* view = Box(Desktop(), 0, 0, 10, 10);
  // The view has to outlive its own callback, which still uses it after the removal.
  view->Observe(kViewChangeX, [view] {
    view->RemoveFromParent();
    view->SetX(7);
  });
  view->SetX(1);
  Settle();
  EXPECT_EQ(Desktop()->GetFirstChild(), nullptr);
}

TEST_F(ViewTest, RemovalFreesTheSubtreeExceptWhatHasAnotherOwner) {
  int alive = 0;
  CView* root = CreateComponent<Counted>(Desktop(), alive)->GetView();
  const WeakView child = CreateComponent<Counted>(root, alive)->GetView();
  Ref<CView> shared = CreateComponent<Counted>(child.Get(), alive)->GetView();

  root->RemoveFromParent();
  EXPECT_EQ(child, nullptr);
  Settle();
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(shared->GetParent(), nullptr);

  // Once the reference is dropped the tree alone keeps the view, so the next removal frees it.
  Desktop()->AddChild(shared.get());
  shared.reset();
  Settle();
  EXPECT_EQ(alive, 1);
  Desktop()->GetFirstChild()->RemoveFromParent();
  Settle();
  EXPECT_EQ(alive, 0);
}

TEST_F(ViewTest, EveryHolderForgetsADestroyedView) {
  auto* group = Add<ProbeItem>(nullptr, {{Prop::kTracksActiveLeaf, true}});
  auto* item = Add<ProbeItem>(group, {{Prop::kWidth, 100}, {Prop::kHeight, 100}});
  CView* view = item->GetView();
  item->SetDraggable(true);
  Focus(item);
  group->GetView()->SetActiveChild(view);
  group->GetView()->MarkActiveLeaf();
  EXPECT_TRUE(item->HasActiveMark());
  CWindowManager::Instance().SetDefaultKeyView(view);
  CTimerService::Instance().AddViewTimer(view, 1, 0);
  MovePointer({50, 50});
  // The button stays down, so the view is removed while it holds the pointer as well as the focus,
  // a timer and the default key.
  PressButton();
  ASSERT_EQ(CPointerRouter::Instance().GetCapturedView(), view);

  view->RemoveFromParent();
  Settle();
  EXPECT_EQ(Input().GetFocusedView(), nullptr);
  EXPECT_EQ(Input().GetLastFocusedView(), nullptr);
  EXPECT_EQ(group->GetView()->GetActiveChild(), nullptr);

  // Any of these would reach freed memory.
  MovePointer({60, 60});
  ReleaseButton();
  Press(keys::kEnter);
  Advance(300);
  group->GetView()->MarkActiveLeaf();
  EXPECT_EQ(Input().GetFocusOrFirst(), group->GetView());
}

TEST_F(ViewTest, ACallbackMayDestroyItsItemAndThenRunADialog) {
  auto* item = Add<ProbeItem>(nullptr, {{Prop::kWidth, 100}, {Prop::kHeight, 100}});
  bool dialog_closed = false;
  int heard = 0;
  // Click returns while this callback still waits in the modal loop. The item is used again after
  // that loop, so it must last until the callback returns, though its view left the tree long
  // before.
  item->on_activated = [&] {
    ++heard;
    item->GetView()->RemoveFromParent();
    Input().RunModalLoop();
    item->NotifyActivated();
    dialog_closed = true;
  };
  Click(item->GetView());
  Advance(200);
  EXPECT_FALSE(dialog_closed);

  Do([] { Input().EndModalLoop(); });
  EXPECT_TRUE(dialog_closed);
  EXPECT_EQ(heard, 1) << "a destroyed item reports nothing";
}

TEST_F(ViewTest, TheDesktopOpensAgainWithNothingLeftOver) {
  int alive = 0;
  CreateComponent<Counted>(Desktop(), alive);
  Focus(Add<ProbeItem>(nullptr));
  // The main loop ends before the desktop closes. Close has to free the tree by itself, as no
  // Settle comes before the count.
  Do([] { Input().Quit(); });
  CDesktop::Instance().Close();
  EXPECT_EQ(alive, 0);

  CTimerService::Instance();
  // The clock moves on a minute while no desktop is open, so the new timer and click start long
  // after the old session.
  fake::AdvanceMs(60'000);
  ASSERT_EQ(CDesktop::Instance().Open(1024, 768), EFI_SUCCESS);
  auto* item = Add<ProbeItem>(
      nullptr, {{Prop::kWidth, 50}, {Prop::kHeight, 50}, {Prop::kBackground, 0xFF00FF00}});
  CTimerService::Instance().AddViewTimer(item->GetView(), 10, 0);
  // Quit ended the earlier loop, so a new one has to run before the item can be drawn or clicked.
  Launch([] { Input().RunMainLoop(); });
  EXPECT_EQ(ColorAt(item->GetView()), 0xFF00FF00);
  Click(item->GetView());
  EXPECT_EQ(item->TakeLog(), "enter down up click");
}

}  // namespace
