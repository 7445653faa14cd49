/*
 * Checks how text is broken into lines, placed, coloured and sized, from the bare line functions
 * up to the label, the tool tip and the font table. Many tests draw a label into a bitmap of its
 * own and compare the box around its ink, so they need no stored pictures. Several expected
 * numbers rest on a line advance of 22 pixels at the default font size, plus 4 of room where the
 * height follows the text.
 */
#include "gui/toolkit/text/label.h"

#include "gui/toolkit/text/font_table.h"
#include "gui/toolkit/text/line_breaks.h"
#include "gui/toolkit/text/tool_tip.h"
#include "gui/toolkit/views/desktop.h"
#include "platform/base/text.h"
#include "platform/kit/canvas.h"
#include "tests/fake/faults.h"
#include "tests/support/toolkit_rig.h"

namespace {

constexpr kit::Color kGround = 0xff16181c;

class Label : public ToolkitRig {
 protected:
  CLabel* AddLabel(int width, int height, int x = 0, int y = 0) {
    CLabel* label = CreateComponent<CLabel>(Desktop());
    label->GetView()->SetPosition(x, y);
    label->GetView()->SetSize(width, height);
    label->GetView()->SetForegroundColor(kit::kWhite);
    return label;
  }

  // Draws the label alone, without the screen; a pixel of 0 then means that nothing was drawn
  // there.
  static kit::Bitmap Picture(CLabel* label) {
    kit::Bitmap bitmap;
    EXPECT_TRUE(bitmap.Allocate(label->GetView()->GetWidth(), label->GetView()->GetHeight()));
    kit::Canvas canvas(bitmap);
    label->Draw(canvas);
    return bitmap;
  }

