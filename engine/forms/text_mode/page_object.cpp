#include "engine/forms/text_mode/page_object.h"

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/screen/frame_helpers.h"
#include "engine/core/screen/page_history.h"
#include "engine/core/setup_data/setup_data.h"
#include "engine/forms/loader/package_queue.h"
#include "engine/forms/tables.h"
#include "engine/forms/text_mode/application.h"
#include "engine/forms/text_mode/frame_layouts.h"
#include "engine/forms/text_mode/navigation.h"
#include "engine/forms/ui/subtitle_control.h"

namespace {

constexpr FrameType kInputOrder[] = {FrameType::kMain,     FrameType::kTitle,
                                     FrameType::kHelp,     FrameType::kNavigationHelp,
                                     FrameType::kPageTabs, FrameType::kBottomLine};

}  // namespace

EFI_STATUS PageObject::Initialize(const PageRecord& record) {
  page_id = record.page_id;
  EFI_STATUS status = EFI_SUCCESS;
  for (const FrameLayout& layout : FrameLayoutTable()) {
    FrameObject& frame = frames.emplace_back();
    frame.Initialize(layout, page_id);
    status = FrameInitByType(frame, record);
  }
  return status;
}

const PageRecord& PageObject::Record() const { return EngineForms().PageTable[page_id]; }

FrameObject& PageObject::Frame(FrameType type) {
  return *std::ranges::find(frames, type, [](const auto& frame) { return frame.layout.type; });
}

void PageObject::TakePlaceFrom(PageObject& old) {
  Frame(FrameType::kMain).TakePlaceFrom(old.Frame(FrameType::kMain));
}

EFI_STATUS PageObject::Draw() {
  if (EngineForms().CurrentApplication && EngineForms().CurrentApplication->redraw) {
    EngineForms().CurrentApplication->page_change = PageChange::kNone;
  }
  if (PageHasActiveControl(*this)) return Frame(FrameType::kMain).Draw();

  UpdateTitle();
  for (FrameObject& frame : frames) {
    // Only now, because drawing the main frame may have moved the focus.
    if (frame.layout.type == FrameType::kHelp) UpdateHelp();
    frame.Draw();
  }
  return EFI_SUCCESS;
}

void PageObject::ShowText(FrameType frame, EFI_HII_HANDLE handle, StringId text) {
  for (const auto& control : Frame(frame).controls) {
    static_cast<SubtitleControl&>(*control).SetString(handle, text);
  }
}

void PageObject::UpdateTitle() {
  if (Record().title_line != 0) {
    ShowText(FrameType::kTitle, Record().handle, Record().title_line);
  } else {
    ShowText(FrameType::kTitle, kEnginePackage, CompiledSetupData().screen.title_line);
  }
}

void PageObject::UpdateHelp() {
  const ControlBase* control = Frame(FrameType::kMain).SelectedControl();
  if (control && control->HasFocus()) {
    ShowText(FrameType::kHelp, control->Record().handle, control->Record().help);
  } else {
    ShowText(FrameType::kHelp, kEnginePackage, 0);
  }
}

EFI_STATUS PageObject::HandleAction(ActionObject& action) {
  const EFI_STATUS status = Dispatch(action);
  if (!EngineForms().CurrentApplication || !PackageQueuePending() || PageHasActiveControl(*this))
    return status;
  PackageNotifyQueueApply();
  EngineForms().CurrentApplication->ReloadPages();  // Destroys this page.
  return EFI_SUCCESS;
}

EFI_STATUS PageObject::Dispatch(ActionObject& action) {
  for (const FrameType type : kInputOrder) {
    if (EFI_ERROR(Frame(type).HandleAction(action))) continue;
    // A change of tab starts the history afresh: Esc on a tab leaves setup.
    if (EngineForms().CurrentApplication && type != FrameType::kPageTabs) {
      PageHistoryPush(page_id, EngineForms().CurrentApplication->CurrentPageId());
    }
    return EFI_SUCCESS;
  }
  if (PageIsModal(page_id)) {
    if (action.IsKey()) action.ClearAction();
    return EFI_UNSUPPORTED;
  }
  return action.Code() == ActionCode::kAbort ? PageLeave() : EFI_UNSUPPORTED;
}
