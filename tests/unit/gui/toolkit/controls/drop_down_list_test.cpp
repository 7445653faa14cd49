#include "gui/toolkit/controls/drop_down_list.h"

#include "gui/toolkit/containers/vertical_list_container.h"
#include "gui/toolkit/controls/text_item.h"
#include "gui/toolkit/front_end_calls.h"
#include "tests/support/controls_rig.h"

namespace {

// A page of twelve questions, built as the setup builds its own.
class DropDownListTest : public ControlsRig {
 protected:
  void SetUp() override {
    ControlsRig::SetUp();
    page_ = Place<CVerticalListContainer>(screen_, Box(20, 100, 600, 12 * 36));
    for (int i = 0; i < 12; ++i) {
      auto* row = Place<CFlowContainer>(
          page_, Box(0, 0, 600, 36),
          {{Prop::kLayoutTop, 3}, {Prop::kLayoutLeft, 10}, {Prop::kFocusBackground, kTestHover}});
      SetText(Place<CTextItem>(row, Box(0, 0, 350, 30), {{Prop::kVerticalAlign, 1}}), u"Question");
      fields_.push_back(Place<CDropDownList>(row, Box(0, 0, 200, 30),
                                             {{Prop::kFocusable, true},
                                              {Prop::kMarginX, 3},
                                              {Prop::kLabelX, 8},
                                              {Prop::kListTextColor, kTestWhite},
                                              {Prop::kListBackground, kTestPanel},
                                              {Prop::kListFocusTextColor, kTestCyan},
                                              {Prop::kListFocusBackground, kTestFocus},
                                              {Prop::kListHoverBackground, kTestHover}}));
      BindOptions(fields_.back(), Options(30), 2);
      fields_.back()->on_activated = [this, field = fields_.back()](size_t row) {
        chosen_.push_back(static_cast<int64_t>(row));
        if (accepts_choices_) field->SetValue(ItemValue::FromInteger(row));
      };
      fields_.back()->on_cancelled = [this] { ++cancels_; };
    }
    Focus(fields_[0]);
  }

  static CView* ListOf(const CDropDownList* field) { return field->GetOptionList()->GetView(); }
  static CView* RowOf(const CDropDownList* field, size_t index) {
    return field->GetOptionList()->GetRow(index)->GetView();
  }

