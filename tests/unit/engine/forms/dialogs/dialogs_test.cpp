// The text-mode dialogs of the POST services, run as a caller runs them, with the keys typed on the
// keyboard and the box read back from the console.

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/post/colour_scheme.h"
#include "engine/core/post/post_state.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/core/screen/screen_draw.h"
#include "engine/core/screen/screen_style.h"
#include "engine/forms/dialogs/dialog_services.h"
#include "tests/fake/clock.h"
#include "tests/support/system.h"

namespace {

// How long a dialog runs after it is opened and after each key, in the fake clock's time.
constexpr uint64_t kKeyTimeMs = 300;
// In a text attribute the low nibble is the foreground and the high one the background: 0x0F is
// white on black, and 0x1F is white on blue.
constexpr uint8_t kHighlight = 0x0F;
constexpr uint8_t kNormalBox = 0x1F;

// The frame of a box on the console, by the cells of its corners.
struct Frame {
  // All four edges are inclusive, so a box from column 10 to column 36 is 27 cells wide.
  size_t left = 0, top = 0, right = 0, bottom = 0;
  size_t Width() const { return right - left + 1; }
  size_t Height() const { return bottom - top + 1; }
};

// For the messages of failures; the texts here are ASCII.
std::string Narrow(std::u16string_view text) { return {text.begin(), text.end()}; }

const fake::TextConsole::Cell& Cell(size_t column, size_t row) {
  return fake::Console().At(column, row);
}

// The first box from the top whose top left corner is followed by its top right one.
std::optional<Frame> FindFrame() {
  const auto& rows = fake::Console().rows;
  for (size_t top = 0; top < rows.size(); ++top) {
    for (size_t left = 0; left < rows[top].size(); ++left) {
      if (rows[top][left].character != u'┌') continue;
      Frame frame = {left, top, left, top};
      // Follows the top edge to its corner, and the loop after it follows the left edge down. Both
      // stop at the last cell of the console at the latest, so the indices stay in range.
      while (frame.right + 1 < rows[top].size() && rows[top][frame.right].character != u'┐') {
        ++frame.right;
      }
      while (frame.bottom + 1 < rows.size() && rows[frame.bottom][left].character != u'└') {
        ++frame.bottom;
      }
      return frame;
    }
  }
  return std::nullopt;
}

// The columns of a row from `column` on that show `text`, or npos.
size_t ColumnOf(size_t row, std::u16string_view text) {
  // The search starts at the first column, so a text that stands twice in a row gives the one on
  // the left.
  return fake::Console().Row(row).find(text);
}

size_t CountOnRow(size_t row, char16_t character) {
  const std::u16string text = fake::Console().Row(row);
  return std::count(text.begin(), text.end(), character);
}

// Runs a dialog as a fake task. The dialog call blocks until it is answered, so the test and the
// dialog take turns: the dialog moves on while RunFor runs, and in between the test presses keys
// and reads the console.
class Dialogs : public SystemInSetup {
 protected:
  void SetUp() override {
    // Everything below relies on the base class, so a fatal failure there ends this method too.
    ASSERT_NO_FATAL_FAILURE(SystemInSetup::SetUp());
    ASSERT_EQ(ScreenBufferAllocate(), EFI_SUCCESS);
    ASSERT_EQ(ScreenStyleSelect(), EFI_SUCCESS);
    // The blank screen has to be flushed to reach the console, where FindFrame looks for a box.
    ScreenClear();
    ScreenFlush();
    EnginePost().PostState = POST_STATE_SETUP;
    // Saved after the style was selected, because tests may change the colours in this shared
    // state.
    saved_scheme_ = EngineTextScreen().CurrentColourScheme;
  }

  void TearDown() override {
    // Ended here and not in a destructor: the dialogs point into members of the derived fixtures,
    // and those are destroyed before this class's own task_.
    task_.reset();
    EngineTextScreen().CurrentColourScheme = saved_scheme_;
  }

