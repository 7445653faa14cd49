#include "gui/toolkit/controls/edit_box.h"

#include "gui/toolkit/front_end_calls.h"
#include "tests/support/controls_rig.h"

namespace {

using enum NumericDisplayBase;

class EditBoxTest : public ControlsRig {
 protected:
  void SetUp() override {
    ControlsRig::SetUp();
    GuiFrontEnd.GuiEditBoxServices.show_invalid_input = [this](const CEditBox&) { ++complaints_; };
  }

  void MakeBox(ItemValueType type, ItemValue value, ItemOptionRecord record, Properties more = {}) {
    box_ = Place<CEditBox>(screen_, Box(10, 10, 200, 30), more);
    BindValue(box_, type, std::move(value), std::move(record));
    changed_.clear();
    box_->on_changed = [this](const ItemValue& committed) { changed_.push_back(committed); };
    next_ = AddButton(screen_, u"Next", Box(10, 50, 100, 30));
    Focus(box_);
  }
  void MakePageNumber(ItemValueType type, int64_t value, ItemNumericRange range) {
    MakeBox(type, ItemValue::FromInteger(value), range, {{Prop::kCommitOnLeave, true}});
  }
  const std::u16string& Shown() const { return box_->GetLabel()->GetText(); }
  Numbers CommittedNumbers() const {
    Numbers numbers;
    for (const ItemValue& value : changed_) numbers.push_back(value.AsInteger());
    return numbers;
  }

  CEditBox* box_ = nullptr;
  CButton* next_ = nullptr;
  std::vector<ItemValue> changed_;  // What the latest box committed.
  int complaints_ = 0;
};

TEST_F(EditBoxTest, CommitsOnlyNumbersWithinTheRangeAndOnItsGrid) {
  const struct {
    ItemValueType type;
    ItemNumericRange range;
    const char16_t* typed;
    const char16_t* shown;
    std::optional<int64_t> committed;
  } kCases[] = {
      {ItemValueType::kUint8, {0, 255, 1, kUnsignedDecimal}, u"2559", u"255", 255},
      {ItemValueType::kUint8, {0, 255, 1, kUnsignedDecimal}, u"256", u"6", std::nullopt},
      {ItemValueType::kUint8, {5, 9, 1, kUnsignedDecimal}, u"4", u"6", std::nullopt},
      {ItemValueType::kInt8, {uint64_t(-128), 127, 1, kSignedDecimal}, u"7", u"7", 7},
      {ItemValueType::kUint16, {1, 100, 5, kUnsignedDecimal}, u"13", u"11", 11},
      {ItemValueType::kUint16, {0, 0xFFFF, 1, kHexadecimal}, u"ga1gf", u"A1F", 0xA1F},
      {ItemValueType::kUint8, {0, 255, 1, kUnsignedDecimal}, u"x", u"6", 6},
      {ItemValueType::kUint64,
       {0, UINT64_MAX, 1, kUnsignedDecimal},
       u"18446744073709551616",
       u"6",
       std::nullopt},
      {ItemValueType::kInt64,
       {uint64_t(INT64_MIN), INT64_MAX, 1, kSignedDecimal},
       u"9999999999999999999",
       u"6",
       std::nullopt},
  };
  for (const auto& [type, range, typed, shown, committed] : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(typed)));
    complaints_ = 0;
    MakePageNumber(type, 6, range);
    Type(typed);
    Press(keys::kEnter);
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(CommittedNumbers(), committed ? Numbers{*committed} : Numbers{});
    EXPECT_EQ(complaints_, committed ? 0 : 1);
  }
}

TEST_F(EditBoxTest, PlusAndMinusStepAndStopAtTheBounds) {
  MakePageNumber(ItemValueType::kInt16, 0, {uint64_t(-1500), 1000, 1000, kSignedDecimal});
  Type(u"--+++");
  EXPECT_EQ(CommittedNumbers(), (Numbers{-1500, -1500, -500, 500, 500}));

  MakePageNumber(ItemValueType::kUint64, -2, {0, UINT64_MAX, 2, kUnsignedDecimal});
  Type(u"+");
  EXPECT_EQ(Shown(), u"18446744073709551614");
}

TEST_F(EditBoxTest, WheelStepsOnlyTheNumberUnderThePointer) {
  MakePageNumber(ItemValueType::kUint8, 6, {0, 255, 1, kUnsignedDecimal});
  MovePointer(box_->GetView());
  Wheel(2);
  Wheel(-1);
  EXPECT_EQ(CommittedNumbers(), (Numbers{7, 8, 7}));
  EXPECT_TRUE(IsFocused(box_));

  Press(keys::kDown);
  EXPECT_TRUE(IsFocused(next_)) << "the arrow keys still walk the rows";
  Focus(box_);
  MovePointer(next_->GetView());
  Wheel(-1);
  EXPECT_TRUE(IsFocused(next_)) << "away from the box the wheel walks the rows too";
  EXPECT_EQ(CommittedNumbers().size(), 3u);
}

TEST_F(EditBoxTest, LeavingByKeyOrClickCommitsOnce) {
  MakePageNumber(ItemValueType::kUint8, 6, {0, 255, 1, kUnsignedDecimal});
  Type(u"42");
  Press(keys::kDown);
  EXPECT_TRUE(IsFocused(next_));
  Click(box_->GetView());
  Type(u"7");
  Click(next_->GetView());
  EXPECT_EQ(CommittedNumbers(), (Numbers{42, 7}));

  Click(box_->GetView());
  Press(keys::kBackspace);
  Press(keys::kDown);
  EXPECT_EQ(Shown(), u"7") << "an emptied box gets its value back";
}

