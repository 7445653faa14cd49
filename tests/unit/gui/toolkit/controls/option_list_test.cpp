#include "gui/toolkit/controls/option_list.h"

#include "gui/toolkit/controls/option_tags.h"
#include "gui/toolkit/front_end_calls.h"
#include "platform/base/scope_exit.h"
#include "tests/support/controls_rig.h"

namespace {

class OptionListTest : public ControlsRig {
 protected:
  void MakeList(const std::vector<std::u16string>& texts, uint16_t selected = 0,
                Properties more = {}) {
    list_ = Place<COptionList>(screen_, Box(10, 10, 250, 100), more);
    BindOptions(list_, texts, selected);
    list_->on_activated = chosen_.Hook();
    list_->on_cancelled = cancelled_.Hook();
    Focus(list_);
  }
  CView* Row(size_t index) const { return list_->GetRow(index)->GetView(); }

  testing::AssertionResult HighlightIsOn(size_t index) {
    Advance(120);
    for (size_t i = 0; i < list_->GetRowCount(); ++i) {
      if (list_->GetRow(i)->HasFocus() != (i == index))
        return testing::AssertionFailure() << "row " << i;
    }
    if (!LiesWithin(Row(index), list_->GetView()))
      return testing::AssertionFailure() << "out of sight";
    return testing::AssertionSuccess();
  }

  COptionList* list_ = nullptr;
  Heard<int64_t> chosen_;
  Heard<> cancelled_;
};

TEST_F(OptionListTest, KeysMoveTheHighlightAndKeepItInSight) {
  MakeList(Options(25));
  EXPECT_EQ(list_->GetView()->GetHeight(), 10 * Row(0)->GetHeight() + 8);
  const struct {
    Key key;
    int times;
    size_t row;
  } kSteps[] = {{keys::kUp, 1, 0},        {keys::kDown, 12, 12}, {keys::kPageDown, 1, 22},
                {keys::kPageDown, 1, 24}, {keys::kDown, 1, 24},  {keys::kPageUp, 1, 5},
                {keys::kHome, 1, 0},      {keys::kEnd, 1, 24}};
  for (const auto& [key, times, row] : kSteps) {
    Press(key, times);
    EXPECT_TRUE(HighlightIsOn(row)) << "wanted " << row;
  }
  Press(keys::kEnter);
  Type(u"+-");
  EXPECT_EQ(chosen_.calls, (Numbers{24, 0, 24}));
  EXPECT_TRUE(list_->GetView()->GetFocusable());
}

TEST_F(OptionListTest, EscapeReportsAndReturnsToTheSelectedRow) {
  MakeList(Options(5), 1);
  Press(keys::kDown, 2);
  Press(keys::kEscape);
  EXPECT_EQ(cancelled_.Count(), 1u);
  Press(keys::kDown);
  EXPECT_TRUE(HighlightIsOn(2));
}

TEST_F(OptionListTest, OnlyAReleaseOutsideTheRowsCancels) {
  MakeList(Options(5), 0, {{Prop::kReportOutsideRelease, true}});
  Click(Row(3));
  EXPECT_EQ(chosen_.calls, Numbers{3});
  EXPECT_EQ(cancelled_.Count(), 0u);
  Click({600, 600});
  EXPECT_EQ(cancelled_.Count(), 1u);
}

TEST_F(OptionListTest, RebindingDropsSurplusRowsAndToleratesAnyIndex) {
  MakeList(Options(300), 299);
  EXPECT_TRUE(HighlightIsOn(299));
  BindOptions(list_, {u"One", u"Two"}, 7);
  Press(keys::kEscape);
  EXPECT_TRUE(HighlightIsOn(0));
  EXPECT_EQ(ShownTexts(), (std::vector<std::u16string>{u"One", u"Two"}));

  BindOptions(list_, {});
  for (const Key& key : {keys::kDown, keys::kEnd, keys::kEnter, keys::kEscape}) Press(key);
  Type(u"+");
  EXPECT_TRUE(chosen_.calls.empty());
}

TEST_F(OptionListTest, FixedHeightListKeepsItsHeightAndScrollsByDragging) {
  MakeList(Options(25), 0, {{Prop::kListAutoHeight, false}});
  BindOptions(list_, Options(25));
  EXPECT_EQ(list_->GetView()->GetHeight(), 108);
  const int32_t top = Row(0)->GetScreenY();
  Drag({100, 90}, {100, 30});
  EXPECT_EQ(Row(0)->GetScreenY(), top - 60);
  EXPECT_TRUE(chosen_.calls.empty());
}

TEST_F(OptionListTest, MarkedThirdOptionIsOutOfReach) {
  MakeList({u"Auto", u"Manual", u"[:N 04 B    ]Mode"});
  Press(keys::kEnd);
  Press(keys::kDown);
  EXPECT_TRUE(HighlightIsOn(1));
  Type(u"+");
  EXPECT_EQ(chosen_.calls, Numbers{0});

  BindOptions(list_, {u"Auto", u"Manual", u"[:N 04 B   ]Mode"});
  EXPECT_EQ(list_->GetRowCount(), 3u);
}

TEST_F(OptionListTest, ColourTagColoursItsRowUntilTheRowIsReused) {
  MakeList({u"Plain", u"[:C 05 FFFF0000 FF00FF00 Hello world"});
  EXPECT_EQ(list_->GetRow(1)->GetLabel()->GetText(), u"Hello");
  EXPECT_EQ(ColorAt({Row(1), 200, 5}), 0xFF00FF00);
  BindOptions(list_, Options(2));
  Settle();
  EXPECT_EQ(ColorAt({Row(1), 200, 5}), kTestPanel);
}

TEST(OptionTags, ShortTextsAreUntaggedAndLengthsAreClamped) {
  EXPECT_FALSE(GuiParseColoredOptionText(u"[:C 05 FFFF0000 FF00"));
  EXPECT_FALSE(GuiIsTaggedOptionText(u"[:N 04 B    "));

  const auto colored = GuiParseColoredOptionText(u"[:C FF FFab0000 FF00FF00 Hi");
  ASSERT_TRUE(colored);
  EXPECT_EQ(colored->text, u"Hi");
  EXPECT_EQ(colored->text_color, 0xFF000000) << "lower-case digits count as 0";

  const ItemOptionList list{{{u"A"}, {u"B"}, {u"[:S FF R    ]" + std::u16string(200, u'x')}}};
  EXPECT_EQ(FindOptionMarker(list)->text.size(), 128u);
}

}  // namespace
