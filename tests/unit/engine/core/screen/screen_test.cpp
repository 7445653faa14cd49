#include <gmock/gmock.h>

#include "engine/core/screen/colour_escape.h"
#include "engine/core/screen/frame_fit.h"
#include "engine/core/screen/frame_helpers.h"
#include "engine/core/screen/post_message.h"
#include "engine/core/screen/screen_draw.h"
#include "engine/core/screen/screen_style.h"
#include "engine/core/screen/text_wrap.h"
#include "tests/fake/machine.h"

namespace {

using fake::Console;
using testing::ElementsAre;

constexpr uint8_t kPlain = kDefaultTextAttribute;

class Screen : public testing::Test {
 protected:
  Screen() {
    fake::PowerOn();
    EXPECT_EQ(ScreenBufferAllocate(), EFI_SUCCESS);
    EXPECT_EQ(ScreenMatchConsoleMode(), EFI_SUCCESS);
    ScreenClear();
  }

  // What a flush sends to the console.
  static std::u16string Flush() {
    Console().output.clear();
    ScreenFlush();
    return Console().output;
  }
};

TEST_F(Screen, FlushWritesOnlyWhatChanged) {
  ScreenDrawText(3, 2, kPlain, u"Boot 是 order");
  EXPECT_EQ(Flush(), u"Boot 是 order");
  ScreenDrawText(3, 2, kPlain, u"Boot 是 order");
  ScreenDrawText(0, EngineTextScreen().ScreenRows, kPlain, u"below the screen");
  EXPECT_EQ(Flush(), u"");
  ScreenDrawText(11, 2, kPlain, u"older");
  EXPECT_EQ(Flush(), u"l");
  EXPECT_EQ(Console().Row(2), u"   Boot 是 older");
}

TEST_F(Screen, TheLastCellNeverScrollsTheConsole) {
  ScreenDrawWindow({0, 0, EngineTextScreen().ScreenColumns - 1, EngineTextScreen().ScreenRows - 1},
                   0x1F, true, true);
  ScreenFlush();
  EXPECT_EQ(Console().At(0, 0).character, u'┌');
  ScreenFlushRowsByCell(0, EngineTextScreen().ScreenRows);
  EXPECT_EQ(Console().At(0, EngineTextScreen().ScreenRows - 1).character, u'└');
}

TEST_F(Screen, AWindowCutsAWideCharacterAndRestoringBringsItBack) {
  ScreenDrawText(0, 1, kPlain, u"a是b");
  auto saved = ScreenSave();
  ScreenDrawWindow({2, 0, 4, 2}, 0x1F, /*shadow=*/true, /*frame=*/true);
  ScreenFlush();
  EXPECT_EQ(Console().Text(), u"  ┌─┐\na │ │\n  └─┘");
  EXPECT_EQ(Console().At(6, 3).attribute, 0);

  ScreenRestore(std::make_unique<ScreenSaveRecord>());
  EXPECT_EQ(Console().Row(1), u"a │ │");
  ScreenRestore(std::move(saved));
  EXPECT_EQ(Console().Text(), u"\na是b");
}

TEST_F(Screen, EscapesColourTheTextAndTakeNoRoom) {
  ScreenDrawText(0, 0, 0x10, u"a\x1b[;31;mb\\x1b[42;36;1mc\uFFF1d");
  ScreenFlush();
  EXPECT_EQ(Console().Row(0), u"abcd");
  EXPECT_EQ(Console().At(1, 0).attribute, 0x14);
  EXPECT_EQ(Console().At(3, 0).attribute, 0x2B);
  EXPECT_EQ(StrStripColourEscapes(u"\x1b[m\x1b[123456789m\x1b[1"), u"\x1b[123456789m\x1b[1");
}

TEST_F(Screen, Alignment) {
  ScreenDrawTextAligned(u"是", 0, 7, 0, kPlain, ScreenAlignment::kRight);
  ScreenDrawTextAligned(u"too long to fit", 0, 9, 1, kPlain, ScreenAlignment::kCentre);
  ScreenDrawTextAligned(u"too long to fit", 1, 6, 2, kPlain, ScreenAlignment::kLeft);
  ScreenFlush();
  EXPECT_EQ(Console().Text(), u"      是\n too long\n too lo");
}

TEST_F(Screen, WordWrap) {
  EXPECT_THAT(StrWordWrap(u"one two three", 7), ElementsAre(u"one two", u"three"));
  EXPECT_THAT(StrWordWrap(u"abcdefg", 3), ElementsAre(u"abc", u"def", u"g"));
  EXPECT_THAT(StrWordWrap(u"a\r\n\r\nb\nc\n\r", 9), ElementsAre(u"a", u"", u"b", u"c"));
  EXPECT_THAT(StrWordWrap(u"是是", 3), ElementsAre(u"是", u"是"));
  EXPECT_THAT(StrWordWrap(u"是x", 0), ElementsAre(u"是", u"x"));
  EXPECT_THAT(StrWordWrap(u"\x1b[;31;mred text", 4),
              ElementsAre(u"\x1b[;31;mred", u"\x1b[;31;mtext"));
}

TEST_F(Screen, AConsoleWithoutTheWideModeGetsTheNarrowScreenAndStyle) {
  EXPECT_EQ(ScreenStyleSelect(), EFI_SUCCESS);
  EXPECT_TRUE(EngineTextScreen().CurrentScreenStyle.wide);

  ScreenDrawText(0, 1, kPlain, u"kept");
  LibSystemTable->ConOut->SetMode(LibSystemTable->ConOut, 0);
  Console().modes.pop_back();
  EXPECT_EQ(ScreenStyleSelect(), EFI_SUCCESS);
  EXPECT_FALSE(EngineTextScreen().CurrentScreenStyle.wide);
  EXPECT_EQ(EngineTextScreen().ScreenColumns, 80u);
  ScreenFlush();
  EXPECT_EQ(Console().Text(), u"\nkept");
}

TEST_F(Screen, PostMessagesMoveBelowTheLogoAndScrollBeneathIt) {
  PostWriteMessage(u"early", PostMessagePlace::kMessageArea);
  LibSystemTable->ConOut->ClearScreen(LibSystemTable->ConOut);
  Console().output.clear();
  PostMessageAreaReserve(28);
  EXPECT_EQ(Console().output, u"early");
  EXPECT_EQ(Console().Row(28), u"early");

  PostWriteMessage(u"a\r\nb\r\nc", PostMessagePlace::kMessageArea);
  EXPECT_EQ(Console().Text(), std::u16string(28, u'\n') + u"a\nb\nc");
}

TEST_F(Screen, ThePostCursorFollowsItsText) {
  EngineTextScreen().PostCursor = {2, 0};
  for (const auto* text : {u"Memory", u" OK\r\n", u"Done"}) {
    PostWriteMessage(text, PostMessagePlace::kAtCursor);
  }
  EXPECT_EQ(Console().Text(), u"  Memory OK\nDone");
}

TEST(FrameFit, HiddenControlsTakeNoRoom) {
  const FrameSlot kControls[] = {
      {1}, {9, ControlCondResult::kSuppressed}, {2, ControlCondResult::kGrayedOut}, {1}, {1}};
  EXPECT_EQ(FrameFindFitControl(kControls, 5, 0, FitDirection::kForward), 3u);
  EXPECT_EQ(FrameFindFitControl(kControls, 5, 4, FitDirection::kBackward), 2u);
  EXPECT_EQ(FrameFindFitControl(kControls, 9, 4, FitDirection::kBackward), 0u);
  EXPECT_EQ(FrameFindFitControl(kControls, 1, 2, FitDirection::kForward), 2u);
}

struct Line : ControlBase {
  static constexpr ControlMethods kMethods = {};

