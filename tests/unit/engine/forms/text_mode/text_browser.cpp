/*
 * Runs the text browser as a task beside the test, feeds it keys and turns its screen buffer into
 * text and pictures. SetUp prepares the screen and the application, shows the first tab and only
 * then starts RunBrowser. Press queues a key and lets the task run for a while, so the screen, the
 * focus and the cache can be read as soon as it returns. Everything read from the screen comes
 * from the active buffer; the PNG is painted from the same cells.
 */
#include "tests/unit/engine/forms/text_mode/text_browser.h"

#include <filesystem>
#include <fstream>

#include "platform/kit/canvas.h"
#include "platform/kit/path.h"
#include "platform/kit/typeface.h"

#include "board/forms/board.forms.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/post/hook_defaults.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/core/screen/screen_style.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/tables.h"
#include "engine/forms/text_mode/navigation.h"

namespace {

// Enough for the browser to take a key, and for a dialog that it opens to draw itself.
constexpr uint64_t kKeyTimeMs = 300;
// Bounds the searches of OpenTab and FocusOn, so that a tab or prompt that is never reached fails
// the test instead of looping for ever.
constexpr size_t kMaxPresses = 40;

// How the text screen looks on a console of 8 x 16 pixel cells, scaled up.
constexpr int kCellWidth = 10;
constexpr int kCellHeight = 20;
constexpr float kTextSize = 16;
// Measured down from the top of the cell: a character in row 2 has its baseline at 2 * 20 + 15 =
// 55.
constexpr float kBaseline = 15;

// The console's sixteen colours, as EFI numbers them.
constexpr kit::Color kConsoleColours[] = {
    0xff000000, 0xff0000aa, 0xff00aa00, 0xff00aaaa, 0xffaa0000, 0xffaa00aa, 0xffaa5500, 0xffaaaaaa,
    0xff555555, 0xff5555ff, 0xff55ff55, 0xff55ffff, 0xffff5555, 0xffff55ff, 0xffffff55, 0xffffffff,
};

// Loaded on the first call and kept by the static pointer, so the caller must not delete what it
// gets.
const kit::Typeface* ConsoleTypeface() {
  static const std::unique_ptr<kit::Typeface> typeface = [] {
    const Bytes data = ReadBuildFile("generated/fonts/monospace.ttf");
    return kit::Typeface::FromData(std::vector<uint8_t>(data.begin(), data.end()));
  }();
  return typeface.get();
}

// The font has no box-drawing characters; these are drawn as shapes, as a console font has them.
bool DrawShape(kit::Canvas& canvas, char16_t character, float x, float y, const kit::Paint& ink) {
  // (mx, my) is the middle of the cell, 5 across and 10 down. Lines run from there to the very
  // edge, so that those of neighbouring cells join up.
  const float w = kCellWidth, h = kCellHeight, mx = x + w / 2, my = y + h / 2;
  const auto rect = [&](float left, float top, float right, float bottom) {
    canvas.DrawRect(kit::Rect{left, top, right, bottom}, ink);
  };
  const auto triangle = [&](kit::Point a, kit::Point b, kit::Point c) {
    kit::Path path;
    path.MoveTo(a);
    path.LineTo(b);
    path.LineTo(c);
    path.Close();
    canvas.DrawPath(path, ink);
  };
  switch (character) {
    case u'─':
      rect(x, my, x + w, my + 1);
      return true;
    case u'│':
      rect(mx, y, mx + 1, y + h);
      return true;
    case u'┌':
      rect(mx, my, x + w, my + 1);
      rect(mx, my, mx + 1, y + h);
      return true;
    case u'┐':
      // The arm reaches one pixel past the middle to fill the corner where it meets the vertical
      // line.
      rect(x, my, mx + 1, my + 1);
      rect(mx, my, mx + 1, y + h);
      return true;
    case u'└':
      rect(mx, my, x + w, my + 1);
      rect(mx, y, mx + 1, my + 1);
      return true;
    case u'┘':
      rect(x, my, mx + 1, my + 1);
      rect(mx, y, mx + 1, my + 1);
      return true;
    case u'█':
      rect(x, y, x + w, y + h);
      return true;
    case u'░':
      // One-pixel lines at 1, 4, 7 and so on down to 19 give seven stripes in a cell 20 high.
      for (float row = y + 1; row < y + h; row += 3) rect(x + 1, row, x + w - 1, row + 1);
      return true;
    case u'▲':
      triangle({mx, y + 5}, {x + w - 1, y + h - 5}, {x + 1, y + h - 5});
      return true;
    case u'▼':
      triangle({x + 1, y + 5}, {x + w - 1, y + 5}, {mx, y + h - 5});
      return true;
    case u'►':
      triangle({x + 1, y + 4}, {x + w - 1, my}, {x + 1, y + h - 4});
      return true;
    case u'◄':
      triangle({x + w - 1, y + 4}, {x + 1, my}, {x + w - 1, y + h - 4});
      return true;
    default:
      // Tells the caller to draw the character from the font instead.
      return false;
  }
}

// Paints each cell's background and character into a bitmap, then lends the pixels to the fake
// display, whose SavePng writes the file.
void SaveScreenPng(const std::filesystem::path& path) {
  const ScreenBuffer& screen = ScreenActiveBuffer();
  kit::Bitmap bitmap;
  ASSERT_TRUE(bitmap.Allocate(static_cast<int>(EngineTextScreen().ScreenColumns) * kCellWidth,
                              static_cast<int>(EngineTextScreen().ScreenRows) * kCellHeight));
  bitmap.Erase(kit::kBlack);
  kit::Canvas canvas(bitmap);
  for (size_t row = 0; row < EngineTextScreen().ScreenRows; ++row) {
    for (size_t column = 0; column < EngineTextScreen().ScreenColumns; ++column) {
      const size_t cell = row * EngineTextScreen().ScreenColumns + column;
      // An attribute holds the background in bits 4 to 6 and the foreground in the low four: 0x1F
      // is colour 15, white, on colour 1, blue.
      const uint8_t attribute = screen.attributes[cell];
      const float x = static_cast<float>(column * kCellWidth);
      const float y = static_cast<float>(row * kCellHeight);
      canvas.DrawRect(kit::Rect{x, y, x + kCellWidth, y + kCellHeight},
                      {.color = kConsoleColours[attribute >> 4 & 0x07]});
      const kit::Paint ink = {.color = kConsoleColours[attribute & 0x0F],
                              .typeface = ConsoleTypeface(),
                              .text_size = kTextSize};
      const char16_t character = screen.characters[cell];
      // Blanks, and the 0 that follows a wide character, need no ink beyond the background.
      if (character > u' ' && !DrawShape(canvas, character, x, y, ink)) {
        canvas.DrawCharacter(character, {x, y + kBaseline}, ink);
      }
    }
  }
  fake::GraphicsDevice& display = fake::Display();
  // A copy, since SetModes replaces the list; the display gets it back at the end, so the
  // picture's size does not stay behind as a mode.
  const std::vector<fake::Resolution> modes = display.modes;
  display.SetModes(
      {{static_cast<uint32_t>(bitmap.Width()), static_cast<uint32_t>(bitmap.Height())}});
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x)
      display.pixels[y * bitmap.Width() + x] = bitmap.At(x, y);
  }
  // EXPECT rather than ASSERT, so that the modes are restored even when the file cannot be
  // written.
  EXPECT_TRUE(display.SavePng(path.string()));
  display.SetModes(modes);
}

}  // namespace