  CVerticalListContainer* page_ = nullptr;
  std::vector<CDropDownList*> fields_;
  Numbers chosen_;  // By any of the fields.
  int cancels_ = 0;
  // Whether a choice is bound as the field's value, as the front end does.
  bool accepts_choices_ = false;
};

TEST_F(DropDownListTest, KeyboardChoosesAndThePageKeepsItsOrder) {
  CDropDownList* field = fields_[0];
  accepts_choices_ = true;
  Press(keys::kEnter);
  EXPECT_FALSE(Input().IsPageRefreshAllowed());
  EXPECT_GT(ListOf(field)->GetScreenY(), field->GetView()->GetScreenBottom());
  Press(keys::kDown);
  SaveScreenshot("drop_down_open");
  Press(keys::kEnter);
  EXPECT_EQ(field->GetLabel()->GetText(), u"Option 3");
  EXPECT_TRUE(Input().IsPageRefreshAllowed());

  Press(keys::kDown);
  EXPECT_TRUE(IsFocused(fields_[1]));
  EXPECT_LT(field->GetView()->GetScreenY(), fields_[1]->GetView()->GetScreenY());
  EXPECT_TRUE(ScreenIsUpToDate());
}

TEST_F(DropDownListTest, LongListOpensUpwardNearTheBottomScrollsAndIsChosenFromByMouse) {
  CDropDownList* field = fields_[11];
  Click(field->GetArrowButton()->GetView());
  ASSERT_TRUE(field->IsOpen());
  EXPECT_LT(ListOf(field)->GetScreenBottom(), field->GetView()->GetScreenY());

  Wheel(-15);
  Advance(120);
  Drag(RowOf(field, 16), RowOf(field, 10));
  ASSERT_TRUE(field->IsOpen());
  ASSERT_TRUE(LiesWithin(RowOf(field, 22), ListOf(field)));
  MovePointer(RowOf(field, 22));
  SaveScreenshot("drop_down_upward");
  Click(RowOf(field, 22));
  EXPECT_EQ(chosen_, Numbers{22});
  EXPECT_FALSE(field->IsOpen());
  EXPECT_TRUE(ScreenIsUpToDate());
}

TEST_F(DropDownListTest, OpensAtTheCurrentOptionAndWithinThePage) {
  for (CDropDownList* field : fields_) {
    field->SetValue(ItemValue::FromInteger(25));
    Click(field->GetView());
    EXPECT_TRUE(LiesWithin(ListOf(field), page_->GetView()));
    EXPECT_TRUE(LiesWithin(RowOf(field, 25), ListOf(field)));
    Press(keys::kEscape);
  }
}

TEST_F(DropDownListTest, EveryWayOutClosesWithoutAChoice) {
  CDropDownList* field = fields_[0];
  int screen_cancels = 0;
  screen_->on_cancelled = [&screen_cancels] { ++screen_cancels; };
  const std::function<void()> kWays[] = {
      [&] { Press(keys::kEscape); },
      [&] { Press(keys::kLeft); },
      [&] { Click(field->GetView()); },
      [&] { Click(field->GetArrowButton()->GetView()); },
      [&] { Click({900, 700}); },
      [&] { Focus(fields_[5]); },
      [&] { field->SetState(ItemState::kDisabled); },
  };
  for (const auto& leave : kWays) {
    Focus(field);
    Press(keys::kEnter);
    Press(keys::kDown);
    ASSERT_TRUE(field->IsOpen());
    leave();
    EXPECT_FALSE(field->IsOpen()) << &leave - kWays;
    EXPECT_TRUE(Input().IsPageRefreshAllowed());
  }
  EXPECT_TRUE(chosen_.empty());
  EXPECT_EQ(cancels_ + screen_cancels, 0);
}

TEST_F(DropDownListTest, PlusAndMinusStepFromTheValueWithoutOpening) {
  accepts_choices_ = true;
  Press(keys::kEnter);
  Press(keys::kEnd);
  Press(keys::kLeft);
  Type(u"+----");
  EXPECT_EQ(chosen_, (Numbers{3, 2, 1, 0, 29}));
  EXPECT_FALSE(fields_[0]->IsOpen());
}

TEST_F(DropDownListTest, ReadOnlyFieldNeitherOpensNorStopsTheFocus) {
  fields_[1]->SetFocusable(false);
  Press(keys::kDown);
  EXPECT_TRUE(IsFocused(fields_[2]));
  Click(fields_[1]->GetArrowButton()->GetView());
  EXPECT_FALSE(fields_[1]->IsOpen());
}

TEST_F(DropDownListTest, TagsChangeTheFieldOnlyWhileTheyApply) {
  CDropDownList* field = fields_[1];
  const CView* label = field->GetLabel()->GetView();
  const CView* arrow = field->GetArrowButton()->GetView();

  BindOptions(field, {u"Auto", u"Manual", u"[:S 05 R    ]Fixed now"});
  EXPECT_EQ(field->GetLabel()->GetText(), u"Fixed");
  EXPECT_EQ(label->GetForegroundColor(), 0xFFFF0037);
  EXPECT_FALSE(arrow->GetVisible() || field->GetView()->GetFilled());
  // Without a field, the focus shows as a frame around the status.
  EXPECT_FALSE(field->GetView()->GetBordered());
  Focus(field);
  EXPECT_TRUE(field->GetView()->GetBordered());
  Focus(fields_[0]);
  EXPECT_FALSE(field->GetView()->GetBordered());
  MovePointer(field->GetView());
  EXPECT_TRUE(field->GetView()->GetBordered());
  MovePointer({900, 20});

  BindOptions(field, {u"Auto", u"[:C 04 FFF2B700 FFF2B700 High voltage", u"[:N 05 R    ]Fixed now"},
              1);
  EXPECT_EQ(field->GetLabel()->GetText(), u"High");
  EXPECT_EQ(label->GetForegroundColor(), 0xFFF2B700);
  EXPECT_TRUE(arrow->GetVisible() && field->GetView()->GetFilled());

  field->SetValue(ItemValue::FromInteger(0));
  field->SetValue(ItemValue::FromInteger(9));
  EXPECT_EQ(field->GetLabel()->GetText(), u"Auto");
  EXPECT_EQ(label->GetForegroundColor(), kTestWhite);
}

}  // namespace
