// A list from which the user picks one of the caller's entries.

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/post/post_state.h"
#include "engine/forms/dialogs/dialog_services.h"
#include "engine/forms/forms_engine.h"
#include "engine/forms/ui/list_box_control.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/protocols/console.h"

namespace {

// An entry with this string is there for its hot key only.
constexpr StringId kHiddenEntryString = 1;

bool IsFixed(const SelectionBoxEntry& entry) {
  return entry.kind == SelectionEntryKind::kFixed || entry.kind == SelectionEntryKind::kAbortKey;
}

bool IsSame(const SelectionBoxEntry& a, const SelectionBoxEntry& b) {
  return a.string_id == b.string_id && a.kind == b.kind && a.callback == b.callback &&
         std::ranges::equal(AsBytes(a.hot_key), AsBytes(b.hot_key));
}

class SelectionBox {
 public:
  SelectionBox(EFI_HII_HANDLE strings, StringId title, StringId help,
               std::span<SelectionBoxEntry> entries, uint16_t& selection)
      : strings_(strings), title_(title), help_(help), entries_(entries), selection_(selection) {}

  EFI_STATUS Run();

 private:
  void SelectionBoxRebuild();
  bool Select(size_t caller_index);
  bool SelectFirst();
  void SelectionBoxEntryCallback(uint16_t index);
  void SelectionBoxSync();
  bool IsAbortedBy(const ActionObject& action) const;

  EFI_HII_HANDLE strings_;
  StringId title_;
  StringId help_;
  std::span<SelectionBoxEntry> entries_;  // The caller's; its callbacks may change them.
  uint16_t& selection_;

  ListBoxControl list_;
  std::vector<uint16_t> caller_index_;  // Of each entry of the list.
  bool done_ = false;
};

void SelectionBox::SelectionBoxRebuild() {
  SelectionBoxData data = {.strings = strings_, .title = title_, .help = help_};
  for (SelectionBoxEntry& entry : entries_) {
    if (entry.string_id == kHiddenEntryString && !IsFixed(entry)) {
      entry.kind = SelectionEntryKind::kFixed;
    }
    if (IsFixed(entry)) ++data.fixed_count;
  }
  caller_index_.clear();
  for (const bool fixed : {false, true}) {
    // NOLINTNEXTLINE(bugprone-too-small-loop-variable): the caller's count is 16-bit.
    for (uint16_t i = 0; i < entries_.size(); ++i) {
      if (IsFixed(entries_[i]) != fixed) continue;
      caller_index_.push_back(i);
      data.entries.push_back(entries_[i]);
    }
  }
  list_.Erase();
  list_.InitializeFromList(std::move(data));
}

// Moves the cursor to an entry of the caller's, and tells whether it may rest there.
bool SelectionBox::Select(size_t caller_index) {
  const size_t index = std::ranges::find(caller_index_, caller_index) - caller_index_.begin();
  if (index < entries_.size() && !IsFixed(entries_[caller_index])) list_.SetSelection(index);
  return list_.IsSelectable(index);
}

bool SelectionBox::SelectFirst() {
  return std::ranges::any_of(caller_index_, [&](uint16_t index) { return Select(index); });
}

void SelectionBox::SelectionBoxEntryCallback(uint16_t index) {
  selection_ = caller_index_[list_.Selection()];
  const SelectionBoxEntry& entry = entries_[caller_index_[index]];
  if (!entry.callback) {
    done_ = true;
    return;
  }
  entry.callback(entry.context, &list_, &index);
  list_.SetTitle(HiiText(strings_, title_));
  SelectionBoxSync();
}

void SelectionBox::SelectionBoxSync() {
  const auto callers = [&](uint16_t index) -> const SelectionBoxEntry& { return entries_[index]; };
  if (std::ranges::equal(list_.Entries(), caller_index_, IsSame, {}, callers)) return;

  SelectionBoxRebuild();
  if (Select(selection_)) return;
  if (IsFixed(entries_[selection_]) && !entries_[selection_].callback) {
    done_ = true;
    return;
  }
  ActionObject down = ActionObject::ForKey(SCAN_DOWN);
  list_.HandleAction(down);
}

// A list that names its own keys for leaving does not close on Esc.
bool SelectionBox::IsAbortedBy(const ActionObject& action) const {
  bool has_abort_keys = false;
  for (const SelectionBoxEntry& entry : list_.Entries()) {
    if (entry.kind != SelectionEntryKind::kAbortKey) continue;
    if (action.Matches(entry.hot_key)) return true;
    has_abort_keys = true;
  }
  const bool dismissed = EnginePost().PostState == POST_STATE_SETUP && list_.IsClickOutside(action);
  return !has_abort_keys && (action.Code() == ActionCode::kAbort || dismissed);
}

EFI_STATUS SelectionBox::Run() {
  ScopedActionSource actions;
  if (!actions) return EFI_OUT_OF_RESOURCES;
  SelectionBoxRebuild();
  if (!Select(selection_) && !SelectFirst()) return EFI_UNSUPPORTED;
  size_t& open_boxes = EngineForms().open_selection_boxes;
  ++open_boxes;
  const ScopeExit closed([&open_boxes] { --open_boxes; });
  list_.NormaliseColours();
  list_.SetCallback([&](ControlCallbackData& data) {
    if (data.kind == ControlCallbackData::Kind::kChoice) SelectionBoxEntryCallback(data.choice);
  });

  while (!done_) {
    selection_ = caller_index_[list_.Selection()];
    list_.Draw();
    ScreenFlush();
    ActionObject* action = actions.Next();
    if (!action) continue;
    if (IsAbortedBy(*action)) return EFI_ABORTED;
    list_.HandleAction(*action);
  }
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS SelectionBoxShow(void* hii_handle, StringId title_id, StringId help_id,
                            SelectionBoxEntry* entries, uint16_t count, uint16_t* selection) {
  if (!selection || !entries || count == 0) return EFI_INVALID_PARAMETER;
  const EFI_HII_HANDLE strings = hii_handle ? hii_handle : kEnginePackage;
  return SelectionBox(strings, title_id, help_id, {entries, count}, *selection).Run();
}

size_t SelectionBoxNesting() { return EngineForms().open_selection_boxes; }
