// What each kind of frame is filled with.

#include "engine/core/hii/hii_strings.h"
#include "engine/core/screen/frame_helpers.h"
#include "engine/core/setup_data/setup_data.h"
#include "engine/forms/text_mode/controls/command_controls.h"
#include "engine/forms/text_mode/frame_object.h"
#include "engine/forms/ui/subtitle_control.h"
#include "strings/core.h"
#include "strings/text_mode.h"

namespace {

struct CommandLine {
  StringId prompt;
  StringId help;
};

// What the root page shows in place of its links.
constexpr CommandLine kCommandLines[] = {
    {Str::kTextFailSafeDefaults, Str::kTextFailSafeDefaults},
    {Str::kTextDefaultsTitle, Str::kTextDefaultsTitle},
    {Str::kTextSaveTitle, Str::kTextSaveData},
    {Str::kTextQuitTitle, Str::kTextAbandonData},
    {Str::kTextSaveAndReset, Str::kTextSaveData},
    {Str::kTextResetWithoutSaving, Str::kTextAbandonData},
};

// The page replaces the title and the help as it draws.
StringId FirstTextOf(FrameType kind) {
  if (kind == FrameType::kNavigationHelp) return Str::kTextNavigationHelp;
  return kind == FrameType::kBottomLine ? CompiledSetupData().screen.version_line : 0;
}

}  // namespace

EFI_STATUS FrameLoadPageControls(FrameObject& frame, const PageRecord& page) {
  if (page.page_id == kRootPageId) {
    for (const auto [prompt, help] : kCommandLines)
      frame.AddControl(CommandRecordFor(prompt, help));
  } else {
    // Checks, rules and the like have no control.
    for (const ControlRecord* record : page.controls) frame.AddControl(*record);
  }
  return EFI_SUCCESS;
}

EFI_STATUS FrameAddTextArea(FrameObject& frame, FrameType kind) {
  if (kind < FrameType::kTitle || kind > FrameType::kBottomLine) return EFI_UNSUPPORTED;
  std::unique_ptr<SubtitleControl> text(new (std::nothrow) SubtitleControl);
  if (!text) return EFI_OUT_OF_RESOURCES;
  RETURN_IF_ERROR(text->Initialize(SubtitleRecordFor(kEnginePackage, FirstTextOf(kind))));

  // The help leaves a column for its scroll marks.
  const bool is_help = kind == FrameType::kHelp;
  const ScreenRect area = frame.Interior();
  text->SetFrameType(frame.layout.type);
  text->SetAttributes(frame.layout.foreground, frame.layout.background);
  text->SetPosition(static_cast<uint16_t>(area.left), static_cast<uint16_t>(area.top));
  text->SetDimensions(static_cast<uint16_t>(area.right - area.left + (is_help ? 0 : 1)),
                      static_cast<uint16_t>(area.bottom - area.top + 1));
  if (kind == FrameType::kTitle || kind == FrameType::kBottomLine) {
    text->SetAlignment(ScreenAlignment::kCentre);
  }
  // It takes no focus, yet has to hear the keys that scroll it.
  if (is_help) frame.selected = frame.controls.size();
  FrameAppendControl(frame, std::move(text));
  return EFI_SUCCESS;
}

EFI_STATUS FrameAddPageTabs(FrameObject& frame, const PageRecord& page) {
  ControlRecord record = SubtitleRecordFor(page.handle, page.title);
  record.type = ControlType::kPageTabs;
  record.page_id = page.page_id;
  return frame.AddControl(record);
}
