/*
 * Changes views, lets the toolkit draw, and reads back what reached the display: single colours,
 * the number of pixels copied, or whether the whole screen is up to date. A changed view is drawn
 * by a later pass, so tests call Settle or RunPasses before they look. The DirtyRegion tests check
 * the merging of changed areas by itself, without views. The last test puts seeded random changes
 * through the same path.
 */
#include <algorithm>
#include <random>

#include "gui/toolkit/runtime/image_cache.h"
#include "gui/toolkit/views/dirty_region.h"
#include "gui/toolkit/views/view.h"
#include "gui/toolkit/views/view_surface.h"
#include "gui/toolkit/views/window_manager.h"
#include "pictures.h"
#include "platform/kit/canvas.h"
#include "tests/support/toolkit_rig.h"

namespace {

constexpr kit::Color kRed = 0xFFFF0000;
constexpr kit::Color kBlue = 0xFF0000FF;
constexpr kit::IntRect kScreen = {0, 0, 1024, 768};

class PaintingTest : public ToolkitRig {
 protected:
  // The edges become a position and a size, so a right edge that lies left of the left one gives a
  // negative width. Colour 0 is fully transparent and gives the view nothing to draw.
  static CView* Box(CView* parent, const kit::IntRect& place, kit::Color color) {
    CView* view = CView::Create(parent);
    view->SetPosition(place.left, place.top);
    view->SetSize(place.Width(), place.Height());
    view->SetBackgroundColor(color);
    return view;
  }