  explicit Line(uint16_t question_id) : ControlBase(kMethods) {
    static constexpr uint8_t kOpcode[] = {EFI_IFR_NUMERIC_OP, 2};
    record_.opcode = IfrOp::At(kOpcode);
    record_.question_id = question_id;
  }
  EFI_STATUS SetFocus(bool) override { return record_.question_id ? EFI_SUCCESS : EFI_UNSUPPORTED; }
};

TEST(FrameHelpers, TheFirstFocusableControlIsSelectedAndOnlyItCanBeActive) {
  PageObject page;
  FrameObject& frame = page.frames.emplace_back();
  for (const uint16_t id : {0, 7, 8}) FrameAppendControl(frame, std::make_unique<Line>(id));
  EXPECT_EQ(frame.selected, 1u);

  PageFindControlState(page, 8, EFI_IFR_NUMERIC_OP, 0)->SetPopupOpen(true);
  EXPECT_FALSE(PageHasActiveControl(page));
  PageFindControlState(page, 7, EFI_IFR_NUMERIC_OP, 0)->SetPopupOpen(true);
  EXPECT_TRUE(PageHasActiveControl(page));
  EXPECT_EQ(PageFindControlState(page, 7, EFI_IFR_ONE_OF_OP, 0), nullptr);
}

}  // namespace
