#include "engine/forms/text_mode/click_areas.h"

#include "engine/core/post/action_code.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/core/screen/special_commands.h"
#include "engine/forms/text_mode/application.h"
#include "engine/forms/text_mode/frame_layouts.h"

namespace {

void ClickMainFrame(const ActionMouseData& mouse) {
  if (mouse.kind != MouseEventKind::kRightClick) return;
  EngineForms().CurrentApplication->exit = SpecialControlDiscardHandler();
}

// A line of the navigation help does what it says of its key.
void ClickNavigationHelp(const ActionMouseData& mouse) {
  const SpecialCommand line{mouse.row - FrameLayoutFind(FrameType::kNavigationHelp).top};
  if (SpecialControlExitHandler(line, MapMouseToAction(&mouse)))
    EngineForms().CurrentApplication->exit = true;
}

// The table holds the areas of each screen size in turn.
constexpr size_t kAreasPerScreen = 3;
enum ScreenOfAreas : size_t { kWideScreenAreas, kBasicScreenAreas };

constexpr HotClickEntry kHotClicks[] = {
    // 100 x 31
    {{1, 3, 65, 29}, ClickMainFrame},
    {{67, 3, 99, 14}, [](const ActionMouseData&) {}, 1},
    {{67, 16, 99, 29}, ClickNavigationHelp, 1},
    // 80 x 24
    {{1, 3, 52, 21}, ClickMainFrame},
    {{54, 3, 78, 11}, [](const ActionMouseData&) {}, 1},
    {{54, 13, 78, 21}, ClickNavigationHelp, 1},
    {},
};

}  // namespace

constinit const std::span<const HotClickEntry> HotClickTable = kHotClicks;

bool HotClickIsOnScreen(size_t row) {
  switch (row / kAreasPerScreen) {
    case kWideScreenAreas:
      return EngineTextScreen().ScreenColumns == kMaxScreenColumns &&
             EngineTextScreen().ScreenRows == kMaxScreenRows;
    case kBasicScreenAreas:
      return EngineTextScreen().ScreenColumns == kBasicScreenColumns &&
             EngineTextScreen().ScreenRows == kBasicScreenRows;
    default:
      return false;
  }
}