  // Settling first keeps drawing that was already due out of the count; settling after the step
  // takes in what it caused.
  size_t PixelsCopiedBy(const std::function<void()>& step) {
    Settle();
    const size_t before = fake::Display().pixels_written;
    step();
    Settle();
    return fake::Display().pixels_written - before;
  }
};

std::vector<kit::IntRect> Merged(std::initializer_list<kit::IntRect> areas) {
  DirtyRegion region;
  for (const kit::IntRect& area : areas) region.Add(area, kScreen);
  return {region.Rectangles().begin(), region.Rectangles().end()};
}

TEST(DirtyRegionTest, MergesUntilNothingOverlaps) {
  using Rects = std::vector<kit::IntRect>;
  // The first area is cut to the screen, and the third lies wholly off it and is dropped. The two
  // left share the edge x = 10 but no pixel, so they stay apart.
  EXPECT_EQ(Merged({{-5, -5, 10, 10}, {10, 0, 20, 10}, {2000, 0, 2010, 10}}),
            (Rects{{0, 0, 10, 10}, {10, 0, 20, 10}}));
  // The union of the last two reaches the first, which neither touches.
  EXPECT_EQ(Merged({{30, 30, 50, 50}, {0, 0, 40, 10}, {0, 0, 10, 40}}), (Rects{{0, 0, 50, 50}}));
}

TEST(DirtyRegionTest, OneRectangleTooManyTakesTheScreen) {
  DirtyRegion region;
  // Areas one pixel wide at x = 0, 2 and so on up to 78 have gaps between them, so none merge. The
  // 41st touches none of them either: it is the count that makes the region take the whole screen.
  for (int i = 0; i < 40; ++i) region.Add(kit::IntRect::FromXywh(2 * i, 0, 1, 1), kScreen);
  EXPECT_EQ(region.Rectangles().size(), 40u);
  region.Add({0, 5, 1, 6}, kScreen);
  ASSERT_EQ(region.Rectangles().size(), 1u);
  EXPECT_EQ(region.Rectangles()[0], kScreen);
}

// The screen's picture is not cleared when it is made, so all of it is composited at once, even
// where no view has drawn.
TEST_F(PaintingTest, ANewRootIsCompositedWhole) {
  CWindowManager& windows = CWindowManager::Instance();
  CView* const desktop_root = windows.GetRootView();
  CView* bare = CView::Create(nullptr);
  bare->SetSize(kScreen.Width(), kScreen.Height());
  EXPECT_EQ(PixelsCopiedBy([&] { ASSERT_TRUE(windows.SetRootView(bare)); }),
            static_cast<size_t>(kScreen.Width() * kScreen.Height()));
  const kit::Bitmap* picture = windows.GetScreenBitmap();
  ASSERT_TRUE(picture);
  EXPECT_TRUE(std::ranges::all_of(
      picture->Pixels(), [](kit::Pixel pixel) { return pixel == kit::Premultiply(kit::kBlack); }));
  ASSERT_TRUE(windows.SetRootView(desktop_root));
  bare->Release();
}

TEST_F(PaintingTest, OpacityMultipliesDownTheTree) {
  CView* parent = Box(Desktop(), {0, 0, 100, 100}, 0);
  CView* child = Box(parent, {0, 0, 50, 50}, kit::kWhite);
  parent->SetAlpha(128);
  child->SetAlpha(128);
  Settle();
  // 128 * 128 / 255 is about 64. White at that opacity over black gives 64, or 0x40, in each
  // colour channel.
  EXPECT_EQ(child->GetEffectiveAlpha(), 64);
  EXPECT_EQ(ColorAt(child), 0xFF404040);
}

TEST_F(PaintingTest, ChildrenShowOutsideTheirParentUnlessItClipsOrIsEmpty) {
  Box(Desktop(), kScreen, kBlue);
  CView* parent = Box(Desktop(), {0, 0, 50, 50}, 0);
  // The child lies wholly outside its parent. Clipping cuts it away, and so does a parent of
  // height 0 even with clipping off; the blue box behind then shows.
  CView* child = Box(parent, {100, 0, 150, 50}, kRed);
  Settle();
  EXPECT_EQ(ColorAt(child), kRed);
  parent->SetClipChildren(true);
  Settle();
  EXPECT_EQ(ColorAt(child), kBlue);
  parent->SetClipChildren(false);
  parent->SetHeight(0);
  Settle();
  EXPECT_EQ(ColorAt(child), kBlue);
}

TEST_F(PaintingTest, RotatesAboutThePivot) {
  CView* needle = Box(Desktop(), {100, 100, 200, 110}, kRed);
  // The bar is 100 by 10 and turns about its top left corner, (100, 100). A quarter turn makes it
  // hang down over x 90 to 100 and y 100 to 200, so (95, 190) is inside and (190, 105) is bare.
  needle->SetRotation(90);
  Settle();
  EXPECT_EQ(ColorAt({95, 190}), kRed);
  EXPECT_EQ(ColorAt({190, 105}), kit::kBlack);
}

TEST_F(PaintingTest, FiltersColoursAndBlursWhatLiesBehind) {
  CView* swapped = Box(Desktop(), {0, 0, 100, 100}, kRed);
  // Each row of five makes one output channel. The first takes red from blue and the third blue
  // from red, so the red box shows blue.
  swapped->SetColorMatrix({0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0});
  swapped->SetUseColorMatrix(true);
  CView* dialog = Box(Desktop(), {300, 300, 400, 400}, kRed);
  dialog->SetBlurBehind(true);
  Settle();
  MovePointer({120, 80});
  MovePointer({600, 600});
  EXPECT_EQ(ColorAt({50, 50}), kBlue);
  // This is the first column past the box. The blur averages 21 columns, 90 to 110, of which ten
  // are blue: 255 * 10 / 21 = 121. The point is far from the dialog, so the blur is not limited to
  // the dialog's own area.
  EXPECT_EQ(ColorAt({100, 50}), kit::Argb(255, 0, 0, 255 * 10 / 21));
  EXPECT_EQ(ColorAt({300, 300}), kRed);

  dialog->SetVisible(false);
  Settle();
  EXPECT_EQ(ColorAt({100, 50}), kit::kBlack);
}

TEST_F(PaintingTest, OnlyShownViewsThatDrawSomethingHoldASurface) {
  // The right edge just touches the left edge of the screen, which is still enough for a surface;
  // at -11 the view loses it.
  CView* view = Box(Desktop(), {-10, 0, 0, 10}, kRed);
  const CView* blank = Box(Desktop(), kScreen, 0);
  const CView* inverted = Box(Desktop(), {50, 50, 40, 40}, kRed);
  Settle();
  EXPECT_NE(view->GetSurface(), nullptr);
  EXPECT_EQ(blank->GetSurface(), nullptr);
  EXPECT_EQ(inverted->GetSurface(), nullptr);

  view->SetX(-11);
  Desktop()->MarkDirty();
  Settle();
  EXPECT_EQ(view->GetSurface(), nullptr);
  view->SetX(0);
  Settle();
  EXPECT_EQ(ColorAt(view), kRed);
}

TEST_F(PaintingTest, APictureAtItsOwnSizeShowsFromTheCacheUntilTheViewDrawsOnIt) {
  const kit::Bitmap* picture =
      CImageCache::Instance().GetByResourceId(kGuiImagePackageGuid, Pic::kBackground);
  ASSERT_TRUE(picture && picture->IsOpaque());
  const kit::Pixel corner = picture->At(0, 0);
  CView* background = Box(Desktop(), kScreen, 0);
  background->SetOpaque(true);
  background->SetImageResource(kGuiImagePackageGuid, Pic::kBackground);
  background->SetShowImage(true);
  CView* stretched = Box(Desktop(), {100, 100, 160, 140}, 0);
  stretched->SetImageResource(kGuiImagePackageGuid, Pic::kBackground);
  stretched->SetShowImage(true);
  Settle();
  // At its own size the picture needs no bitmap in the surface, while the 60 by 40 view has to
  // keep a scaled one.
  EXPECT_TRUE(background->GetSurface()->GetBitmap().IsEmpty());
  EXPECT_TRUE(background->GetSurface()->IsOpaque());
  EXPECT_FALSE(stretched->GetSurface()->GetBitmap().IsEmpty());
  EXPECT_EQ(ColorAt({0, 0}), corner | kit::kBlack);
  EXPECT_TRUE(ScreenIsUpToDate());

  // Pixels that the view is handed are its own copy.
  background->GetPixels()[0] = kRed;
  background->Invalidate();
  Settle();
  EXPECT_EQ(ColorAt({0, 0}), kRed);
  EXPECT_EQ(picture->At(0, 0), corner);
}

TEST_F(PaintingTest, CopiesNoMoreToTheScreenThanChanged) {
  constexpr size_t kCursorPixels = 32 * 32;
  CView* back = Box(Desktop(), kScreen, kBlue);
  CView* window = Box(back, {0, 0, 100, 100}, 0);
  window->SetClipChildren(true);
  CView* content = Box(window, {0, 0, 100, 700}, kRed);
  CView* hidden = Box(back, kScreen, kRed);
  hidden->SetVisible(false);
  MovePointer({300, 300});

  // Two cursor places that lie apart cost both squares, 2048 pixels. After a step of one pixel
  // each way they overlap and merge into a square of 33 by 33.
  EXPECT_EQ(PixelsCopiedBy([&] { MovePointer({600, 500}); }), 2 * kCursorPixels);
  EXPECT_EQ(PixelsCopiedBy([&] { MovePointer({601, 501}); }), 33u * 33);
  // The content is 700 high, but its window clips the change to 100 by 100. Setting the same
  // position again copies nothing.
  EXPECT_EQ(PixelsCopiedBy([&] { content->SetY(-50); }), 100u * 100);
  EXPECT_EQ(PixelsCopiedBy([&] { content->SetY(-50); }), 0u);
  EXPECT_EQ(PixelsCopiedBy([&] { hidden->SetX(10); }), 0u);
  EXPECT_EQ(PixelsCopiedBy([&] { Advance(500); }), 0u);
}

// Covers only part of its view, so that the drawn area differs from the bounds.
class Dot : public CComponent {
 public:
  explicit Dot(CView* parent) { CreateView(parent)->SetHasContent(true); }

