// A rectangle of the text-mode page that holds a list of controls.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/forms/ui/control_base.h"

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
