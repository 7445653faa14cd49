// A rectangle of the text-mode page that holds a list of controls: it lays them out, scrolls them
// and moves the focus among them.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/forms/text_mode/frame_view.h"
#include "engine/forms/ui/control_base.h"

// Its members are the FrameObjectMethods: Initialize, AddControl, Draw, HandleAction, and
// SetCallback from ObjectBase; construction and the destructor stand for Create and Destroy.
class FrameObject : public ObjectBase {
 public:
  void Initialize(const FrameLayout& frame_layout, PageId page_id);

  // EFI_UNSUPPORTED for a record that has no text-mode control.
  EFI_STATUS AddControl(const ControlRecord& record);

  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(ActionObject& action) override;

  // False when the control refuses the focus.
  bool FrameFocusControl(size_t index);
  // Focuses the control that shows `record`, if there is one, and scrolls to it.
  void Reveal(const ControlRecord& record);
  void ScrollToTop();

  // Keeps the scroll position and the focus of the frame that this one replaces.
  void TakePlaceFrom(const FrameObject& old);

  ControlBase* SelectedControl() const { return selected ? controls[*selected].get() : nullptr; }
  // The selected control while it has a popup or an edit open.
  ControlBase* ActiveControl() const;
  // The frame less its border.
  ScreenRect Interior() const;

  FrameLayout layout;
  std::vector<std::unique_ptr<ControlBase>> controls;
  std::optional<size_t> selected;

 private:
  enum class Direction { kUp, kDown };

  void Measure();
  void DrawControls();
  void DrawScrollBar() const;

  EFI_STATUS HandleKey(ActionObject& action);
  EFI_STATUS HandleTimer(ActionObject& action);
  EFI_STATUS Navigate(ActionCode code);

  void Step(Direction direction);
  bool FocusInView(Direction direction, std::optional<size_t> beyond = std::nullopt);
  void RefocusInView(Direction direction);
  void DropFocus();

  PageId page_id_ = kRootPageId;
  FrameView view_;
};

// The ways to fill a frame. Each draws its colours from the scheme in force.
EFI_STATUS FrameLoadPageControls(FrameObject& frame, const PageRecord& page);
EFI_STATUS FrameAddTextArea(FrameObject& frame, FrameType kind);
EFI_STATUS FrameAddPageTabs(FrameObject& frame, const PageRecord& page);