  // Starts a dialog, and gives it the time to draw itself.
  void Open(std::function<void()> dialog) {
    // A test may open several dialogs in turn; each new task replaces the one before it.
    task_ = std::make_unique<fake::Task>(std::move(dialog));
    task_->RunFor(kKeyTimeMs);
  }
  // A scan code of 0 means an ordinary character, so Press(0, u'\r') is the Enter key.
  void Press(uint16_t scan_code, char16_t character = 0) {
    if (scan_code != 0) {
      fake::Keyboard().Press(scan_code);
    } else {
      fake::Keyboard().PressChar(character);
    }
    task_->RunFor(kKeyTimeMs);
  }
  // True only once the dialog function has returned by itself, which makes its status and outputs
  // ready to be read.
  bool Ended() const { return task_->outcome() == fake::Outcome::kReturned; }

  static StringId NewString(std::u16string_view text) {
    return HiiNewStringAllLanguages(kEnginePackage, text);
  }

  std::unique_ptr<fake::Task> task_;
  ColourScheme saved_scheme_ = {};
};

// A message box run through the service, and what it answered.
class MessageBoxes : public Dialogs {
 protected:
  void Show(MessageBoxType type, MessageBoxScheme scheme = MessageBoxScheme::kNormal,
            std::vector<uint16_t> buttons = {}, std::vector<DialogKeyEntry> hot_keys = {},
            std::u16string message = u"Save the changes to the settings now?") {
    // Copied into members because the box goes on reading the buttons, keys and message long after
    // Show has returned.
    buttons_ = std::move(buttons);
    hot_keys_ = std::move(hot_keys);
    message_ = std::move(message);
    Open([=, this] {
      status_ = MessageBoxShow(u"Question", message_.c_str(), nullptr, scheme, type,
                               buttons_.empty() ? nullptr : buttons_.data(),
                               static_cast<uint16_t>(buttons_.size()),
                               hot_keys_.empty() ? nullptr : hot_keys_.data(),
                               static_cast<uint16_t>(hot_keys_.size()), &button_, &key_);
    });
    // Valid only for the box just drawn, so each Show looks for the frame again. The assertion
    // below leaves Show alone and not the test that called it.
    frame_ = FindFrame();
    ASSERT_TRUE(frame_) << "no box on the console";
  }
  // The buttons stand on the last row inside the frame.
  size_t ButtonRow() const { return frame_->bottom - 1; }

