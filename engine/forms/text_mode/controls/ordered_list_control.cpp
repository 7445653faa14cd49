#include "engine/forms/text_mode/controls/ordered_list_control.h"

#include <algorithm>

#include "engine/core/variables/engine_variables.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/ui/cell_text.h"

const ControlMethods OrderedListControlMethods = {CreateControl<OrderedListControl>};

namespace {

constexpr size_t kListBoxPadding = 5;
constexpr size_t kBrackets = 2;

}  // namespace

// Items that the stored list does not name end up behind those that it does.
void OrderedListControl::OrderedListSortItems() {
  list_ = ControlGetOptionList(record_);
  const Bytes stored = ControlGetValue(record_).value_or(Bytes());
  const size_t entry_size = ControlGetOptionValueSize(record_).size;
  auto unsorted = list_.options.begin();
  for (size_t offset = 0; RangeFits(offset, entry_size, stored.size()); offset += entry_size) {
    const ByteView entry = ByteView(stored).subspan(offset, entry_size);
    const auto item = std::find_if(unsorted, list_.options.end(), [&](const QuestionOption& item) {
      return std::ranges::equal(AsBytes(item.value).first(entry_size), entry);
    });
    if (item != list_.options.end()) std::iter_swap(unsorted++, item);
  }
}

uint16_t OrderedListControl::GetControlHeight(const FrameLayout& frame) {
  return std::max<uint16_t>(PromptHeight(Prompt(), frame), OptionListCollect(record_).size());
}

EFI_STATUS OrderedListControl::DrawItem(uint8_t attribute) {
  OrderedListSortItems();
  DrawPrompt(Prompt(), attribute);
  const size_t width = CellsLess(ValueWidth(width_), column_ + kBrackets);
  for (size_t i = 0; i < std::min<size_t>(list_.options.size(), height_); ++i) {
    ScreenDrawText(ValueColumn(), row_ + i, attribute,
                   u'[' + Ellipsize(OptionText(i), width) + u']');
  }
  return EFI_SUCCESS;
}

EFI_STATUS OrderedListControl::OnAction(ActionObject& action) {
  if (action.IsTimer()) return Refresh();
  if (!IsEditable()) return EFI_UNSUPPORTED;
  if (!list_box_) {
    if (CodeOf(action) != ActionCode::kSelect) return EFI_UNSUPPORTED;
    BeginMoving();
    return EFI_SUCCESS;
  }

  const EFI_STATUS status = list_box_->HandleAction(action);
  selected_ = list_box_->Selection();
  if (CloseEndedListBox()) {
    OrderedListReportValue();
    return status;
  }
  const ActionCode code = action.IsMouse() ? TrackDrag(action) : action.Code();
  const bool moves = code == ActionCode::kPlus || code == ActionCode::kMinus;
  return moves ? MoveItem(code == ActionCode::kPlus) : status;
}

void OrderedListControl::BeginMoving() {
  OrderedListSortItems();
  if (selected_ >= list_.options.size()) selected_ = 0;
  dragging_ = false;
  OpenListBox([this](ControlCallbackData& data) { OrderedListBoxDone(data); });
  if (!list_box_) return;

  size_t width = list_box_->Width();
  for (size_t i = 0; i < list_.options.size(); ++i) {
    width = std::max(width, StrCells(OptionText(i)) + kListBoxPadding);
  }
  list_box_->SetDimensions(static_cast<uint16_t>(width), list_box_->Height());
  ShowOrder();
}

// Whether or not an entry was chosen, closing the box keeps the order.
void OrderedListControl::OrderedListBoxDone(const ControlCallbackData& data) {
  list_box_ended_ = true;
  if (data.kind == ControlCallbackData::Kind::kChoice) selected_ = data.choice;
}

void OrderedListControl::ShowOrder() {
  for (size_t i = 0; i < std::min(list_.options.size(), list_box_->Entries().size()); ++i) {
    list_box_->SetEntryString(i, list_.options[i].prompt);
  }
  list_box_->SetSelection(selected_);
  Draw();
}

// A drag that starts on the selected item pulls it towards the pointer, as '+' and '-' would.
ActionCode OrderedListControl::TrackDrag(const ActionObject& action) {
  const size_t row = list_box_->RowOf(selected_);
  dragging_ = action.Code() == ActionCode::kDrag &&
              (dragging_ || (action.mouse.row == row && list_box_->Contains(action.mouse)));
  if (!dragging_ || action.mouse.row == row) return ActionCode::kNone;
  return action.mouse.row < row ? ActionCode::kPlus : ActionCode::kMinus;
}

EFI_STATUS OrderedListControl::MoveItem(bool up) {
  if (up ? selected_ == 0 : selected_ + 1 >= list_.options.size()) return EFI_NOT_FOUND;
  const size_t target = up ? selected_ - 1 : selected_ + 1;
  std::swap(list_.options[selected_], list_.options[target]);
  selected_ = target;
  ShowOrder();
  return EFI_SUCCESS;
}

void OrderedListControl::OrderedListReportValue() {
  const bool is_boot_order =
      record_.variable == EngineVarBootOrder || record_.variable == EngineVarLegacyDevOrder;
  const size_t entry_size =
      is_boot_order ? sizeof(uint16_t) : ControlGetOptionValueSize(record_).size;
  Bytes packed;
  for (const QuestionOption& item : list_.options) {
    const ByteView entry = AsBytes(item.value).first(entry_size);
    packed.insert(packed.end(), entry.begin(), entry.end());
  }
  if (!is_boot_order) packed.resize(ControlGetValueWidth(record_) * entry_size);
  ReportValue(packed);
}
