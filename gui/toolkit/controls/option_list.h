#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gui/toolkit/containers/scroller.h"
#include "gui/toolkit/controls/option_row.h"

// The options of a question as a scrolling column of rows. The selected row is the value; the
// highlighted row is where the keyboard is.
class COptionList : public CSetupItem {
 public:
  // The most rows that a list which fits itself to them shows at once, and the rows of a page.
  static constexpr size_t kVisibleRows = 10;

  explicit COptionList(CView* parent);

  // The row that the user chose. Esc, and with `Prop::kReportOutsideRelease` a release outside the
  // list, call `on_cancelled`.
  std::function<void(size_t)> on_activated;

  size_t GetRowCount() const { return rows_.size(); }
  COptionRow* GetRow(size_t index) const { return rows_[index]; }
  size_t GetSelectedIndex() const { return selected_; }
  size_t GetHighlightedIndex() const { return highlighted_; }
  CView* GetChildHostView() override { return list_view_; }

  // Takes the property if it is one of the list's or the rows' colours.
  void ApplyColorProperty(const LayoutProperty& property);
  void HighlightSelectedRow();

  void ApplyLayoutProperties(LayoutProperties properties) override;
  void SetOptionData(ItemOptionRecord record) override;
  void SetValue(ItemValue value, size_t size = 0) override;

  bool OnKey(ActionCode code) override;
  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnClick(const PointerEvent&) override {}
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnXChanged() override;
  void OnYChanged() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool HasTypedCallbacks() const override {
    return on_activated || CSetupItem::HasTypedCallbacks();
  }

 private:
  // A colour of 0 leaves it to the list's own.
  struct RowColors {
    uint32_t text = 0;
    uint32_t background = 0;
  };

  void SetRowCount(size_t count);
  void BindRow(COptionRow& row, const ItemOption& option);
  void FitHeight();
  void OnRowActivated(uint32_t index);

  void Navigate(ActionCode code);
  void PageUp();
  void PageDown();
  void StepSelection(bool forward);
  void Cancel();

  COptionRow* GetHighlightedRow() const;
  // Moves the highlight, shows it and scrolls to it.
  void Highlight(size_t index);
  // Moves the highlight, which shows only if it did before or the list has the focus.
  void PlaceHighlight(size_t index);
  void RevealHighlight(bool animate);

  CScroller* scroller_;
  CView* list_view_;
  std::vector<COptionRow*> rows_;
  std::array<RowColors, kLookCount> row_colors_;
  size_t selected_ = 0;
  size_t highlighted_ = 0;
  bool fits_rows_ = true;
  bool height_padded_ = false;
  bool report_outside_release_ = false;
};