TEST_F(EditBoxTest, MessageBoxThatTakesTheFocusAppearsOnceAndLeavesTheOldValue) {
  MakePageNumber(ItemValueType::kUint8, 6, {0, 100, 1, kUnsignedDecimal});
  GuiFrontEnd.GuiEditBoxServices.show_invalid_input = [this](const CEditBox& box) {
    ++complaints_;
    EXPECT_EQ(&box, box_);
    Input().ClearFocusables();
    Input().RunModalLoop();
    box_->RegisterFocusable();
    next_->RegisterFocusable();
    Input().SetFocus(box_->GetView());
  };
  int expected = 0;
  for (const Key& leave : {keys::kEnter, keys::kDown}) {
    Type(u"101");
    Press(leave);
    Input().EndModalLoop();
    RunPasses(2);
    EXPECT_EQ(complaints_, ++expected);
    EXPECT_EQ(Shown(), u"6");
  }
  EXPECT_TRUE(changed_.empty());
}

TEST_F(EditBoxTest, TextKeepsToItsLengthLimits) {
  MakeBox(ItemValueType::kText, ItemValue::FromText(u"ab"), ItemTextLimits{2, 6});
  Press(keys::kShiftTab);
  Type(u" -kmore");
  Press(keys::kEnter);
  Press(keys::kBackspace, 5);
  Press(keys::kEnter);
  EXPECT_EQ(changed_, std::vector{ItemValue::FromText(u"ab -km")});
  EXPECT_EQ(Shown(), u"ab");
}

TEST_F(EditBoxTest, PlusCommitsAPageTextUnderItsFlag) {
  MakeBox(ItemValueType::kText, ItemValue::FromText(u"1.20"), ItemTextLimits{0, 8},
          {{Prop::kCommitOnLeave, true}});
  std::vector<uint32_t> flags;
  box_->on_changed = [&flags](const ItemValue&) { flags.push_back(GuiFrontEnd.EditCommitFlags); };
  Type(u"+-");
  Press(keys::kEnter);
  EXPECT_EQ(flags, (std::vector{kEditCommitByPlus, kEditCommitByMinus, 0u}));

  Type(u"pc-1");
  EXPECT_EQ(Shown(), u"pc-1");
}

TEST_F(EditBoxTest, EndOfALongTextStaysInSight) {
  MakeBox(ItemValueType::kText, ItemValue::FromText(u""), ItemTextLimits{0, 100});
  Type(u"a text that is far too long for a box of two hundred pixels");
  EXPECT_TRUE(Shown().ends_with(u"pixels"));
  EXPECT_LT(box_->GetLabel()->MeasureText(Shown()), 200);
}

TEST_F(EditBoxTest, PasswordIsMaskedAndReportedByCharacter) {
  MakeBox(ItemValueType::kPassword, ItemValue::FromText(u""), ItemTextLimits{0, 8});
  std::u16string heard;
  box_->on_password_character = [&heard](char16_t character) {
    heard.push_back(character);
    return character != u'x';
  };
  box_->on_password_backspace = [&heard] { heard.push_back(u'\b'); };
  Type(u"a x+1");
  Press(keys::kBackspace);
  EXPECT_EQ(heard, u"ax+1\b");
  EXPECT_EQ(Shown(), u"**");

  Press(keys::kEnter);
  EXPECT_TRUE(IsFocused(next_));
  EXPECT_TRUE(changed_.empty()) << "a password is never committed as a text";

  std::vector<std::u16string> committed;
  box_->on_password_committed = [&committed](std::u16string_view text) {
    committed.emplace_back(text);
  };
  Focus(box_);
  Press(keys::kEnter);
  EXPECT_EQ(committed, std::vector<std::u16string>{u"a+"});

  box_->on_password_character = nullptr;
  Focus(box_);
  Type(u"x");
  EXPECT_EQ(Shown(), u"***") << "an owner that does not look at the characters takes them all";
}

TEST_F(EditBoxTest, PasswordOwnerRefusesCharactersAndHearsBackspaceAndTheWhole) {
  MakeBox(ItemValueType::kPassword, ItemValue::FromText(u""), ItemTextLimits{0, 8});
  std::u16string heard;
  int backspaces = 0;
  int typing = 0;
  std::vector<std::u16string> committed;
  box_->on_password_character = [&heard](char16_t character) {
    heard.push_back(character);
    return character != u'x';
  };
  box_->on_password_backspace = [&backspaces] { ++backspaces; };
  box_->on_typing = [&typing] { ++typing; };
  box_->on_password_committed = [&committed](std::u16string_view text) {
    committed.emplace_back(text);
  };
  Type(u"axb");
  Press(keys::kBackspace);
  EXPECT_EQ(heard, u"axb");
  EXPECT_EQ(Shown(), u"*");
  EXPECT_EQ(backspaces, 1);
  EXPECT_EQ(typing, 3) << "before each character, also one that the owner refuses";
  Press(keys::kEnter);
  EXPECT_EQ(committed, std::vector<std::u16string>{u"a"});
  EXPECT_TRUE(changed_.empty());
}

TEST_F(EditBoxTest, DisabledBoxThatKeptTheFocusOnlyNavigates) {
  MakePageNumber(ItemValueType::kUint8, 6, {0, 255, 1, kUnsignedDecimal});
  box_->SetState(ItemState::kDisabled);
  Type(u"9+");
  Press(keys::kEnter);
  Press(keys::kDown);
  EXPECT_EQ(Shown(), u"6");
  EXPECT_TRUE(changed_.empty());
  EXPECT_TRUE(IsFocused(next_));
}

}  // namespace
