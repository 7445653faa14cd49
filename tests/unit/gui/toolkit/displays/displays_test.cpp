#include <cmath>

#include "engine/core/hii/language.h"
#include "gui/toolkit/displays/action_icon_entry.h"
#include "gui/toolkit/displays/dial_gauge.h"
#include "gui/toolkit/displays/header_clock.h"
#include "gui/toolkit/displays/labeled_picture.h"
#include "gui/toolkit/displays/line_graph.h"
#include "gui/toolkit/displays/separator_item.h"
#include "gui/toolkit/displays/transition_image.h"
#include "pictures.h"
#include "platform/kit/canvas.h"
#include "tests/support/toolkit_rig.h"

namespace {

constexpr kit::Color kGround = 0xff16181c;
constexpr kit::Color kAccent = 0xffff0037;
constexpr kit::Color kCyan = 0xff1cecfe;

class Displays : public ToolkitRig {
 protected:
  void SetUp() override {
    ToolkitRig::SetUp();
    Desktop()->SetBackgroundColor(kGround);
  }

  template <typename Item>
  Item* Place(int width, int height, LayoutPropertyList properties = {}) {
    properties.insert(properties.begin(),
                      {{Prop::kX, 20},
                       {Prop::kY, std::exchange(next_y_, next_y_ + height + 40)},
                       {Prop::kWidth, width},
                       {Prop::kHeight, height}});
    Item* item = CreateComponent<Item>(Desktop());
    Bind(item, properties);
    Settle();
    return item;
  }

  // Makes a picture file, clear but for one rounded rectangle.
  EFI_GUID PictureFile(kit::Color color, const kit::Rect& shape = {0, 0, 200, 200},
                       float radius = 0) {
    kit::Bitmap bitmap;
    EXPECT_TRUE(bitmap.Allocate(200, 200));
    kit::Canvas(bitmap).DrawRoundRect(shape, radius, {.color = color, .anti_alias = true});
    ++last_file_.Data1;
    CImageCache::Instance().GetFromMemory(AsBytes(bitmap.Pixels()), 200, 200, last_file_);
    return last_file_;
  }

  // The gauge draws its ticks in dark ink, so its face is a soft grey inside a graphite bezel.
  EFI_GUID DialFace() {
    kit::Bitmap bitmap;
    EXPECT_TRUE(bitmap.Allocate(200, 200));
    kit::Canvas canvas(bitmap);
    canvas.DrawRoundRect({0, 0, 200, 200}, 100, {.color = 0xff2b2e33, .anti_alias = true});
    canvas.DrawRoundRect({7, 7, 193, 193}, 93, {.color = kCyan, .anti_alias = true});
    canvas.DrawRoundRect({8, 8, 192, 192}, 92, {.color = 0xffc4c7cc, .anti_alias = true});
    ++last_file_.Data1;
    CImageCache::Instance().GetFromMemory(AsBytes(bitmap.Pixels()), 200, 200, last_file_);
    return last_file_;
  }