  std::vector<uint16_t> buttons_;
  std::vector<DialogKeyEntry> hot_keys_;
  std::u16string message_;
  std::optional<Frame> frame_;
  EFI_STATUS status_ = EFI_NOT_STARTED;
  // Matches no button index used here, so a box that leaves the output untouched can be told
  // apart.
  uint8_t button_ = 0xEE;
  DialogKeyEntry key_ = {};
};

TEST_F(MessageBoxes, TwoButtonsStandAtAThirdAndTwoThirdsOfTheBoxAndRightMovesTheHighlight) {
  Show(MessageBoxType::kOkCancel);
  const Frame box = *frame_;
  // The separator lies two rows above the bottom edge, with the button row between them.
  EXPECT_EQ(Cell(box.left, box.bottom - 2).character, u'├');
  EXPECT_EQ(Cell(box.right, box.bottom - 2).character, u'┤');
  // Each name starts two cells to the left of its third. In a box 41 cells wide that is 41 / 3 - 2
  // = 11 and 82 / 3 - 2 = 25 cells from the left edge.
  const size_t ok = box.left + box.Width() / 3 - 2;
  const size_t cancel = box.left + 2 * box.Width() / 3 - 2;
  EXPECT_EQ(ColumnOf(ButtonRow(), u"Ok"), ok);
  EXPECT_EQ(ColumnOf(ButtonRow(), u"Cancel"), cancel);
  EXPECT_EQ(Cell(ok, ButtonRow()).attribute, kHighlight);
  EXPECT_EQ(Cell(cancel, ButtonRow()).attribute, kNormalBox);

  Press(SCAN_RIGHT);
  Press(SCAN_RIGHT);  // Stays on the last.
  EXPECT_EQ(Cell(ok, ButtonRow()).attribute, kNormalBox);
  EXPECT_EQ(Cell(cancel, ButtonRow()).attribute, kHighlight);
  Press(0, u'\r');
  ASSERT_TRUE(Ended());
  EXPECT_EQ(status_, EFI_SUCCESS);
  EXPECT_EQ(button_, 1);
}

TEST_F(MessageBoxes, OneButtonStartsInTheMiddleOfTheBox) {
  Show(MessageBoxType::kOk);
  // The name starts at the middle column and is not centred on it.
  const size_t middle = frame_->left + frame_->Width() / 2;
  EXPECT_EQ(ColumnOf(ButtonRow(), u"Ok"), middle);
  EXPECT_EQ(Cell(middle, ButtonRow()).attribute, kHighlight);
  Press(0, u'\r');
  ASSERT_TRUE(Ended());
  EXPECT_EQ(button_, 0);
}

TEST_F(MessageBoxes, CustomButtonsAreCentredInSlotsOfTheirShareOfTheWidth) {
  const std::vector<uint16_t> ids = {NewString(u"Retry"), NewString(u"Skip"), NewString(u"Stop")};
  Show(MessageBoxType::kCustom, MessageBoxScheme::kNormal, ids);
  const Frame box = *frame_;
  // The slots are measured from the frame's left edge, and the division rounds down. In a slot of
  // 15 cells "Retry" and "Skip" both start after 5 cells, as (15 - 5) / 2 and (15 - 4) / 2 are
  // both 5.
  const size_t slot = box.Width() / ids.size();
  const std::u16string_view names[] = {u"Retry", u"Skip", u"Stop"};
  for (size_t j = 0; j < ids.size(); ++j) {
    const size_t column = ColumnOf(ButtonRow(), names[j]);
    ASSERT_NE(column, std::u16string::npos) << j;
    const size_t slot_start = box.left + j * slot;
    EXPECT_EQ(column - slot_start, (slot - names[j].size()) / 2) << Narrow(names[j]);
  }
  Press(SCAN_RIGHT);
  Press(SCAN_RIGHT);
  Press(SCAN_RIGHT);  // Stays on the last.
  EXPECT_EQ(Cell(ColumnOf(ButtonRow(), u"Stop"), ButtonRow()).attribute, kHighlight);
  Press(0, u'\r');
  ASSERT_TRUE(Ended());
  EXPECT_EQ(button_, 2);

  // Four long names in the widest box are cut short of the frame.
  std::vector<uint16_t> long_ids;
  // Each name has 22 characters, but a box 45 cells wide leaves each of four slots only 45 / 4 =
  // 11. The names are cut, the first starts right after the frame, and both sides of the frame
  // stay whole.
  for (int i = 0; i < 4; ++i) long_ids.push_back(NewString(u"Button named at length"));
  Show(MessageBoxType::kCustom, MessageBoxScheme::kNormal, long_ids);
  EXPECT_EQ(frame_->Width(), 45u);
  EXPECT_EQ(Cell(frame_->left, ButtonRow()).character, u'│');
  EXPECT_EQ(Cell(frame_->right, ButtonRow()).character, u'│');
  EXPECT_EQ(ColumnOf(ButtonRow(), u"Button na") - frame_->left, 1u);
  Press(SCAN_ESC);
}

TEST_F(MessageBoxes, EscapeAnswersTheSecondButtonWhicheverIsSelected) {
  struct Case {
    MessageBoxType type;
    size_t rights;
  };
  // The highlight is left on the first button, on the second, or on the last of four. The answer
  // is 1 each time, even for kOk, which shows a single button.
  for (const Case test : {Case{MessageBoxType::kOkCancel, 0}, Case{MessageBoxType::kYesNo, 1},
                          Case{MessageBoxType::kCustom, 3}, Case{MessageBoxType::kOk, 0}}) {
    std::vector<uint16_t> ids;
    if (test.type == MessageBoxType::kCustom) {
      for (const char16_t* name : {u"A", u"B", u"C", u"D"}) ids.push_back(NewString(name));
    }
    Show(test.type, MessageBoxScheme::kNormal, ids);
    for (size_t i = 0; i < test.rights; ++i) Press(SCAN_RIGHT);
    Press(SCAN_ESC);
    ASSERT_TRUE(Ended()) << static_cast<int>(test.type);
    EXPECT_EQ(button_, 1) << static_cast<int>(test.type);
  }
}

TEST_F(MessageBoxes, AHotKeyEndsTheBoxWithTheKeyAndNoButton) {
  Show(MessageBoxType::kYesNo, MessageBoxScheme::kNormal, {}, {{.scan_code = SCAN_F1}});
  // Moves the highlight first, so the test also shows that the selected button is not reported
  // with a hot key.
  Press(SCAN_RIGHT);
  Press(SCAN_F1);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(status_, EFI_SUCCESS);
  EXPECT_EQ(key_.scan_code, SCAN_F1);
  EXPECT_EQ(button_, 0xEE) << "the button is left as it was";
}

TEST_F(MessageBoxes, EachColourSchemeHasItsAttribute) {
  // Pairs a scheme number with the attribute of its box. The last one is scheme 4 with the flag
  // 0x1000 added, which must not change the colour.
  const std::pair<uint32_t, uint8_t> schemes[] = {
      {0, 0x1F}, {1, 0x71}, {2, 0x1F}, {3, 0x2F}, {4, 0x4F},
      {5, 0x4F}, {6, 0x7F}, {7, 0x7F}, {8, 0x1F}, {0x1004, 0x4F},
  };
  for (const auto& [scheme, attribute] : schemes) {
    Show(MessageBoxType::kOk, MessageBoxScheme{scheme});
    const Frame box = *frame_;
    EXPECT_EQ(Cell(box.left, box.top).attribute, attribute) << "scheme " << scheme;
    EXPECT_EQ(Cell(box.left + 1, box.top + 1).attribute, attribute) << "scheme " << scheme;
    // The selected button looks the same in every scheme listed.
    EXPECT_EQ(Cell(ColumnOf(ButtonRow(), u"Ok"), ButtonRow()).attribute, kHighlight);
    Press(0, u'\r');
    ASSERT_TRUE(Ended());
  }
}

TEST_F(MessageBoxes, TheClearFlagBlanksTheScreenBeforeTheBoxIsDrawn) {
  // Drawn at the top left corner, away from the box, and flushed so that it is on the console
  // before the box opens.
  ScreenDrawText(0, 0, 0x4E, u"left over");
  ScreenFlush();
  Show(MessageBoxType::kOk, MessageBoxScheme{0x1000});
  EXPECT_EQ(fake::Console().Row(0), u"");
  // Light gray on black, the attribute of a cleared cell; the text that stood here had 0x4E.
  EXPECT_EQ(Cell(0, 0).attribute, EFI_LIGHTGRAY);
  EXPECT_EQ(Cell(frame_->left, frame_->top).attribute, kNormalBox);
}

// A newer timed box takes the place of an older one, and only its own timer takes it down.
TEST_F(Dialogs, ATimedBoxStaysUntilItsOwnTimeHasPassed) {
  EFI_EVENT first = nullptr, second = nullptr;
  // The call returns at once, so no task is needed. The first box is due to go at 2000 ms and the
  // second, shown at 1000 ms, at 3000 ms. The checks fall at 2500 ms, when only the first timer
  // has run out, and at 3500 ms.
  ASSERT_EQ(TimedMessageBoxShow(u"Note", u"First words", 2, &first), EFI_SUCCESS);
  fake::AdvanceMs(1000);
  ASSERT_EQ(TimedMessageBoxShow(u"Note", u"Second words", 2, &second), EFI_SUCCESS);
  EXPECT_FALSE(fake::Console().Shows(u"First words"));
  EXPECT_TRUE(fake::Console().Shows(u"Second words"));

  fake::AdvanceMs(1500);
  EXPECT_TRUE(fake::Console().Shows(u"Second words")) << "the first box's timer has passed";
  fake::AdvanceMs(1000);
  EXPECT_FALSE(fake::Console().Shows(u"Second words"));
}

// A progress box whose message makes it `width` cells wide.
class ProgressBoxes : public Dialogs {
 protected:
  void OpenBox(size_t width) {
    // The box is four cells wider than its longest line, so 27 cells take a message of 23. The
    // width must exceed 4 and leave the message longer than the other texts.
    message_ = std::u16string(width - 4, u'x');
    ASSERT_EQ(ProgressBoxShow(ProgressBoxOperation::kOpen, u"Flash", message_.c_str(), u"Wait", 0,
                              &box_, nullptr),
              EFI_SUCCESS);
    frame_ = FindFrame();
    ASSERT_TRUE(frame_);
    ASSERT_EQ(frame_->Width(), width);
  }
  // The cells of the bar after an update to `percentage`.
  size_t Bar(size_t percentage) {
    // An update passes no texts; the handle in box_ tells the service which box to redraw. The bar
    // is then measured by counting its full blocks on the last row inside the frame.
    DialogKeyEntry key = {};
    EXPECT_EQ(ProgressBoxShow(ProgressBoxOperation::kUpdate, nullptr, nullptr, nullptr, percentage,
                              &box_, &key),
              EFI_SUCCESS);
    return CountOnRow(frame_->bottom - 1, u'█');
  }
  void TearDown() override {
    // The handle is still null when opening failed, and then there is nothing to close. An open
    // box is closed before the base class restores the colours.
    if (box_) {
      EXPECT_EQ(ProgressBoxShow(ProgressBoxOperation::kClose, nullptr, nullptr, nullptr, 0, &box_,
                                nullptr),
                EFI_SUCCESS);
    }
    Dialogs::TearDown();
  }