  // The box around what the label draws in the rows from `top` on; with a colour, only in that.
  static kit::IntRect Ink(CLabel* label, int top = 0, kit::Color color = 0) {
    // A colour of 0 stands for any ink, and the rectangle stays empty if nothing is found.
    // Starting at `top` lets a test look past the first line.
    const kit::Bitmap bitmap = Picture(label);
    kit::IntRect ink;
    for (int y = top; y < bitmap.Height(); ++y) {
      for (int x = 0; x < bitmap.Width(); ++x) {
        if (color ? bitmap.At(x, y) == color : bitmap.At(x, y) != 0)
          ink = ink.Union({x, y, x + 1, y + 1});
      }
    }
    return ink;
  }
};

TEST_F(Label, LinesBreakAtWordsOrCharacters) {
  const kit::Paint paint{.typeface = GuiFindTypeface(kMonospaceFontGuid), .text_size = 20};
  // In a monospace font, five times one character is five cells, so the cases can be counted by
  // hand.
  const float five_cells = 5.0f * TextMeasureWidth(u"x", paint);
  // The count takes in the blanks and the line feed that end the line. "abcde   f" gives 8, since
  // blanks may hang past the edge. "abcde \n\nf" gives 7: five letters, the blank and one line
  // feed; the second line feed is left to make an empty line.
  const std::pair<std::u16string_view, size_t> cases[] = {
      {u"ab cd", 5},  {u"ab cde", 3},      {u"abcde   f", 8}, {u"abcdefg", 5},
      {u"ab\ncd", 3}, {u"abcde \n\nf", 7}, {u"abcde\nf", 6},  {u"", 0}};
  for (const auto& [text, count] : cases) EXPECT_EQ(TextBreakLine(text, paint, five_cells), count);

  // Words do not matter to TextFitCount, and a character counts as soon as part of it is inside:
  // one more pixel brings in the sixth.
  EXPECT_EQ(TextFitCount(u"ab cdefg", paint, five_cells), 5u);
  EXPECT_EQ(TextFitCount(u"ab cdefg", paint, five_cells + 1), 6u);
  for (const auto fit : {TextBreakLine, TextFitCount}) {
    // At least one character is taken however narrow the line, or a loop that cuts a text into
    // lines would never end.
    EXPECT_EQ(fit(u"ab", paint, 1), 1u);
    EXPECT_EQ(fit(u"\U0001F600b", paint, 1), 2u) << "a surrogate pair is never split";
  }
}

TEST_F(Label, LinesBreakByTheRulesOfTheirLanguage) {
  const kit::Paint paint{.typeface = GuiFindTypeface(), .text_size = 18};
  // The width of the line is measured from `fits`, so no case has to name a width in pixels.
  struct Case {
    std::u16string_view text;
    std::u16string_view fits;  // As wide as the line.
    std::u16string_view first_line;
    const char* why;
  };
  // In the first case twelve characters fit and the thirteenth, the full stop, may not start a
  // line. The twelfth therefore moves down with it, and eleven stay.
  const Case cases[] = {
      {u"設定を保存して終了します。", u"設定を保存して終了します", u"設定を保存して終了しま",
       "a full stop takes the character before it along"},
      {u"値は「自動」です", u"値は「", u"値は", "an opening mark goes with what it opens"},
      {u"ドライバーです", u"ドライバ", u"ドライ", "a prolonged sound mark stays with its kana"},
      {u"設定はBIOSで変更", u"設定はBI", u"設定は", "a Latin name moves whole"},
      {u"USB キーボードを使う", u"USB キーボー", u"USB キーボー",
       "a run of Japanese breaks between any two characters"},
      {u"部分では USB キーボード", u"部分では US", u"部分では ", "at the blank before a name"},
      {u"부팅 순서를 변경", u"부팅 순서", u"부팅 ", "Korean breaks at spaces"},
      {u"Boot Option Priorities", u"Boot Opt", u"Boot ", "Latin breaks at spaces"},
      {u"Energieverwaltungseinstellungen", u"Energie", u"Energie",
       "a word too long is cut where it leaves the box"},
      {u"チャネル、ドライブ", u"チャネル", u"チャネ", "so is a Japanese run without breaks"},
      {u"(Standard)", u"(Standard", u"(Standar",
       "a closing mark that does not fit takes the letter before it along"},
      {u"abc def )", u"abc def", u"abc ", "a closing mark after the blanks keeps its word"},
  };
  for (const auto& [text, fits, first_line, why] : cases) {
    const auto width = static_cast<float>(TextMeasureWidth(fits, paint));
    EXPECT_EQ(TextBreakLine(text, paint, width), first_line.size()) << why;
  }
}

// Wider than the label, so that what would be drawn past its box shows.
kit::IntRect InkOnWideCanvas(CLabel* label) {
  kit::Bitmap bitmap;
  const CView& view = *label->GetView();
  EXPECT_TRUE(bitmap.Allocate(2 * view.GetWidth(), view.GetHeight()));
  kit::Canvas canvas(bitmap);
  label->Draw(canvas);
  kit::IntRect ink;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.At(x, y) != 0) ink = ink.Union({x, y, x + 1, y + 1});
    }
  }
  return ink;
}

TEST_F(Label, LongTextsStayInsideTheirBox) {
  constexpr std::u16string_view kHelp =
      u"「自動」ではプロセッサーを定格クロックで動作させます。「手動」ではベースクロックとコア倍率"
      u"を設定できます。定格を超えて動作させると、システムが不安定になることがあります。USB "
      u"キーボードとマウスを起動し、ドライブは起動しません。";
  const std::pair<std::u16string_view, int> cases[] = {
      {kHelp, 190}, {kHelp, 233}, {u"Energieverwaltungseinstellungen", 90}};
  for (const auto& [text, width] : cases) {
    CLabel* label = AddLabel(width, 1);
    label->GetView()->SetAutoHeight(true);
    label->SetHorizontalPadding(4);
    label->SetText(text);
    const kit::IntRect ink = InkOnWideCanvas(label);
    // At 22 pixels a line, more than 44 of ink means at least three lines.
    EXPECT_GT(ink.Height(), 2 * 22) << "it wraps";
    EXPECT_LE(ink.right, width - 4) << "nothing is drawn past the box";

    const kit::Paint paint{.typeface = GuiFindTypeface(), .text_size = 18};
    for (std::u16string_view rest = text; !rest.empty();) {
      // Cuts the text at the label's own width, less 4 pixels of padding on either side.
      const std::u16string_view line = rest.substr(0, TextBreakLine(rest, paint, width - 8));
      rest.remove_prefix(line.size());
      EXPECT_FALSE(TextMayNotStartLine(line.front())) << "line " << Narrow(line);
      EXPECT_FALSE(TextMayNotEndLine(line.back()));
    }
  }
}