  // The colour also sets the dot's place, so a new foreground colour moves the dot and its old
  // place has to be cleared.
  void Draw(kit::Canvas& canvas) override {
    const kit::Color color = GetView()->GetForegroundColor();
    canvas.DrawRoundRect(kit::Rect::FromXywh(color % 31, color % 17, 20, 20), 10,
                         {.color = color, .anti_alias = true});
  }
};

// The parameter seeds the generator, so a failing seed repeats the same choices. Views are held
// weakly, since removing one can destroy those below it.
class RandomChangesTest : public PaintingTest, public testing::WithParamInterface<int> {
 protected:
  int Between(int low, int high) { return low + static_cast<int>(random_() % (high - low + 1)); }
  bool OneIn(int count) { return Between(1, count) == 1; }
  kit::Color AnyColor() { return OneIn(3) ? 0 : random_() | (OneIn(2) ? kit::kBlack : 0); }

  CView* AnyView() {
    // References to destroyed views are dropped first, and an empty list gets a new view, so the
    // caller has a live one to change.
    std::erase(views_, static_cast<CView*>(nullptr));
    return views_.empty() ? AddView(Desktop()) : views_[random_() % views_.size()].Get();
  }

  CView* AddView(CView* parent) {
    CView* view = CreateComponent<Dot>(parent)->GetView();
    view->SetPosition(Between(-40, 120), Between(-40, 120));
    view->SetSize(Between(20, 220), Between(20, 220));
    view->SetBackgroundColor(AnyColor());
    view->SetForegroundColor(AnyColor());
    view->SetClipChildren(OneIn(4));
    return views_.emplace_back(view);
  }

