#include "gui/toolkit/views/first_frame_watch.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/lib/speed_marks.h"
#include "gui/toolkit/text/label.h"
#include "gui/toolkit/views/view.h"
#include "gui/toolkit/views/window_manager.h"
#include "tests/fake/inspect.h"
#include "tests/support/toolkit_rig.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

constexpr std::string_view kDrawnLate = "speed: drawn after first frame: ";
constexpr std::string_view kEnded = "speed: first frame watch ended";

class FirstFrameWatchTest : public ToolkitRig {
 protected:
  static CLabel* Line(CView* parent, int32_t y, std::u16string_view text) {
    auto* label = CreateComponent<CLabel>(parent);
    label->GetView()->SetPosition(10, y);
    label->GetView()->SetSize(300, 24);
    label->GetView()->SetForegroundColor(kit::kWhite);
    label->SetText(text);
    return label;
  }

  // The screen as the setup key finds it, drawn whole once the key is seen.
  void FirstFrame() {
    Settle();
    fake::StatusCodes().clear();
    SpeedMarkSetupKey();
    CWindowManager::Instance().InvalidateScreen();
    Settle();
  }

  static std::vector<std::string> Lines(std::string_view prefix) {
    std::vector<std::string> lines;
    for (const auto& code : fake::StatusCodes()) {
      if (code.text.starts_with(prefix)) lines.push_back(code.text.substr(prefix.size()));
    }
    return lines;
  }
};

// The boot list that comes a moment after the rest is named as it ends up, or as it was drawn if it
// is gone by then; the clock that ticks meanwhile is not, nor what a view below a live one draws.
TEST_F(FirstFrameWatchTest, NamesWhatIsDrawnAfterTheFirstFrameButTheLiveViews) {
  CLabel* boot_entry = Line(Desktop(), 100, u"");
  CLabel* gone = Line(Desktop(), 140, u"");
  CLabel* clock = Line(Desktop(), 20, u"12:00:00");
  clock->GetView()->SetLive(true);
  CView* reading_panel = CView::Create(Desktop());
  reading_panel->SetSize(400, 100);
  reading_panel->SetPosition(0, 200);
  reading_panel->SetLive(true);
  CLabel* reading = Line(reading_panel, 10, u"CPU FAN 1200 RPM");
  FirstFrame();
  EXPECT_THAT(Lines(kDrawnLate), IsEmpty()) << "the first frame itself is not late";

  Advance(200, 100);
  boot_entry->SetText(u"Loading");
  gone->SetText(u"Please wait");
  clock->SetText(u"12:00:01");
  reading->SetText(u"CPU FAN 1210 RPM");
  Settle();
  gone->GetView()->RemoveFromParent();
  boot_entry->SetText(u"Windows Boot Manager");  // The same view again.
  Advance(3000, 100);
  boot_entry->SetText(u"UEFI: USB");  // Too late to count.
  Settle();

  EXPECT_THAT(Lines(kDrawnLate),
              ElementsAre(MatchesRegex("CLabel \"Windows Boot Manager\" at 10,100 300x24, "
                                       "2[0-9]{2} ms after it\n"),
                          MatchesRegex("CLabel \"Please wait\" at 10,140 300x24, "
                                       "2[0-9]{2} ms after it\n")));
  EXPECT_THAT(Lines(kEnded), ElementsAre(MatchesRegex(" after 3[0-9]{3} ms \\(time over\\), "
                                                      "2 views drawn\n")));
}

// A key ends the watch, since what follows answers it; Del, which opened setup and may still be
// coming, does not. Without the setup key there is no watch at all.
TEST_F(FirstFrameWatchTest, EndsAtTheFirstKeyButDel) {
  CLabel* line = Line(Desktop(), 100, u"Boot Priority");
  Settle();
  CWindowManager::Instance().InvalidateScreen();
  line->SetText(u"Drawn without a setup key");
  Settle();
  EXPECT_THAT(fake::StatusCodes(),
              testing::Each(testing::Field(&fake::StatusCode::text,
                                           testing::Not(testing::StartsWith("speed: drawn")))));

  FirstFrame();
  Press(keys::kDelete);
  line->SetText(u"After Del");
  Settle();
  Press(keys::kDown);
  line->SetText(u"After Down");
  Settle();
  EXPECT_THAT(
      Lines(kDrawnLate),
      ElementsAre(MatchesRegex("CLabel \"After Del\" at 10,100 300x24, [0-9]+ ms after it\n")));
  EXPECT_THAT(Lines(kEnded), ElementsAre(MatchesRegex(" after [0-9]+ ms \\(user input\\), "
                                                      "1 views drawn\n")));
}

}  // namespace
