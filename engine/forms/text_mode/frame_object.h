// A rectangle of the text-mode page that holds a list of controls.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/forms/ui/control_base.h"

enum class FrameType : uint32_t {
  kMain = 0,
  kTitle = 1,
  kHelp = 2,
  kNavigationHelp = 3,
  kPageTabs = 4,
  kBottomLine = 5,
  kBlank = 7,
};

struct FrameLayout {
  FrameType type = FrameType::kMain;
  uint8_t foreground = 0;
  uint8_t background = 0;
};

class FrameObject {
 public:
  FrameLayout layout;
  std::vector<std::unique_ptr<ControlBase>> controls;
  std::optional<size_t> selected;
};

// The ways to fill a frame. Each draws its colours from the scheme in force.
EFI_STATUS FrameLoadPageControls(FrameObject& frame, const PageRecord& page);
EFI_STATUS FrameAddTextArea(FrameObject& frame, FrameType kind);
EFI_STATUS FrameAddPageTabs(FrameObject& frame, const PageRecord& page);
