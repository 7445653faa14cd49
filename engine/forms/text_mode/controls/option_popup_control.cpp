#include "engine/forms/text_mode/controls/option_popup_control.h"

#include <algorithm>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/order_edit.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/special_controls.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/ui/cell_text.h"

const ControlMethods OptionPopupControlMethods = {CreateControl<OptionPopupControl>};

namespace {

constexpr size_t kListBoxMargin = 5;  // What the list box leaves of the screen's columns.

// The option number that changes places with the one at `offset`; at either end, that one itself.
uint16_t OrderAdjacentValue(const OptionFamily& family, size_t offset, bool up) {
  const Bytes order = VarCacheGetCopy(family.order_variable);
  const auto entry = [&](size_t position) {
    return LoadAs<uint16_t>(order, position * sizeof(uint16_t)).value_or(family.disabled_marker);
  };
  const size_t position = offset / sizeof(uint16_t);
  const uint16_t own = entry(position);
  const bool at_edge = up ? position == 0 : position + 1 >= family.options.size();
  if (own == family.disabled_marker || at_edge) return own;
  const uint16_t neighbour = entry(up ? position - 1 : position + 1);
  return neighbour == family.disabled_marker ? own : neighbour;
}

}  // namespace

// The value.

std::u16string OptionPopupControl::OptionText(size_t index) const {
  return index < list_.options.size() ? HiiText(list_.strings, list_.options[index].prompt) : u"";
}

bool OptionPopupControl::SelectValue(uint64_t value) {
  const auto option = std::ranges::find(list_.options, value, &QuestionOption::value);
  const bool found = option != list_.options.end();
  selected_ = found ? option - list_.options.begin() : 0;
  return found;
}

void OptionPopupControl::OptionPopupSelectCurrent() {
  list_ = ControlGetOptionList(record_);
  if (SelectValue(ControlGetNumber(record_))) return;
  // An order's values, and those behind a list's template, are not the options of the form.
  if (list_.options.empty() || !ControlGetValue(record_) ||
      EngineBootManager().FamilyOf(record_.variable) ||
      ControlGetSpecialValue(record_) == kListTemplateKey) {
    return;
  }
  RepairValue();
}

void OptionPopupControl::RepairValue() {
  if (record_.defaults.Width() != 0) {
    uint64_t standard = 0;
    VarCacheGetValue(record_.variable, IfrGetVarOffset(record_), AsStored(standard).size(),
                     &standard, /*from_defaults=*/true);
    if (SelectValue(standard) && !EFI_ERROR(ControlSetNumber(record_, standard))) return;
  }
  const uint64_t smallest = std::ranges::min(list_.options, {}, &QuestionOption::value).value;
  SelectValue(smallest);
  ControlSetNumber(record_, smallest);
}

ByteView OptionPopupControl::AsStored(const uint64_t& number) const {
  return AsBytes(number).first(std::min(IfrGetStorageWidth(record_.opcode), sizeof number));
}

// Drawing.

uint16_t OptionPopupControl::GetControlHeight(const FrameLayout& frame) {
  list_ = ControlGetOptionList(record_);
  SelectValue(ControlGetNumber(record_));
  return std::max(PromptHeight(Prompt(), frame), WrappedHeight(u'[' + OptionText(selected_) + u']',
                                                               ValueWidth(frame.ControlWidth())));
}

EFI_STATUS OptionPopupControl::OnDraw() {
  if (!list_box_) return ItemControl::OnDraw();
  list_box_->Draw();
  return EFI_SUCCESS;
}

EFI_STATUS OptionPopupControl::DrawItem(uint8_t attribute) {
  OptionPopupSelectCurrent();
  ScreenFillRect(Bounds(), Attribute());
  DrawPrompt(Prompt(), attribute);

  const size_t width = ValueWidth(width_);
  const std::u16string text = OptionText(selected_);
  if (height_ > 1) {
    DrawText(ValueColumn(), width, u'[' + text + u']', attribute);
  } else {
    // The closing bracket may stand in the frame's margin.
    ScreenDrawText(ValueColumn(), row_, attribute,
                   u'[' + Ellipsize(text, CellsLess(width, 1)) + u']');
  }
  return EFI_SUCCESS;
}

// The list box.

void OptionPopupControl::OpenListBox(Callback done) {
  std::unique_ptr<ListBoxControl> box(new (std::nothrow) ListBoxControl);
  if (!box || EFI_ERROR(box->Initialize(record_))) return;
  box->SetDimensions(
      std::min<uint16_t>(box->Width(), EngineTextScreen().ScreenColumns - kListBoxMargin),
      box->Height());
  box->SetSelection(selected_);
  box->SetCallback(std::move(done));
  list_box_ = std::move(box);
  list_box_ended_ = false;
  popup_open_ = true;
}

void OptionPopupControl::OptionListBoxDone(const ControlCallbackData& data) {
  list_box_ended_ = true;
  ListBoxChoiceMade.reset();
  if (data.kind == ControlCallbackData::Kind::kChoice) ListBoxChoiceMade = data.choice;
}

bool OptionPopupControl::CloseEndedListBox() {
  if (list_box_ended_) CancelEdit();
  return list_box_ended_;
}

void OptionPopupControl::CancelEdit() {
  list_box_.reset();
  popup_open_ = false;
}

EFI_STATUS OptionPopupControl::ServeListBox(ActionObject& action) {
  const EFI_STATUS status = list_box_->HandleAction(action);
  if (CloseEndedListBox() && ListBoxChoiceMade && *ListBoxChoiceMade != selected_) {
    selected_ = *ListBoxChoiceMade;
    OptionPopupReportValue();
  }
  return status;
}

// Input.

EFI_STATUS OptionPopupControl::OnAction(ActionObject& action) {
  if (action.IsTimer()) return Refresh();
  if (!IsEditable()) return EFI_UNSUPPORTED;
  if (list_box_) return ServeListBox(action);

  switch (const ActionCode code = CodeOf(action)) {
    case ActionCode::kSelect:
      OptionPopupSelectCurrent();
      OpenListBox([this](ControlCallbackData& data) { OptionListBoxDone(data); });
      if (list_box_) list_box_->Draw();
      return EFI_SUCCESS;
    case ActionCode::kPlus:
    case ActionCode::kMinus:
      Step(code == ActionCode::kPlus);
      return EFI_SUCCESS;
    default:
      return EFI_UNSUPPORTED;
  }
}

void OptionPopupControl::Step(bool forward) {
  if (EngineBootManager().FamilyOf(record_.variable) ||
      record_.variable == EngineVarLegacyDevOrder) {
    return StepOrderPosition(/*up=*/forward);
  }
  OptionPopupSelectCurrent();
  const size_t count = list_.options.size();
  if (count == 0) return;
  selected_ = (selected_ + (forward ? 1 : count - 1)) % count;
  OptionPopupReportValue();
}

// The variable cache turns the neighbour's number into the new order.
void OptionPopupControl::StepOrderPosition(bool up) {
  const size_t offset = IfrGetVarOffset(record_);
  const std::optional<OptionFamily> family = EngineBootManager().FamilyOf(record_.variable);
  const uint64_t number =
      family ? OrderAdjacentValue(*family, offset, up) : BbsOrderAdjacentValue(offset, up);
  StoreValue(AsStored(number));
}

void OptionPopupControl::OptionPopupReportValue() {
  if (selected_ < list_.options.size()) ReportValue(AsStored(list_.options[selected_].value));
}
