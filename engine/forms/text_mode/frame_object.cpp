/*
 * Builds a frame's controls from records, draws them and routes input to them. Measure is the
 * hinge: it evaluates which controls are shown and how tall they are, hands this to the view and
 * repairs the focus, so drawing, navigation and Reveal run it before they use the view. A key goes
 * to the selected control first, and only the main frame uses a refused key to move the focus or
 * scroll.
 */
#include "engine/forms/text_mode/frame_object.h"

#include <algorithm>

#include "engine/core/screen/frame_helpers.h"
#include "engine/forms/hot_keys.h"
#include "engine/forms/tables.h"
#include "engine/forms/ui/cell_text.h"
#include "engine/forms/ui/control_type_table.h"
#include "engine/front_end.h"

namespace {

constexpr uint8_t kScrollBarAttribute = 0x71;

bool IsHotKey(const ActionObject& action) {
  return std::ranges::any_of(HotKeyTable, [&](const HotKeyEntry& entry) {
    return action.Matches({entry.key.ScanCode, entry.key.UnicodeChar, entry.shift_state});
  });
}

}  // namespace

void FrameObject::Initialize(const FrameLayout& frame_layout, PageId page_id) {
  layout = frame_layout;
  page_id_ = page_id;
}

// The control joins the list only after it has initialized, so a failure leaves the frame
// unchanged. It starts one row high, below those already added; in the main frame, drawing later
// replaces both position and height.
EFI_STATUS FrameObject::AddControl(const ControlRecord& record) {
  const ControlTypeRow* row = ControlTypeFind(record.type);
  if (!row) return EFI_UNSUPPORTED;
  std::unique_ptr<ControlBase> control = row->Create();
  if (!control) return EFI_OUT_OF_RESOURCES;
  RETURN_IF_ERROR(control->Initialize(record));

  control->SetDimensions(layout.type == FrameType::kPageTabs ? layout.width : layout.ControlWidth(),
                         1);
  control->SetFrameType(layout.type);
  control->SetPosition(layout.ControlColumn(), static_cast<uint16_t>(layout.top + controls.size()));
  FrameAppendControl(*this, std::move(control));
  return EFI_SUCCESS;
}

ControlBase* FrameObject::ActiveControl() const {
  ControlBase* control = SelectedControl();
  return control && control->IsPopupOpen() ? control : nullptr;
}

// Right and bottom are inclusive. A frame at left 1 with width 51 spans columns 1 to 51, or 2 to
// 50 with a border.
ScreenRect FrameObject::Interior() const {
  const size_t inset = layout.border ? 1 : 0;
  return {layout.left + inset, layout.top + inset, layout.left + layout.width - 1 - inset,
          layout.top + layout.height - 1 - inset};
}

// Drawing.

EFI_STATUS FrameObject::Draw() {
  if (!layout.shown) return EFI_UNSUPPORTED;
  // While a popup or an edit is open only its control is drawn, as filling the frame would paint
  // over it.
  if (ControlBase* active = ActiveControl()) return active->Draw();

  ScreenFillRect(Interior(), layout.foreground | layout.background);
  if (layout.type == FrameType::kMain) {
    DrawControls();
    DrawScrollBar();
  } else {
    for (const auto& control : controls) control->Draw();
  }
  return controls.empty() ? EFI_UNSUPPORTED : EFI_SUCCESS;
}

void FrameObject::Measure() {
  const size_t rows = Interior().bottom - Interior().top + 1;
  std::vector<FrameSlot> slots;
  for (const auto& control : controls) {
    // A hidden control gets a slot too, so that indices in the view and in `controls` stay the
    // same.
    FrameSlot& slot =
        slots.emplace_back(FrameSlot{.condition = ControlEvalCondition(control->Record())});
    if (!slot.IsShown()) continue;
    // The upper limit keeps a control from being taller than the frame, and the lower one gives a
    // shown control at least one row.
    slot.height = std::clamp<size_t>(control->GetControlHeight(layout), 1, rows);
    control->SetDimensions(layout.ControlWidth(), static_cast<uint16_t>(slot.height));
  }

  // This has to be asked before view_.Measure replaces the old slots.
  const bool was_in_view = selected && view_.Contains(*selected);
  view_.Measure(std::move(slots), rows);
  if (!selected) return;
  // A control that others have pushed out takes the view along; one that is gone gives way.
  const bool keeps_focus = !EFI_ERROR(SelectedControl()->SetFocus(true));
  if (keeps_focus && was_in_view) view_.ScrollTo(*selected);
  if (!keeps_focus || !view_.Contains(*selected)) RefocusInView(Direction::kDown);
}