 private:
  int next_y_ = 20;
  EFI_GUID last_file_{};
};

TEST_F(Displays, SeparatorRunsThroughTheMiddle) {
  const CView* view = Place<CSeparatorItem>(100, 40, {{Prop::kTextColor, 0}})->GetView();
  for (const int y : {19, 20, 21, 22}) {
    EXPECT_EQ(ColorAt({view, 99, y}), y == 20 || y == 21 ? kit::kWhite : kGround) << y;
  }
}

TEST_F(Displays, GraphFillsTheAreaUnderItsHistory) {
  const LineGraphRecord record{.top_value = 100};
  auto* graph = Place<CLineGraph>(200, 80, {{Prop::kGraphRecord, &record}});
  for (int i = 0; i < 230; ++i) graph->AddSample(50 + 30 * std::sin(i / 15.0));
  for (int i = 0; i < 20; ++i) graph->AddSample(i < 10 ? 60000 : 25);
  Settle();
  const CView* view = graph->GetView();
  EXPECT_NE(ColorAt({view, 185, 0}), kGround);
  EXPECT_EQ(ColorAt({view, 195, 59}), kGround);
  EXPECT_NE(ColorAt({view, 195, 60}), kGround);
  EXPECT_GT(kit::BlueOf(ColorAt({view, 195, 65})), kit::RedOf(ColorAt({view, 195, 65})) + 30);
  SaveScreenshot("line_graph");

  const LineGraphRecord unscaled;
  graph = Place<CLineGraph>(200, 80, {{Prop::kGraphRecord, &unscaled}});
  graph->AddSample(1);
  EXPECT_TRUE(ScreenIsUpToDate());
}

TEST_F(Displays, GraphDrawsTheCurveOfTheProfilesKind) {
  const LineGraphRecord record{.shows_fan_curve = true};
  FanProfile profile{};
  profile.kind = FanProfileKind::kTurbo;
  profile.turbo = profile.manual = {{40, 80, 120, 160, 200}, {120, 90, 60, 30, 5}};
  auto* graph = Place<CLineGraph>(270, 169,
                                  {{Prop::kGraphRecord, &record},
                                   {Prop::kFanProfile, &profile},
                                   {Prop::kChartLeft, 17},
                                   {Prop::kChartTop, 13},
                                   {Prop::kCurveColor, kCyan}});
  const CView* view = graph->GetView();
  EXPECT_EQ(ColorAt({view, 30, 13 + 120}), kCyan);
  EXPECT_EQ(ColorAt({view, 270 - 17, 13 + 5}), kCyan);

  profile.kind = FanProfileKind::kManual;
  graph->SetProfile(profile);
  Settle();
  EXPECT_EQ(ColorAt({view, 30, 13 + 90}), kCyan);

  profile.kind = FanProfileKind{9};
  graph->SetProfile(profile);
  Settle();
  EXPECT_EQ(fake::Display().CountPixels(kCyan & 0xffffff), 0u);
}

TEST_F(Displays, PictureShowsItsHoverPictureOnlyUnderThePointer) {
  auto* item = Place<CPictureItem>(
      100, 100,
      {{Prop::kPictureFile, PictureFile(kCyan)}, {Prop::kHoverPictureFile, PictureFile(kAccent)}});
  const CView* plain =
      Place<CPictureItem>(100, 100, {{Prop::kPictureFile, PictureFile(kCyan)}})->GetView();
  const Spot corner(item->GetView(), 2, 2);
  for (int round = 0; round < 2; ++round) {
    MovePointer(item->GetView());
    EXPECT_EQ(ColorAt(corner), kAccent);
    MovePointer(plain);
    EXPECT_EQ(ColorAt(corner), kCyan);
    EXPECT_EQ(ColorAt({plain, 2, 2}), kCyan);
  }
  item->SetState(ItemState::kDisabled);
  MovePointer(item->GetView());
  EXPECT_EQ(ColorAt(corner), kCyan);
}

TEST_F(Displays, LabeledPictureCentresItsTextUnlessItIsPlaced) {
  auto* centred = Place<CLabeledPicture>(103, 60);
  SetText(centred, u"DDR4");
  const CView* label = centred->GetLabel().GetView();
  EXPECT_EQ(label->GetX() + label->GetWidth() / 2, 50);
  EXPECT_EQ(label->GetY() + label->GetHeight() / 2, 30);
  EXPECT_EQ(label->GetForegroundColor(), kit::kWhite);

  auto* placed = Place<CLabeledPicture>(103, 60, {{Prop::kPictureLabelX, 7}});
  SetText(placed, u"DDR4");
  EXPECT_EQ(placed->GetLabel().GetView()->GetX(), 7);
  EXPECT_EQ(placed->GetLabel().GetView()->GetY(), -1);
}

TEST_F(Displays, TransitionsEndInPlaceEvenWhenInterrupted) {
  auto* image = Place<CTransitionImage>(100, 80, {{Prop::kPicture, Pic::kCurvePoint}});
  const CView* front = image->GetFrontView();
  const CView* back = image->GetBackView();
  const kit::Bitmap* first = front->GetImage();

  image->SetImageIndex(Pic::kCurvePointFocus);
  image->StartTransition();
  Advance(200);
  EXPECT_NEAR(front->GetX(), 50, 6);
  EXPECT_NEAR(back->GetAlpha(), 128, 15);
  EXPECT_EQ(back->GetImage(), first);

  image->SetEffect(CTransitionImage::Effect::kWipe);
  image->SetImageIndex(Pic::kCurvePoint);
  image->StartTransition();
  Advance(100);
  EXPECT_EQ(front->GetX(), 0);
  EXPECT_NEAR(front->GetWidth(), 25, 6);

  Advance(400);
  EXPECT_FALSE(image->IsInTransition());
  EXPECT_EQ(front->GetPixelBounds(), image->GetView()->GetPixelBounds());
  EXPECT_EQ(ColorAt(front), kAccent);

  image->StartTransition();
  int activated = 0;
  image->on_activated = [&] {
    ++activated;
    image->GetView()->RemoveFromParent();
  };
  Click(image->GetView());
  Advance(500);
  EXPECT_EQ(activated, 1);
}

TEST_F(Displays, GaugeNeedlePointsAtTheTickOfItsValue) {
  auto* gauge =
      Place<CDialGauge>(200, 200,
                        {{Prop::kDialFile, DialFace()},
                         {Prop::kFirstNeedleFile, PictureFile(kAccent, {98, 55, 102, 104}, 2)},
                         {Prop::kStartAngle, 135},
                         {Prop::kEndAngle, 405}});
  const CView* view = gauge->GetView();
  gauge->SetValueType(ItemValueType::kUint16);
  for (const auto& [value, rotation] : {std::pair{0, 225}, {450, 360}, {1000, 525}, {900, 495}}) {
    gauge->SetValue(ItemValue::FromInteger(value));
    EXPECT_EQ(gauge->GetNeedleRotation(), rotation);
    Settle();
  }
  EXPECT_EQ(ColorAt({view, 125, 125}), kAccent);
  EXPECT_EQ(ColorAt({view, 153, 153}), 0xffd06515);
  EXPECT_EQ(gauge->GetValueLabel().GetText(), u"900");
  EXPECT_TRUE(ScreenIsUpToDate());
  SaveScreenshot("dial_gauge");
}

TEST_F(Displays, ClockFollowsTheRealTimeClockAndRepaintsOnlyForAChange) {
  EFI_TIME time{};
  time.Year = 2024, time.Month = 2, time.Day = 28, time.Hour = 23, time.Minute = 59,
  time.Second = 50;
  ASSERT_EQ(LibRuntimeServices->SetTime(&time), EFI_SUCCESS);
  auto* clock =
      Place<CClock>(170, 36, {{Prop::kTextColor, kit::kWhite}, {Prop::kIcon, Pic::kCurvePoint}});
  EXPECT_EQ(ShownTexts(clock->GetView()),
            (std::vector<std::u16string>{u"23:59", u"02/28/2024", u"Wednesday"}));
  SaveScreenshot("clock");

  const size_t pixels = fake::Display().pixels_written;
  Advance(5000, 100);
  EXPECT_EQ(fake::Display().pixels_written, pixels);
  Advance(6000, 100);
  fake::FailAlways(fake::Call::kGetTime, EFI_DEVICE_ERROR);
  Advance(200);
  EXPECT_EQ(ShownTexts(clock->GetView()),
            (std::vector<std::u16string>{u"00:00", u"02/29/2024", u"Thursday"}));

  clock->GetView()->RemoveFromParent();
  RunPasses(2);
  const size_t calls = fake::CallCount(fake::Call::kGetTime);
  Advance(300);
  EXPECT_EQ(fake::CallCount(fake::Call::kGetTime), calls);
}

// Each day in each language, the name of the language in front at the tick, within its label.
TEST_F(Displays, ClockNamesTheDayInTheLanguageShownAtTheNextTick) {
  EFI_TIME sunday{};
  sunday.Year = 2024, sunday.Month = 3, sunday.Day = 3, sunday.Hour = 12;
  ASSERT_EQ(LibRuntimeServices->SetTime(&sunday), EFI_SUCCESS);
  auto* clock = Place<CClock>(170, 36, {{Prop::kTextColor, kit::kWhite}});
  const CLabel& weekday = clock->GetWeekdayLabel();
  EXPECT_EQ(weekday.GetText(), u"Sunday");

  EnginePlatformLang() = "de-DE";
  Advance(100);
  EXPECT_EQ(weekday.GetText(), u"Sonntag");
  EnginePlatformLang() = "ja-JP";
  Advance(100);
  EXPECT_EQ(weekday.GetText(), u"日曜日");

  const int room = clock->GetDateLabel().GetView()->GetWidth();
  for (const char* language :
       {"en-US", "fr-FR", "zh-cht", "chs", "ja-JP", "de-DE", "es-ES", "ru-RU", "ko-KR"}) {
    EnginePlatformLang() = language;
    std::u16string names[7];
    for (uint8_t day = 0; day < 7; ++day) {
      EFI_TIME time = sunday;
      time.Day = static_cast<uint8_t>(sunday.Day + day);
      ASSERT_EQ(LibRuntimeServices->SetTime(&time), EFI_SUCCESS);
      Advance(100);
      names[day] = weekday.GetText();
      EXPECT_LE(weekday.MeasureText(names[day]), room) << language << " day " << int{day};
      EXPECT_NE(names[day], u"");
      if (day > 0) {
        EXPECT_NE(names[day], names[day - 1]) << language;
      }
    }
    if (std::string_view(language) != "en-US") {
      EXPECT_NE(names[3], u"Wednesday") << language;
    }
  }
}

TEST_F(Displays, ClockIsActivatedByClickButtonAndEnter) {
  auto* clock = Place<CClock>(170, 36, {{Prop::kHoverTextColor, kCyan}});
  Heard<> activated;
  clock->on_activated = activated.Hook();
  const Spot button(clock->GetView(), 160, 9);
  MovePointer(button);
  EXPECT_EQ(activated.Count(), 0u);
  EXPECT_EQ(clock->GetTimeLabel().GetView()->GetForegroundColor(), kCyan);

  Focus(clock);
  for (const ItemState state : {ItemState::kNormal, ItemState::kDisabled}) {
    clock->SetState(state);
    Click(button);
    Click(clock->GetView());
    Press(keys::kEnter);
    EXPECT_EQ(activated.Count(), 3u);
  }
}

const LayoutPropertyList kEntry = {{Prop::kFontSize, 14},
                                   {Prop::kTextColor, kit::kWhite},
                                   {Prop::kHoverBackground, 0xff303030},
                                   {Prop::kFocusBackground, kAccent},
                                   {Prop::kZonePicture, Pic::kRemoveEntry},
                                   {Prop::kZoneHoverPicture, Pic::kRemoveEntryHover}};

TEST_F(Displays, EntryReportsItsZoneAndItsKeys) {
  auto* entry = Place<CActionIconEntry>(362, 23, kEntry);
  Heard<uint64_t> asked;
  entry->on_activated = asked.Hook();
  const Spot beside_zone(entry->GetView(), 362 - 23, 10);
  const Spot in_zone(entry->GetView(), 362 - 22, 10);
  Focus(entry);
  for (const ItemState state : {ItemState::kNormal, ItemState::kDisabled}) {
    entry->SetState(state);
    Click(beside_zone);
    Click(in_zone);
    Click(in_zone, PointerButton::kTertiary);
    Click(beside_zone, PointerButton::kTertiary);
    for (const Key& key : {keys::kEnter, Key{SCAN_F4}, keys::kDelete}) Press(key);
    EXPECT_EQ(asked.calls, (std::vector<uint64_t>{0, 3, 3, 0}));
  }
}

TEST_F(Displays, EntryLooksFollowPointerFocusAndMark) {
  auto* entry = Place<CActionIconEntry>(362, 23, kEntry);
  auto* other = Place<CActionIconEntry>(362, 23, kEntry);
  SetText(entry, u"Memory Frequency");
  CView* view = entry->GetView();
  const CView* zone = entry->GetChildHostView();

  MovePointer(view);
  EXPECT_EQ(view->GetBackgroundColor(), 0xff303030);
  const kit::Bitmap* idle_picture = zone->GetImage();
  EXPECT_TRUE(zone->GetShowImage() && idle_picture);
  SaveScreenshot("action_entry");
  MovePointer(zone);
  EXPECT_NE(zone->GetImage(), idle_picture);
  MovePointer({900, 700});
  EXPECT_FALSE(zone->GetShowImage());
  EXPECT_EQ(view->GetBackgroundColor(), kit::kTransparent);

  Focus(entry);
  EXPECT_EQ(view->GetBackgroundColor(), kAccent);
  Focus(other);
  view->SetIsActiveLeaf(true);
  entry->OnActiveMarkChanged();
  EXPECT_EQ(view->GetBackgroundColor(), kit::WithAlpha(kAccent, 0x14));
  EXPECT_EQ(entry->GetLabel().GetView()->GetEffectiveAlpha(), 100);
}

TEST_F(Displays, EntryThatSizesItselfFitsIconAndTextAsTheTextChanges) {
  auto* entry = Place<CActionIconEntry>(50, 30,
                                        {{Prop::kFaceAutoSize, true},
                                         {Prop::kButtonWidth, 300},
                                         {Prop::kIconPlacement, IconPlacement::kLeft},
                                         {Prop::kIconSize, 20},
                                         {Prop::kIcon, Pic::kCurvePoint}});
  const CLabel& label = entry->GetLabel();
  for (const std::u16string_view text : {u"Fan", u"A much longer name"}) {
    SetText(entry, text);
    EXPECT_EQ(entry->GetView()->GetWidth(), label.MeasureText(text) + 20 + 9);
    EXPECT_EQ(entry->GetView()->OffsetXTo(label.GetView()), 25);
    EXPECT_EQ(label.GetView()->GetHeight(), 28) << "one line";
  }
}

}  // namespace