TEST_F(Label, SizesItsViewToTheText) {
  CLabel* label = AddLabel(300, 1);
  CView* view = label->GetView();
  view->SetAutoHeight(true);
  // One line is 22 + 4 = 26 high and three are 3 * 22 + 4 = 70. A line feed at the end adds no
  // line, and an empty text keeps the height of one.
  const std::pair<std::u16string_view, int> heights[] = {
      {u"One", 26}, {u"One\n", 26}, {u"One\n\nThree", 70}, {u"", 26}};
  for (const auto& [text, height] : heights) {
    label->SetText(text);
    EXPECT_EQ(view->GetHeight(), height);
  }
  EXPECT_EQ(view->GetWidth(), 300);

  view->SetAutoSize(true);
  label->SetHorizontalPadding(6);
  label->SetHorizontalAlign(TextHorizontalAlign::kRight);
  label->SetText(u"\x1b[;37;mSave Changes and Reset");
  // The escape takes no width; the 12 is the padding of 6 on each side.
  EXPECT_EQ(view->GetWidth(), label->MeasureText(u"Save Changes and Reset") + 12);
  // With 80 pixels of height and the text at the top, a wrapped word would show below row 26.
  view->SetHeight(80);
  label->SetVerticalAlign(TextVerticalAlign::kTop);
  EXPECT_TRUE(Ink(label, 26).IsEmpty()) << "the last word must not wrap";
}

// The accents of capitals rise past the font's ascent: a label as high as its text keeps room for
// them above a top-aligned line, as far as its descenders leave room below, in small and large
// type.
TEST_F(Label, AutoHeightKeepsRoomForAccentsAboveAndDescendersBelow) {
  for (const int size : {12, 16, 36}) {
    for (const TextVerticalAlign align : {TextVerticalAlign::kTop, TextVerticalAlign::kCenter}) {
      CLabel* label = AddLabel(600, 1);
      label->SetFontSize(size);
      label->SetVerticalAlign(align);
      label->GetView()->SetAutoHeight(true);
      label->SetText(u"État ÜÇ Пуск");
      const kit::Paint paint = label->GetTextPaint();
      for (const CTextLayout::PlacedCharacter& placed : label->PlaceText()) {
        const kit::IntRect glyph = paint.typeface->FindGlyph(placed.character, size).image.bounds;
        // Glyph bounds are relative to the baseline, with a negative top for what rises above it,
        // so the sums below are rows of the view.
        const int baseline = kit::RoundToPixel(placed.pen.y);
        EXPECT_GE(baseline + glyph.top, 0) << "an accent is cut at size " << size;
        // Centred, the room is as the line advance leaves it on either side.
        if (align != TextVerticalAlign::kTop) continue;
        EXPECT_LE(baseline + glyph.bottom, label->GetView()->GetHeight())
            << "a descender is cut at size " << size;
      }
    }
  }
}

// A J's hook reaches left of its pen: a label as wide as its text makes room for it on both sides.
TEST_F(Label, AutoWidthKeepsRoomForAHookLeftOfTheFirstPen) {
  for (const TextHorizontalAlign align :
       {TextHorizontalAlign::kLeft, TextHorizontalAlign::kCenter}) {
    // Starts 1 pixel wide and grows with the text, so no spare width can hide a cut hook.
    CLabel* label = AddLabel(1, 30);
    label->SetHorizontalAlign(align);
    label->GetView()->SetAutoWidth(true);
    label->SetText(u"Ja");
    const kit::Paint paint = label->GetTextPaint();
    const CTextLayout::PlacedCharacter first = label->PlaceText().front();
    const kit::IntRect hook = paint.typeface->FindGlyph(U'J', paint.text_size).image.bounds;
    EXPECT_GE(kit::RoundToPixel(first.pen.x) + hook.left, 0) << static_cast<int>(align);
  }
}

