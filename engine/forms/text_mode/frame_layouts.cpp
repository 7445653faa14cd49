/*
 * Holds the fixed positions, sizes and colours of the page's frames, in one table for the basic
 * screen and one for the wide. FrameLayoutTable picks the table by the current screen style at
 * each call, and FrameLayoutFind searches that same table by type.
 */
#include "engine/forms/text_mode/frame_layouts.h"

#include <algorithm>

#include "engine/core/screen/screen_buffer.h"
#include "engine/core/screen/screen_style.h"

namespace {

// The foreground fills the low four bits and the background the high ones, so the two can be
// joined with OR: 0x0F and 0x10 give 0x1F.
struct Colours {
  uint8_t foreground;
  uint8_t background;
};
constexpr Colours kWhiteOnBlue = {0x0F, 0x10};
constexpr Colours kGreyOnBlue = {0x07, 0x10};
constexpr Colours kBlueOnGrey = {0x01, 0x70};

// Takes left before top, as the table columns do. Fields not named here keep their defaults.
constexpr FrameLayout Frame(FrameType type, uint8_t width, uint8_t height, uint8_t left,
                            uint8_t top, Colours colours) {
  return {.type = type,
          .width = width,
          .height = height,
          .top = top,
          .left = left,
          .foreground = colours.foreground,
          .background = colours.background};
}

// clang-format off
constexpr FrameLayout kBasicLayouts[] = {
    //    type                      width height left top
    Frame(FrameType::kTitle,           80,     1,   0,  0, kWhiteOnBlue),
    Frame(FrameType::kPageTabs,        80,     1,   0,  1, kGreyOnBlue),
    Frame(FrameType::kMain,            51,    20,   1,  3, kBlueOnGrey),
    Frame(FrameType::kHelp,            25,     9,  54,  3, kBlueOnGrey),
    Frame(FrameType::kNavigationHelp,  25,     9,  54, 13, kBlueOnGrey),
    Frame(FrameType::kBottomLine,      80,     1,   0, 23, kGreyOnBlue),
};

// The main frame's scroll bar lies just outside its width, so the help must leave that column
// free: the frame covers columns 1 to 64, the bar takes 65 and the help starts at 67.
constexpr FrameLayout kWideLayouts[] = {
    Frame(FrameType::kTitle,          100,     1,   0,  0, kWhiteOnBlue),
    Frame(FrameType::kPageTabs,       100,     1,   0,  1, kGreyOnBlue),
    Frame(FrameType::kMain,            64,    26,   1,  3, kBlueOnGrey),
    Frame(FrameType::kHelp,            32,    11,  67,  3, kBlueOnGrey),
    Frame(FrameType::kNavigationHelp,  32,    13,  67, 16, kBlueOnGrey),
    Frame(FrameType::kBottomLine,     100,     1,   0, 30, kGreyOnBlue),
};
// clang-format on

}  // namespace

std::span<const FrameLayout> FrameLayoutTable() {
  return EngineTextScreen().CurrentScreenStyle.wide ? kWideLayouts : kBasicLayouts;
}

// The reference points into a constant table and stays valid, but after a change of screen style
// it still describes the former layout.
const FrameLayout& FrameLayoutFind(FrameType type) {
  const std::span<const FrameLayout> table = FrameLayoutTable();
  return *std::ranges::find(table, type, &FrameLayout::type);
}