void FrameObject::DrawControls() {
  Measure();
  auto row = static_cast<uint16_t>(Interior().top);
  for (size_t index = view_.First(); index <= view_.Last(); ++index) {
    if (!view_.IsShown(index)) continue;
    ControlBase& control = *controls[index];
    control.SetPosition(layout.ControlColumn(), row);
    control.Draw();
    row += control.Height();
  }
}

// The bar stands in the column right of the frame. With top 3 and height 20 it covers rows 3 to
// 21, and the arrows leave a track of 17. If the first 20 of 40 rows are in view, the thumb ends
// at 20 * 17 / 40 = 8 and fills cells 0 to 7. The limits keep it at least one cell long.
void FrameObject::DrawScrollBar() const {
  const size_t column = layout.left + layout.width;
  const size_t top = layout.top;
  const size_t bottom = top + layout.height - 2;
  ScreenFillRect({column, top, column, bottom}, kScrollBarAttribute);
  if (!view_.Scrolls()) return;

  const size_t track = bottom - top - 1;
  const size_t thumb_end =
      std::max<size_t>(view_.RowsBefore(view_.Last() + 1) * track / view_.TotalRows(), 1);
  const size_t thumb_begin =
      std::min(view_.RowsBefore(view_.First()) * track / view_.TotalRows(), thumb_end - 1);
  ScreenDrawText(column, top, kScrollBarAttribute, u"▲");
  for (size_t i = 0; i < track; ++i) {
    const bool in_thumb = i >= thumb_begin && i < thumb_end;
    ScreenDrawText(column, top + 1 + i, kScrollBarAttribute, in_thumb ? u"█" : u"░");
  }
  ScreenDrawText(column, bottom, kScrollBarAttribute, u"▼");
}

// Input.

EFI_STATUS FrameObject::HandleAction(ActionObject& action) {
  if (controls.empty()) return EFI_UNSUPPORTED;
  if (action.IsTimer()) return HandleTimer(action);
  return action.IsKey() ? HandleKey(action) : EFI_UNSUPPORTED;
}

EFI_STATUS FrameObject::HandleTimer(ActionObject& action) {
  EFI_STATUS status = EFI_UNSUPPORTED;
  for (const auto& control : controls) {
    // No early exit: the timer has to reach all controls, and one that handles it is enough for
    // success.
    if (!EFI_ERROR(control->HandleAction(action))) status = EFI_SUCCESS;
  }
  return status;
}

EFI_STATUS FrameObject::HandleKey(ActionObject& action) {
  const ActionCode code = action.Code();  // A message box on the way clears the action.
  ControlBase* control = SelectedControl();
  if (control && !EFI_ERROR(control->HandleAction(action))) return EFI_SUCCESS;
  if (layout.type != FrameType::kMain) return EFI_UNSUPPORTED;
  if (ActiveControl()) {
    action.ClearAction();  // No tab or hot key may act behind an open popup.
    return EFI_UNSUPPORTED;
  }

  const PageRecord* page = PageFind(page_id_);
  // The page's consistency check runs only for keys with an action code or hot keys. If it reports
  // a problem, the action is cleared for later handlers, but the saved code still moves the focus.
  if ((code != ActionCode::kNone || IsHotKey(action)) && page && PageCheckInconsistentIf(*page)) {
    action.ClearAction();
  }
  return Navigate(code);
}

