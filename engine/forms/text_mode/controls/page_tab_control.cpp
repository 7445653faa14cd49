/*
 * Draws the strip of top-level pages and turns the left and right keys into requests for another
 * page. Initialize finds the tab that the page belongs to, the width setters fix the room, and
 * SelectedWindow picks the run of tabs that DrawItem paints. A key leaves the selected tab as it
 * is and only reports the wanted page through the callback.
 */
#include "engine/forms/text_mode/controls/page_tab_control.h"

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/core/setup_data/setup_data.h"
#include "engine/forms/tables.h"
#include "engine/forms/text_mode/navigation.h"
#include "engine/forms/ui/cell_text.h"

const ControlMethods PageTabControlMethods = {CreateControl<PageTabControl>};

namespace {

constexpr size_t kArrowCells = 2;  // One at either end of the strip.
constexpr size_t kLabelPadding = 2;

}  // namespace

EFI_STATUS PageTabControl::Initialize(const ControlRecord& record) {
  RETURN_IF_ERROR(ItemControl::Initialize(record));
  tabs_ = PageListTabs();
  // The last entry of the ancestry is looked up among the tabs, and more than one entry means a
  // sub-page. Without a match the first tab counts as selected.
  const std::vector<PageId> ancestry = PageAncestry(record.page_id);
  on_sub_page_ = ancestry.size() > 1;
  const auto tab = ancestry.empty() ? tabs_.end() : std::ranges::find(tabs_, ancestry.back());
  selected_ = tab == tabs_.end() ? 0 : tab - tabs_.begin();
  return EFI_SUCCESS;
}

EFI_STATUS PageTabControl::SetFocus(bool on) {
  has_focus_ = on;
  return EFI_SUCCESS;
}

void PageTabControl::SetDimensions(uint16_t width, uint16_t height) {
  SetDimensionsViaControlBase(width, height);
  SetStripWidth(width);
}

void PageTabControl::SetStripWidth(uint16_t width) {
  width_ = static_cast<uint16_t>(CellsLess(width, FrameLayout::kMargin));
}

std::u16string PageTabControl::Label(size_t tab) const {
  const PageRecord& page = EngineForms().PageTable[tabs_[tab]];
  const size_t room = CellsLess(width_, kArrowCells + kLabelPadding);
  return u' ' + Ellipsize(HiiText(page.handle, page.title), room) + u' ';
}

// Fills windows from the left until one holds the selected tab. With a width of 30, labels of 10
// cells and tab 2 selected, tabs 0 and 1 fill the first window; tab 2 opens the next, tab 3 joins
// it and tab 4 ends it, giving begin 2 and end 4.
PageTabControl::Window PageTabControl::SelectedWindow() const {
  Window window;
  for (size_t cells = 0; window.end < tabs_.size(); ++window.end) {
    const size_t label = StrCells(Label(window.end));
    cells += label;
    // The first label of a window is taken even if it is too wide, so the selected tab cannot drop
    // out.
    if (cells + kArrowCells < width_ || window.end == window.begin) continue;
    if (window.end > selected_) break;
    window.begin = window.end;
    cells = label;
  }
  return window;
}

EFI_STATUS PageTabControl::DrawItem(uint8_t) {
  ScreenFillRect(Bounds(), Attribute());
  const Window window = SelectedWindow();
  size_t column = column_ + 1;
  for (size_t tab = window.begin; tab < window.end; ++tab) {
    const std::u16string label = Label(tab);
    // Labels left out on a sub-page still advance the column, so the tab keeps its place.
    if (tab == selected_ || !on_sub_page_) {
      ScreenDrawText(column, row_, tab == selected_ ? FocusedAttribute() : Attribute(), label);
    }
    column += StrCells(label);
  }
  if (on_sub_page_) return EFI_SUCCESS;
  if (window.begin > 0) ScreenDrawText(column_, row_, Attribute(), u"◄");
  if (window.end < tabs_.size())
    ScreenDrawText(EngineTextScreen().ScreenColumns - 1, row_, Attribute(), u"►");
  return EFI_SUCCESS;
}

EFI_STATUS PageTabControl::OnAction(ActionObject& action) {
  const ActionCode code = action.Code();
  if (!action.IsKey() || PageIsModal(record_.page_id) ||
      (code != ActionCode::kLeft && code != ActionCode::kRight)) {
    return EFI_UNSUPPORTED;
  }
  if (!on_sub_page_ && !tabs_.empty()) {
    // Adding size - 1 steps left without going below zero: of 4 tabs, 0 leads to (0 + 3) % 4 = 3.
    PageTabReport((selected_ + (code == ActionCode::kRight ? 1 : tabs_.size() - 1)) % tabs_.size());
  }
  return EFI_SUCCESS;
}

void PageTabControl::PageTabReport(size_t tab) {
  Report({.kind = ControlCallbackData::Kind::kPageTab, .page = tabs_[tab]});
}
