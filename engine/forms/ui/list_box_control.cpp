#include "engine/forms/ui/list_box_control.h"

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/screen/colour_escape.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/options.h"
#include "engine/forms/ui/cell_text.h"

const ControlMethods ListBoxControlMethods = {CreateControl<ListBoxControl>};

namespace {

constexpr size_t kEntryMargin = 6;   // What the widest entry leaves of the screen's columns.
constexpr size_t kTitleMargin = 9;   // The same for the title of an option list.
constexpr size_t kTitlePadding = 3;  // By which such a title widens the list beyond itself.
constexpr size_t kRowMargin = 10;    // What the tallest list leaves of the screen's rows.
constexpr uint8_t kDisabledForeground = 0x07;

}  // namespace

EFI_STATUS ListBoxControl::Initialize(const ControlRecord& question) {
  RETURN_IF_ERROR(PopupControl::Initialize(question));
  record_.help = IfrGetHelpId(question.opcode);
  const OptionList list = ControlGetOptionList(record_);
  strings_ = list.strings;
  entries_.clear();
  for (const QuestionOption& option : list.options) entries_.push_back({option.prompt});
  shown_count_ = entries_.size();

  SetTitle(
      Ellipsize(StrStripColourEscapes(Prompt()), EngineTextScreen().ScreenColumns - kTitleMargin));
  Finish(std::max(WidestEntry(), StrCells(Title()) + kTitlePadding));
  return EFI_SUCCESS;
}

void ListBoxControl::InitializeFromList(SelectionBoxData data) {
  entry_mode_ = true;
  strings_ = data.strings;
  entries_ = std::move(data.entries);
  shown_count_ = CellsLess(entries_.size(), data.fixed_count);

  const std::u16string help = HiiText(strings_, data.help);
  SetTitle(HiiText(strings_, data.title));
  SetBodyText(help);
  Finish(std::max({WidestEntry(), StrCells(Title()), WidestLine(help)}));
}

size_t ListBoxControl::WidestEntry() const {
  size_t widest = 0;
  for (size_t i = 0; i < shown_count_; ++i) {
    widest = std::max(widest, StrCells(HiiText(strings_, entries_[i].string_id)));
  }
  return widest;
}

void ListBoxControl::Finish(size_t content_width) {
  selection_ = 0;
  first_visible_ = 0;
  height_ =
      static_cast<uint16_t>(std::min(shown_count_ + 2, EngineTextScreen().ScreenRows - kRowMargin));
  width_ = static_cast<uint16_t>(
      std::min(content_width, EngineTextScreen().ScreenColumns - kEntryMargin) + kPadding +
      (Scrolls() ? 1 : 0));
}

bool ListBoxControl::IsSelectable(size_t index) const {
  return index < shown_count_ && entries_[index].kind == SelectionEntryKind::kNormal &&
         (entries_[index].string_id != 0 || !entry_mode_);
}

EFI_STATUS ListBoxControl::OnDraw() {
  RETURN_IF_ERROR(PopupControl::OnDraw());
  FollowSelection();
  const size_t end = std::min(first_visible_ + ViewRows(), shown_count_);
  for (size_t index = first_visible_; index < end; ++index) DrawEntry(index);
  if (Scrolls()) DrawScrollBar();
  return EFI_SUCCESS;
}

void ListBoxControl::FollowSelection() {
  if (!Scrolls()) return;
  first_visible_ =
      std::clamp<size_t>(first_visible_, CellsLess(selection_ + 1, ViewRows()), selection_);
}

void ListBoxControl::DrawEntry(size_t index) const {
  const SelectionBoxEntry& entry = entries_[index];
  const size_t row = RowOf(index);
  if (entry_mode_ && entry.string_id == 0) {
    DrawSeparator(row);
    if (Scrolls()) ScreenDrawText(Bounds().right, row, Attribute(), u"│");
    return;
  }
  uint8_t attribute = index == selection_ ? kPopupHighlight : Attribute();
  if (!IsSelectable(index)) attribute = background_ | kDisabledForeground;
  const size_t width = CellsLess(width_, kPadding + (Scrolls() ? 1 : 0));
  ScreenDrawText(column_ + 2, row, attribute,
                 CutToWidth(HiiText(strings_, entry.string_id), width));
}

void ListBoxControl::DrawScrollBar() const {
  const ScreenRect box = Bounds();
  const size_t column = box.right - 1;
  ScreenDrawText(column, box.top + 1, Attribute(), u"▲");
  ScreenDrawText(column, box.bottom - 1, Attribute(), u"▼");

  const size_t track = ViewRows() - 2;
  const size_t thumb_begin = first_visible_ * track / shown_count_;
  const size_t thumb_end =
      std::max((first_visible_ + ViewRows()) * track / shown_count_, thumb_begin + 1);
  for (size_t i = 0; i < track; ++i) {
    const bool in_thumb = i >= thumb_begin && i < thumb_end;
    ScreenDrawText(column, box.top + 2 + i, Attribute(), in_thumb ? u"█" : u"░");
  }
}

EFI_STATUS ListBoxControl::OnAction(ActionObject& action) {
  if (!action.IsKey()) return EFI_UNSUPPORTED;
  const ActionCode code = action.Code();
  switch (code) {
    case ActionCode::kUp:
    case ActionCode::kDown:
      Step(code == ActionCode::kDown);
      return EFI_SUCCESS;
    case ActionCode::kPageUp:
    case ActionCode::kPageDown: {
      if (entry_mode_) return AnswerHotKey(action);
      const size_t page = CellsLess(ViewRows(), 1);
      SetSelection(code == ActionCode::kPageUp
                       ? CellsLess(selection_, page)
                       : std::min(selection_ + page, CellsLess(shown_count_, 1)));
      return EFI_SUCCESS;
    }
    case ActionCode::kSelect:
      if (IsSelectable(selection_)) Choose(selection_);
      return EFI_SUCCESS;
    case ActionCode::kAbort:
      Report();
      return EFI_SUCCESS;
    default:
      return entry_mode_ ? AnswerHotKey(action) : EFI_UNSUPPORTED;
  }
}

void ListBoxControl::Step(bool forward) {
  for (size_t steps = 1; steps <= shown_count_; ++steps) {
    const size_t index = (selection_ + (forward ? steps : shown_count_ - steps)) % shown_count_;
    if (IsSelectable(index)) return SetSelection(index);
  }
}

EFI_STATUS ListBoxControl::AnswerHotKey(const ActionObject& action) {
  if (action.IsSilentKey()) return EFI_UNSUPPORTED;  // It would match every entry without a key.
  for (size_t steps = 0; steps < entries_.size(); ++steps) {
    const size_t index = (selection_ + steps) % entries_.size();
    const bool fixed = entries_[index].kind == SelectionEntryKind::kFixed;
    if (!(fixed || IsSelectable(index)) || !action.Matches(entries_[index].hot_key)) continue;
    if (!fixed) SetSelection(index);
    Choose(index);
    return EFI_SUCCESS;
  }
  return EFI_UNSUPPORTED;
}

void ListBoxControl::Choose(size_t index) {
  Report({.kind = ControlCallbackData::Kind::kChoice, .choice = static_cast<uint16_t>(index)});
}