TEST_F(Label, AlignsTheBlockAndEachLine) {
  CLabel* label = AddLabel(200, 100);
  label->SetVerticalAlign(TextVerticalAlign::kTop);
  label->SetText(u"HHH");
  const kit::IntRect top_left = Ink(label);
  const int spare = 200 - label->MeasureText(u"HHH");

  label->SetVerticalAlign(TextVerticalAlign::kBottom);
  label->SetHorizontalAlign(TextHorizontalAlign::kRight);
  // The same ink moves right by all the spare width and down into the last 22 rows.
  EXPECT_EQ(Ink(label), top_left.Offset(spare, 100 - 22));

  label->SetVerticalAlign(TextVerticalAlign::kTop);
  label->SetHorizontalAlign(TextHorizontalAlign::kCenter);
  label->SetText(u"HHHHHHHHHHHHH HHH");
  // The second line is the same HHH, one advance of 22 down and centred by half the spare width,
  // rounded up.
  EXPECT_EQ(Ink(label, 22), top_left.Offset((spare + 1) / 2, 22));
  label->SetMultiLine(false);
  EXPECT_TRUE(Ink(label, 22).IsEmpty());
}

TEST_F(Label, EscapesColourWhatFollowsAndTakeNoRoom) {
  CLabel* label = AddLabel(200, 60);
  label->SetFontSize(40);
  label->SetText(u"HH");
  const kit::IntRect plain = Ink(label);
  // The second case spells the escape out as four plain characters, which works as well. An
  // unknown colour number, 99, gives black. Of two escapes in a row the last one counts, and one
  // without semicolons is swallowed but changes nothing.
  const std::pair<std::u16string_view, kit::Color> cases[] = {
      {u"H\x1b[0;31;40mH", 0xffff0037},
      {u"H\\x1b[0;32;40mH", 0xff178918},
      {u"H\x1b[0;99;40mH", 0xff000000},
      {u"H\x1b[;31;m\x1b[;37;mH", 0xff9e9e9e},
      {u"H\x1b[31mH", kit::kWhite}};
  for (const auto& [text, color] : cases) {
    label->SetText(text);
    EXPECT_EQ(Ink(label), plain);
    // The first H is still white, while the new colour reaches the last quarter, where the second
    // H stands.
    EXPECT_LT(Ink(label, 0, kit::kWhite).left, plain.Width() / 2);
    EXPECT_GT(Ink(label, 0, color).right, plain.Width() * 3 / 4);
  }
}

TEST_F(Label, OwnsItsTextAndRepaintsOnlyForAChange) {
  CLabel* label = AddLabel(200, 30);
  // The string is gone after this line, so a label that kept only a view of it would compare and
  // draw freed memory.
  label->SetText(std::u16string(u"A text that lives on the heap"));
  Settle();
  label->SetText(u"A text that lives on the heap");
  EXPECT_FALSE(label->GetView()->IsDirty());
  label->SetText(u"");
  EXPECT_TRUE(label->GetView()->IsDirty());
  EXPECT_TRUE(Ink(label).IsEmpty());
}

TEST_F(Label, FallsBackToTheFirstAndThenTheEmbeddedFont) {
  EXPECT_NE(GuiFindTypeface(kBoldFontGuid), GuiFindTypeface());
  // The picture package's GUID names no font, so the lookup falls back to the regular one.
  EXPECT_EQ(GuiFindTypeface(kGuiImagePackageGuid), GuiFindTypeface(kRegularFontGuid));
  CLabel* label = AddLabel(200, 30);
  label->SetText(u"Text");
  const kit::IntRect regular = Ink(label);
  GuiReleaseFonts();
  // With the fonts released the embedded one steps in, and it draws the same ink box.
  EXPECT_EQ(Ink(label), regular);
}

