#pragma once

#include <span>
#include <vector>

#include "engine/forms/ui/popup_control.h"

extern const ControlMethods ListBoxControlMethods;

struct SelectionBoxData {
  EFI_HII_HANDLE strings = nullptr;
  StringId title = 0;
  StringId help = 0;
  std::vector<SelectionBoxEntry> entries;
  size_t fixed_count = 0;  // The last entries; they are not shown, and only answer their keys.
};

// A popup with a scrolling list. Enter, or an entry's hot key, reports the entry as a kChoice; Esc
// reports nothing.
class ListBoxControl : public PopupControl {
 public:
  ListBoxControl() : PopupControl(ListBoxControlMethods) {}

  // Lists the options of a question.
  EFI_STATUS Initialize(const ControlRecord& question) override;
  void InitializeFromList(SelectionBoxData data);

  std::span<const SelectionBoxEntry> Entries() const { return entries_; }
  void SetEntryString(size_t index, StringId id) { entries_[index].string_id = id; }

  bool IsSelectable(size_t index) const;
  uint16_t Selection() const { return selection_; }
  void SetSelection(size_t index) { selection_ = static_cast<uint16_t>(index); }
  // The screen row of an entry that is in view.
  size_t RowOf(size_t index) const { return row_ + 1 + index - first_visible_; }

 private:
  EFI_STATUS OnDraw() override;
  EFI_STATUS OnAction(ActionObject& action) override;

  size_t WidestEntry() const;
  void Finish(size_t content_width);
  size_t ViewRows() const { return height_ - 2; }
  bool Scrolls() const { return shown_count_ > ViewRows(); }
  void FollowSelection();
  void DrawEntry(size_t index) const;
  void DrawScrollBar() const;
  void Step(bool forward);
  EFI_STATUS AnswerHotKey(const ActionObject& action);
  void Choose(size_t index);

  EFI_HII_HANDLE strings_ = nullptr;
  std::vector<SelectionBoxEntry> entries_;
  size_t shown_count_ = 0;
  bool entry_mode_ = false;  // Made from a SelectionBoxData, not from a question.
  uint16_t selection_ = 0;
  size_t first_visible_ = 0;
};
