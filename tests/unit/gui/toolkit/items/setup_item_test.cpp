/*
 * Checks what a setup item makes of its layout properties and what it reports to others.
 * Properties are cut to their length and scaled to the screen, then applied as looks, which the
 * tests read back from pixels and getters. Focus, hover and navigation travel up to the container
 * as commands, and activation goes to a listener. The last test follows a scroll in simulated
 * time.
 */
#include "gui/toolkit/items/setup_item.h"

#include "gui/toolkit/runtime/screen_scale.h"
#include "pictures.h"
#include "tests/support/probe_item.h"
#include "tests/support/toolkit_rig.h"

namespace {

using SetupItemTest = ToolkitRig;

class CommandLog : public ProbeItem {
 public:
  using ProbeItem::ProbeItem;
  void OnCommand(GuiCommand command) override { commands.push_back(command); }
  std::vector<GuiCommand> commands;
};

TEST(LayoutPropertyTest, IsReadByItsLengthAndScaledByItsAxis) {
  // The length that belongs to the id cuts the value: 0x102 keeps its low byte, 2. An unknown id
  // has length 0.
  EXPECT_EQ(LayoutProperty(Prop::kNavigationMode, 0x102).AsInt(), 2);
  EXPECT_EQ(LayoutProperty(Prop::kPicture, 0x1'0002).AsUint(), 2u);
  EXPECT_EQ(LayoutProperty(Prop::kHoverFocusIconPackage, EFI_GUID{}).Length(), 16);
  EXPECT_EQ(LayoutProperty(static_cast<Prop>(307), 1).Length(), 0);

  GuiSetScreenSize(1920, 1080);
  // The numbers fit a layout of 1024 by 768, with fractions cut toward zero: -100 * 1920 / 1024 =
  // -187.5 gives -187, and 100 * 1080 / 768 = 140.6 gives 140. Spacing is not scaled.
  EXPECT_EQ(LayoutProperty(Prop::kX, -100).Scaled().AsInt(), -187);
  EXPECT_EQ(LayoutProperty(Prop::kFontSize, 100).Scaled().AsInt(), 140);
  EXPECT_EQ(LayoutProperty(Prop::kSpacing, 100).Scaled().AsInt(), 100);
}

TEST_F(SetupItemTest, DrawsItsFrameInTheColoursOfItsLook) {
  constexpr kit::Color kFill = 0xFF102030;
  constexpr kit::Color kFocusFill = 0xFF405060;
  constexpr kit::Color kFrame = 0xFF00FF00;
  auto* item = Add<ProbeItem>(nullptr, {{Prop::kWidth, 100},
                                        {Prop::kHeight, 40},
                                        {Prop::kFilled, true},
                                        {Prop::kBordered, true},
                                        {Prop::kFillColor, kFill},
                                        {Prop::kFocusFillColor, kFocusFill},
                                        {Prop::kFrameColor, kFrame}});
  const auto fill = [&] {
    Do([item] { item->UpdateAppearance(); });
    return ColorAt({4, 20});
  };
  // The frame runs in column 3, with black outside and the fill inside. Row 36 lies just as far
  // from the bottom of an item 40 pixels high.
  EXPECT_EQ(fill(), kFill);
  EXPECT_EQ(ColorAt({2, 20}), kit::kBlack);
  EXPECT_EQ(ColorAt({3, 20}), kFrame);
  EXPECT_EQ(ColorAt({50, 36}), kFrame);

  Focus(item);
  EXPECT_EQ(fill(), kFocusFill);
  item->SetState(ItemState::kDisabled);
  EXPECT_EQ(fill(), kFocusFill) << "a look without a colour keeps the last one";
}

TEST_F(SetupItemTest, ASecondListDropsOnlyTheNameFontAndPictureFiles) {
  constexpr EFI_GUID kFile = "11111111-2222-3333-4444-555555555555"_guid;
  constexpr EFI_GUID kName = "66666666-7777-8888-9999-aaaaaaaaaaaa"_guid;
  auto* item = Add<ProbeItem>(nullptr, {{Prop::kName, kName},
                                        {Prop::kFont, kFile},
                                        {Prop::kHoverPictureFile, kFile},
                                        {Prop::kPicture, Pic::kCursor},
                                        {Prop::kFocusPicture, Pic::kCursorActive},
                                        {Prop::kFontSize, 14}});
  EXPECT_EQ(item->GetView()->GetImage(),
            CImageCache::Instance().GetByResourceId(kGuiImagePackageGuid, Pic::kCursorActive));
  EXPECT_EQ(item->GetName(), kName);

  const LayoutProperty second[] = {{Prop::kX, 5}};
  item->ApplyLayoutProperties(second);
  // Name, font and picture files start anew with a further list, so that list has to repeat those
  // it wants to keep. Pictures given by id and the font size stay.
  EXPECT_FALSE(item->GetName());
  EXPECT_FALSE(item->GetFont());
  EXPECT_FALSE(item->GetLook(Look::kHover).picture.Exists());
  EXPECT_TRUE(item->GetLook(Look::kFocus).picture.Exists());
  EXPECT_EQ(item->GetFontSize(), 14);
}

TEST_F(SetupItemTest, TellsItsContainerOfFocusHoverAndNavigation) {
  auto* container = Add<CommandLog>(nullptr, {{Prop::kWidth, 200}, {Prop::kHeight, 200}});
  auto* item = Add<ProbeItem>(container, {{Prop::kWidth, 100}, {Prop::kHeight, 100}});
  Focus(item);
  MovePointer({10, 10});
  // A move within the item must not report a second entry.
  MovePointer({20, 20});
  MovePointer({500, 500});
  for (const Key& key : {keys::kPageDown, keys::kShiftTab, keys::kTab}) Press(key);

  using enum GuiCommand;
  EXPECT_EQ(container->commands,
            (std::vector{kFocusGained, kPointerEntered, kPointerLeft, kPageDown, kTab}));
}

TEST_F(SetupItemTest, ReportsOnlyWithAFocusableView) {
  auto* item = Add<ProbeItem>(nullptr);
  // Must do nothing, and is not made up for later: of the three calls only the last one counts.
  item->NotifyActivated();  // Nobody listens yet.
  int activated = 0;
  item->on_activated = [&activated] { ++activated; };
  item->SetFocusable(false);
  item->NotifyActivated();
  item->SetFocusable(true);
  item->NotifyActivated();
  EXPECT_EQ(activated, 1);
}

TEST_F(SetupItemTest, ScrollsAChildToAnEdgeInATenthOfASecond) {
  auto* viewport = Add<ProbeItem>(nullptr, {{Prop::kWidth, 100}, {Prop::kHeight, 100}});
  auto* content = Add<ProbeItem>(viewport);
  CView* moved = content->GetView();
  CView* child = Add<ProbeItem>(content, {{Prop::kX, 870}, {Prop::kWidth, 25}})->GetView();

  // The child's right edge is at 870 + 25 = 895 and belongs at 100 - 5 = 95, so the content
  // travels -800. Half the time covers an eighth of the way, 0.5 cubed, as the motion starts
  // slowly and speeds up.
  viewport->ScrollIntoView(moved, child, viewport->GetView(), 5, ScrollAxis::kHorizontal,
                           ScrollEdge::kFar);
  Advance(50);
  EXPECT_EQ(moved->GetX(), -800 / 8);
  Advance(50);
  EXPECT_EQ(child->GetScreenRight(), 95);
}

}  // namespace