  std::u16string message_;
  void* box_ = nullptr;
  std::optional<Frame> frame_;
};

TEST_F(ProgressBoxes, ABarOf25CellsGrowsByOneCellForEveryFourPercent) {
  OpenBox(27);
  // The frame takes 2 of the 27 cells, which leaves 25 for the bar, at 4 percent each. A started
  // cell counts as full: 5 / 4 rounds up to 2, and 50 / 4 to 13. Above 100 the bar stays at 25.
  const std::pair<size_t, size_t> steps[] = {{0, 0},   {1, 1},   {4, 1},    {5, 2},   {50, 13},
                                             {96, 24}, {99, 25}, {100, 25}, {150, 25}};
  for (const auto& [percentage, cells] : steps) EXPECT_EQ(Bar(percentage), cells) << percentage;
  const size_t bar_row = frame_->bottom - 1;
  EXPECT_EQ(ColumnOf(bar_row, u"█"), frame_->left + 1);
  EXPECT_EQ(Cell(frame_->left + 1, bar_row).attribute, 0x13) << "cyan on the box's blue";
}

TEST_F(ProgressBoxes, ABarThatDividesNinetyNineFillsTheWholeWidthOnlyAtTheEnd) {
  OpenBox(40);
  // Here 38 cells are free and each stands for 3 percent, rounded up: 4 gives 2, and 50 gives 17.
  // At 99 that makes only 33 cells, and 100 then fills all 38.
  const std::pair<size_t, size_t> steps[] = {{3, 1}, {4, 2}, {50, 17}, {99, 33}, {100, 38}};
  for (const auto& [percentage, cells] : steps) EXPECT_EQ(Bar(percentage), cells) << percentage;
}

TEST_F(ProgressBoxes, ThePercentageStandsCentredOnTheSeparator) {
  OpenBox(27);
  Bar(42);
  const size_t row = frame_->bottom - 2;
  EXPECT_EQ(Cell(frame_->left, row).character, u'├');
  const size_t column = fake::Console().Row(row).find(u"42%");
  ASSERT_NE(column, std::u16string::npos);
  // The text "42%" takes 3 of the 27 cells, so it starts (27 - 3) / 2 = 12 cells from the frame.
  EXPECT_EQ(column - frame_->left, (frame_->Width() - 3) / 2);
}

// A selection box run through the service, on entries of the engine's own strings.
class SelectionBoxes : public Dialogs {
 protected:
  // The task keeps a reference to the entries, so the caller's vector must live until the box has
  // ended. selection_ passes the starting entry in and brings the chosen one back.
  void Show(std::vector<SelectionBoxEntry>& entries, uint16_t start = 0) {
    selection_ = start;
    Open([&entries, this] {
      status_ = SelectionBoxShow(nullptr, NewString(u"Boot"), 0, entries.data(),
                                 static_cast<uint16_t>(entries.size()), &selection_);
    });
  }
  static SelectionBoxEntry Entry(std::u16string_view text,
                                 SelectionEntryKind kind = SelectionEntryKind::kNormal) {
    return {.string_id = NewString(text), .kind = kind};
  }