EFI_STATUS FrameObject::Navigate(ActionCode code) {
  // Conditions and heights may have changed since the last draw, so the view is brought up to date
  // before it moves.
  Measure();
  if (view_.TotalRows() == 0) return EFI_UNSUPPORTED;
  switch (code) {
    case ActionCode::kUp:
      Step(Direction::kUp);
      break;
    case ActionCode::kDown:
      Step(Direction::kDown);
      break;
    case ActionCode::kPageUp:
      view_.PageUp();
      // After paging up, the search for a focus starts at the top of the view; after paging down
      // or End, it starts at the bottom.
      RefocusInView(Direction::kDown);
      break;
    case ActionCode::kPageDown:
      view_.PageDown();
      RefocusInView(Direction::kUp);
      break;
    case ActionCode::kHome:
      ScrollToTop();
      break;
    case ActionCode::kEnd:
      view_.ScrollToEnd();
      RefocusInView(Direction::kUp);
      break;
    default:
      return EFI_UNSUPPORTED;
  }
  return EFI_SUCCESS;
}

// The focus.

bool FrameObject::FrameFocusControl(size_t index) {
  // The new control must accept before the old one loses the focus, so a refusal changes nothing.
  if (index >= controls.size() || EFI_ERROR(controls[index]->SetFocus(true))) return false;
  // Without this test, focusing the selected control again would switch its focus off.
  if (selected != index) DropFocus();
  selected = index;
  return true;
}

void FrameObject::DropFocus() {
  if (ControlBase* control = SelectedControl()) control->SetFocus(false);
  selected.reset();
}

// Gives the focus to the first control that takes it, walking the view in one direction.
bool FrameObject::FocusInView(Direction direction, std::optional<size_t> beyond) {
  const bool down = direction == Direction::kDown;
  // Going up from 0 wraps to the largest size_t, so the loop ends only because the view does not
  // contain that index.
  const auto next = [down](size_t index) { return down ? index + 1 : index - 1; };
  size_t index = beyond ? next(*beyond) : down ? view_.First() : view_.Last();
  for (; view_.Contains(index); index = next(index)) {
    if (FrameFocusControl(index)) return true;
  }
  return false;
}

void FrameObject::RefocusInView(Direction direction) {
  if (!FocusInView(direction)) DropFocus();
}

// Text that takes no focus scrolls in line by line, so that all of it can be read.
void FrameObject::Step(Direction direction) {
  if (FocusInView(direction, selected)) return;
  const bool down = direction == Direction::kDown;
  // Nothing further in view takes the focus, so the next shown control beyond the edge is scrolled
  // in. If it refuses the focus, the old control keeps it for as long as it stays in view.
  if (const std::optional<size_t> next = down ? view_.ShownBelow() : view_.ShownAbove()) {
    view_.ScrollTo(*next);
    FrameFocusControl(*next);
    if (selected && !view_.Contains(*selected)) DropFocus();
    return;
  }
  // With nothing shown beyond the edge, the step wraps round to the other end of the list.
  down ? view_.StartAt(0) : view_.ScrollToEnd();
  RefocusInView(direction);
}

void FrameObject::ScrollToTop() {
  Measure();
  view_.StartAt(0);
  RefocusInView(Direction::kDown);
}

// A non-zero question id is enough for a match; with id 0 the keys must agree as well. A match
// that refuses the focus is passed over and the search goes on.
void FrameObject::Reveal(const ControlRecord& record) {
  Measure();
  for (size_t index = 0; index < controls.size(); ++index) {
    const ControlRecord& own = controls[index]->Record();
    // The key alone is a position, which changes when a driver adds a line above.
    const bool same =
        own.question_id == record.question_id && (record.question_id != 0 || own.key == record.key);
    if (same && FrameFocusControl(index)) return view_.ScrollTo(index);
  }
}

void FrameObject::TakePlaceFrom(const FrameObject& old) {
  // The view is copied first, so that Reveal measures this frame's own controls from the old
  // scroll position. If the old frame had no selection, the copied view stands until the next
  // Measure.
  view_ = old.view_;
  if (const ControlBase* control = old.SelectedControl()) Reveal(control->Record());
}