// Setup's first pictures use the first font alone; the others are read once, when first named.
TEST_F(Label, ReadsTheOtherFontsWhenATextFirstNamesThem) {
  // Drops what has been read so far, so that the bold font has to be read again below.
  GuiReleaseFonts();
  ASSERT_EQ(GuiLoadFonts(), EFI_SUCCESS);
  const size_t loaded = fake::CallCount(fake::Call::kReadSection);
  ASSERT_NE(GuiFindTypeface(), nullptr);
  EXPECT_EQ(fake::CallCount(fake::Call::kReadSection), loaded);
  const kit::Typeface* bold = GuiFindTypeface(kBoldFontGuid);
  const size_t bold_read = fake::CallCount(fake::Call::kReadSection);
  EXPECT_GT(bold_read, loaded);
  EXPECT_EQ(GuiFindTypeface(kBoldFontGuid), bold);
  EXPECT_EQ(fake::CallCount(fake::Call::kReadSection), bold_read);
  EXPECT_NE(bold, GuiFindTypeface());
  EXPECT_EQ(GuiFontTable().size(), 3U);
  EXPECT_EQ(GuiFontTable().front().id, kRegularFontGuid);
}

TEST_F(Label, ToolTipWrapsItsLabelInAWhiteBorder) {
  CToolTip* tool_tip = CDesktop::Instance().GetToolTip();
  CView* box = tool_tip->GetView();
  box->SetPosition(50, 60);
  box->SetWidth(140);
  tool_tip->SetText(u"Two\nlines");
  box->SetVisible(true);
  Settle();
  // Two lines of 16, 4 pixels of room and a border of 3 above and below make 42.
  EXPECT_EQ(box->GetPixelBounds(), kit::IntRect::FromXywh(50, 60, 140, 2 * 16 + 4 + 6));
  EXPECT_EQ(tool_tip->GetLabel().GetView()->GetPixelBounds(), box->GetPixelBounds().Inset(3));
  EXPECT_EQ(ColorAt({box, 1, 1}), kit::kWhite);
}

TEST_F(Label, Specimen) {
  Desktop()->SetBackgroundColor(kGround);
  int y = 10;
  for (const EFI_GUID& font : {kRegularFontGuid, kBoldFontGuid, kMonospaceFontGuid}) {
    for (const int size : {11, 12, 14, 16, 18, 24, 32}) {
      // exchange hands out the present y and moves it on by size + 8, which leaves 2 pixels
      // between labels of height size + 6.
      CLabel* label = AddLabel(1000, size + 6, 10, std::exchange(y, y + size + 8));
      label->SetFontId(font);
      label->SetFontSize(size);
      label->SetText(u"Boot \x1b[;31;m3200 MHz\x1b[;45;m 45°C Größe été Загрузка 简体中文 한국어");
    }
  }
  CLabel* shadowed = AddLabel(300, 60, 10, y);
  shadowed->GetView()->SetBackgroundColor(0xff8090a0);
  shadowed->SetText(u" Shadow");
  // Taken before any effect is switched on, as the measure for both labels: the shadow reaches 4
  // pixels lower, and the glow makes the ink higher.
  const kit::IntRect sharp = Ink(shadowed);
  shadowed->GetView()->SetShadow(true);
  EXPECT_EQ(Ink(shadowed).bottom, sharp.bottom + 4);

  CLabel* glowing = AddLabel(300, 60, 320, y);
  glowing->SetText(u" Shadow");
  glowing->SetGlowEnabled(true);
  glowing->SetGlowRadius(3);
  glowing->GetView()->SetGlowStyle(kit::BlurStyle::kSolid);
  EXPECT_GT(Ink(glowing).Height(), sharp.Height());
  EXPECT_TRUE(ScreenIsUpToDate());
  SaveScreenshot("label_specimen");
}

}  // namespace