// Encodes each 16-bit unit by itself in one, two or three bytes. For example, U+2500 gives 0xE0 |
// 2, 0x80 | 0x14 and 0x80 | 0, that is E2 94 80.
std::string ToUtf8(std::u16string_view text) {
  std::string utf8;
  for (const char16_t c : text) {
    if (c < 0x80) {
      utf8.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      utf8.push_back(static_cast<char>(0xC0 | c >> 6));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      utf8.push_back(static_cast<char>(0xE0 | c >> 12));
      utf8.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return utf8;
}

testing::AssertionResult Holds(std::u16string_view screen, std::u16string_view text) {
  if (screen.find(text) != std::u16string_view::npos) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\"" << ToUtf8(text) << "\" is not on the screen:\n"
                                     << ToUtf8(screen);
}

void TextBrowser::SetUp() {
  ASSERT_NO_FATAL_FAILURE(SystemInSetup::SetUp());
  // As on entering setup: the menu's links become the tabs, and the menu itself none.
  SetupFilterControlsAtEntry();
  ASSERT_EQ(ScreenBufferAllocate(), EFI_SUCCESS);
  ASSERT_EQ(ScreenStyleSelect(), EFI_SUCCESS);
  PatchTitleAndVersionStrings();
  // The board takes the setup service for the graphical setup, which hides what only a text-mode
  // browser can edit.
  const board_forms::BrowserStore text_mode = {.graphical = 0};
  ASSERT_EQ(
      VarCacheSetValueQuiet(board_forms::VariableNumber::kBrowser, 0, sizeof text_mode, &text_mode),
      EFI_SUCCESS);
  ScreenClear();

  application_ = std::make_unique<ApplicationObject>();
  // Only a plain pointer is stored here; application_ remains the owner.
  EngineForms().CurrentApplication = application_.get();
  ASSERT_EQ(application_->Initialize(), EFI_SUCCESS);
  const std::vector<PageId> tabs = PageListTabs();
  ASSERT_FALSE(tabs.empty());
  ASSERT_TRUE(application_->ShowPage(tabs.front(), PageChange::kTab));
  // Started last, because RunBrowser uses the application at once and draws its current page
  // before it takes a key.
  loop_ = std::make_unique<fake::Task>([this] { RunBrowser(); });
  Wait(kKeyTimeMs);
}

void TextBrowser::TearDown() {
  // The loop goes first: its task holds references into the application, which must outlive it.
  loop_.reset();
  application_.reset();
}

// What a text-mode front end would do around the browser: offer each action to the page and then
// to the application, and draw the page after anything that was done.
void TextBrowser::RunBrowser() {
  ApplicationObject& browser = *application_;
  ActionObject& action = browser.Action();
  // Starts as true so that the first page is drawn before any action arrives; the loop ends once
  // the browser sets exit.
  for (bool draw = true; !browser.exit;) {
    // The current page is looked up anew on each pass, since the last action may have shown
    // another one.
    if (draw && browser.CurrentPage()) {
      browser.CurrentPage()->Draw();
      browser.redraw = false;
      ScreenFlush();
    }
    // The same action object serves every pass, so what the last one left in it has to go first.
    action.ClearAction();
    draw = !EFI_ERROR(action.GetAction());
    // Without an action there is nothing to handle or redraw, and the loop goes back to ask again.
    if (!draw) continue;
    PageObject* page = browser.CurrentPage();
    // An error from the page means that it did not take the action; only then does the application
    // get it.
    if (!page || EFI_ERROR(page->HandleAction(action))) browser.HandleAction(action);
  }
}

void TextBrowser::Press(uint16_t scan_code, char16_t character) {
  // A scan code other than 0 wins and the character is ignored. SCAN_NULL is 0 too, so
  // Press(SCAN_NULL, u'\b') sends the character.
  if (scan_code != kNoScan) {
    fake::Keyboard().Press(scan_code);
  } else {
    fake::Keyboard().PressChar(character);
  }
  Wait(kKeyTimeMs);
}

void TextBrowser::Type(std::u16string_view text) {
  // Each character gets its own wait, so the browser has had time for one before the next arrives.
  for (const char16_t character : text) Press(character);
}

void TextBrowser::Wait(uint64_t milliseconds) {
  // The task ends only when RunBrowser returns, so any other outcome means that no further key
  // would be answered.
  ASSERT_EQ(loop_->RunFor(milliseconds), fake::Outcome::kRunning) << "the browser has stopped";
}

std::u16string TextBrowser::Row(size_t row) {
  const ScreenBuffer& screen = ScreenActiveBuffer();
  std::u16string text;
  for (size_t column = 0; column < EngineTextScreen().ScreenColumns; ++column) {
    const char16_t character = screen.characters[row * EngineTextScreen().ScreenColumns + column];
    // Dropping it shortens the text, so to the right of a wide character an index into the row is
    // smaller than the screen column.
    if (character != 0) text.push_back(character);  // 0 follows a wide character.
  }
  // In a blank row the search gives npos, and npos + 1 wraps to 0, which leaves an empty string.
  return text.substr(0, text.find_last_not_of(u' ') + 1);
}

std::u16string TextBrowser::Screen() {
  std::u16string text;
  for (size_t row = 0; row < EngineTextScreen().ScreenRows; ++row)
    text += Row(row) + (row + 1 < EngineTextScreen().ScreenRows ? u"\n" : u"");
  return text;
}

size_t TextBrowser::RowOf(std::u16string_view text) {
  for (size_t row = 0; row < EngineTextScreen().ScreenRows; ++row) {
    if (Row(row).find(text) != std::u16string::npos) return row;
  }
  return EngineTextScreen().ScreenRows;
}

std::u16string TextBrowser::SaveScreen(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(VORN_BUILD_DIR) / "text_screens";
  // An output stream creates the file but not the folder that it lies in.
  std::filesystem::create_directories(folder);
  const std::u16string screen = Screen();
  std::ofstream(folder / (name + ".txt")) << ToUtf8(screen) << '\n';
  SaveScreenPng(folder / (name + ".png"));
  return screen;
}

std::u16string TextBrowser::PageTitle() {
  const PageRecord& page = Page().Record();
  // A title that the string lookup does not find reads as empty.
  return HiiGetStringById(page.handle, page.title).value_or(u"");
}

std::u16string TextBrowser::Focused() {
  const ControlBase* control = MainFrame().SelectedControl();
  // A control can be selected without having the focus, and then counts as none.
  if (!control || !control->HasFocus()) return u"";
  return HiiGetStringById(control->Record().handle, IfrGetPromptId(control->Record().opcode))
      .value_or(u"");
}

void TextBrowser::OpenTab(std::u16string_view title) {
  // The title is compared before each press, so a tab that is already on show takes no key.
  for (size_t i = 0; i < kMaxPresses && PageTitle() != title; ++i) Press(SCAN_RIGHT);
  ASSERT_EQ(PageTitle(), title);
}

void TextBrowser::FocusOn(std::u16string_view prompt) {
  for (size_t i = 0; i < kMaxPresses && Focused() != prompt; ++i) Press(SCAN_DOWN);
  // The screen goes into the message, to show which prompts were there when the search gave up.
  ASSERT_EQ(Focused(), prompt) << ToUtf8(Screen());
}