  void ChangeSomething() {
    CView* view = AnyView();
    // Adding stands here three times, which offsets removals that take a whole subtree. The ranges
    // reach negative widths, zero heights and places wholly off the screen.
    const std::function<void()> changes[] = {
        [&] { AddView(Desktop()); },
        [&] { AddView(view); },
        [&] { AddView(view); },
        [&] { view->RemoveFromParent(); },
        [&] { view->SetX(Between(-260, 200)); },
        [&] { view->SetY(view->GetY() + Between(-20, 20)); },
        [&] { view->SetPosition(Between(0, 100), Between(0, 100)); },
        [&] { view->SetWidth(Between(-5, 220)); },
        [&] { view->SetHeight(OneIn(6) ? 0 : Between(1, 220)); },
        [&] { view->SetVisible(!OneIn(3)); },
        [&] { view->BringToFront(); },
        [&] { view->SendToBack(); },
        [&] { view->SetAlpha(OneIn(2) ? kit::kOpaque : Between(0, 255)); },
        [&] { view->SetBackgroundColor(AnyColor()); },
        [&] { view->SetForegroundColor(AnyColor()); },
        [&] { view->SetClipChildren(OneIn(2)); },
        [&] { view->SetRotation(OneIn(2) ? 0 : Between(-180, 180)); },
        [&] { view->SetPivotX(Between(0, 100)); },
        [&] { view->SetCacheComposite(OneIn(3)); },
        [&] { SubmitPointer({.x = Between(0, 300), .y = Between(0, 300)}); },
    };
    changes[random_() % std::size(changes)]();
  }

  std::mt19937 random_{static_cast<uint32_t>(GetParam())};
  std::vector<WeakView> views_;
};

TEST_P(RandomChangesTest, LeaveTheScreenAsAFullRepaintWould) {
  for (int i = 0; i < 12; ++i) AddView(OneIn(2) ? Desktop() : AnyView());
  for (int round = 0; round < 40; ++round) {
    // Each frame draws one to three changes on top of what the frames before it left, so an area
    // missed in one of them can still show at the check.
    for (int frame = 0; frame < 4; ++frame) {
      for (int change = Between(1, 3); change > 0; --change) ChangeSomething();
      RunPasses(1);
    }
    ASSERT_TRUE(ScreenIsUpToDate()) << "in round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomChangesTest, testing::Range(0, 6));

}  // namespace