  EFI_STATUS status_ = EFI_NOT_STARTED;
  uint16_t selection_ = 0;
};

// Each level of boxes notes how deep it stands, and the first opens a second from its callback.
struct Nesting {
  // The callbacks are plain functions that capture nothing, so what they see is gathered in a
  // static list.
  static inline std::vector<size_t> seen;
  static EFI_STATUS OpenInner(void*, void*, uint16_t*) {
    seen.push_back(SelectionBoxNesting());
    static std::vector<SelectionBoxEntry> inner;
    // Filled anew on each call, although the vector is static, so the string ids belong to the
    // strings just made. The first entry's callback leaves the box open, while the second has no
    // callback and ends it.
    inner = {{.string_id = HiiNewStringAllLanguages(kEnginePackage, u"Inner"),
              .callback =
                  [](void*, void*, uint16_t*) {
                    seen.push_back(SelectionBoxNesting());
                    return EFI_SUCCESS;
                  }},
             {.string_id = HiiNewStringAllLanguages(kEnginePackage, u"Leave")}};
    uint16_t chosen = 0;
    SelectionBoxShow(nullptr, 0, 0, inner.data(), static_cast<uint16_t>(inner.size()), &chosen);
    seen.push_back(SelectionBoxNesting());
    return EFI_SUCCESS;
  }
};

TEST_F(SelectionBoxes, OpenBoxesAreCountedWhileTheyRun) {
  // The list is static and would otherwise carry over what an earlier run has noted.
  Nesting::seen.clear();
  std::vector<SelectionBoxEntry> entries = {Entry(u"Outer"), Entry(u"Done")};
  entries[0].callback = Nesting::OpenInner;
  EXPECT_EQ(SelectionBoxNesting(), 0u);
  Show(entries);
  Press(0, u'\r');  // Opens the inner box.
  Press(0, u'\r');  // Runs the inner entry's callback.
  Press(SCAN_DOWN);
  Press(0, u'\r');  // Leaves the inner box.
  // Depth 1 as the outer callback starts, 2 in the inner entry's callback, and 1 again once the
  // inner box has closed.
  EXPECT_THAT(Nesting::seen, testing::ElementsAre(1, 2, 1));
  // The outer box is still open after its callback has returned, so it takes Escape to end it.
  Press(SCAN_ESC);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(status_, EFI_ABORTED);
  EXPECT_EQ(SelectionBoxNesting(), 0u) << "an aborted box is no longer counted";

  // With nothing but a fixed entry there is nothing to choose: the box returns without a key, and
  // the count is back at 0.
  std::vector<SelectionBoxEntry> fixed = {Entry(u"Fixed", SelectionEntryKind::kFixed)};
  Show(fixed);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(status_, EFI_UNSUPPORTED);
  EXPECT_EQ(SelectionBoxNesting(), 0u);
}

TEST_F(SelectionBoxes, AWholeAttributeGivenAsThePopupForegroundIsSplitIntoItsNibbles) {
  // The low nibble E stays the foreground, and the 4 joins the 0x10 below to make a background of
  // 0x50. So "Other" shows as 0x5E, and the entry that cannot be selected has foreground 7 on the
  // same background, 0x57.
  EngineTextScreen().CurrentColourScheme.popup_foreground =
      0x4E;  // Yellow on red, as one attribute.
  EngineTextScreen().CurrentColourScheme.popup_background = 0x10;
  std::vector<SelectionBoxEntry> entries = {
      Entry(u"Chosen"), Entry(u"Greyed", SelectionEntryKind::kNotSelectable), Entry(u"Other")};
  Show(entries);
  const size_t greyed = fake::Console().Text().find(u"Greyed");
  ASSERT_NE(greyed, std::u16string::npos);
  // Gives the cell where the first match from the top begins. When there is none it records a
  // failure and returns an empty cell, so the remaining checks still run.
  const auto cell_of = [](std::u16string_view text) {
    for (size_t row = 0; row < fake::Console().rows.size(); ++row) {
      const size_t column = ColumnOf(row, text);
      if (column != std::u16string::npos) return Cell(column, row);
    }
    ADD_FAILURE() << Narrow(text) << " is not on the console";
    return fake::TextConsole::Cell{};
  };
  EXPECT_EQ(cell_of(u"Chosen").attribute, kHighlight);
  EXPECT_EQ(cell_of(u"Other").attribute, 0x5E);
  EXPECT_EQ(cell_of(u"Greyed").attribute, 0x57) << "grey on the whole background";
  Press(0, u'\r');
  ASSERT_TRUE(Ended());
  EXPECT_EQ(status_, EFI_SUCCESS);
  // Enter was pressed without moving, so the answer is the entry the box started on.
  EXPECT_EQ(selection_, 0);
}

}  // namespace
