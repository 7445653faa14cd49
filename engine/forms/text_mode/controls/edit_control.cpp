#include "engine/forms/text_mode/controls/edit_control.h"

#include <algorithm>

#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/ui/cell_text.h"

const ControlMethods EditControlMethods = {CreateControl<EditControl>};

namespace {

constexpr size_t kCharactersPerByte = 3;
constexpr size_t kShortestField = 4;  // "-128"
constexpr size_t kRightMargin = 2;

}  // namespace

EFI_STATUS EditControl::Initialize(const ControlRecord& record) {
  RETURN_IF_ERROR(ItemControl::Initialize(record));
  max_length_ = std::max(IfrGetStorageWidth(record.opcode) * kCharactersPerByte, kShortestField);
  mask_ = record.opcode->Code() == EFI_IFR_PASSWORD_OP ? u'*' : 0;
  text_ = StoredText(ControlGetValue(record).value_or(Bytes()));
  return EFI_SUCCESS;
}

EFI_STATUS EditControl::SetFocus(bool on) {
  if (!on) CancelEdit();
  return ControlSetFocusChecked(on);
}

EFI_STATUS EditControl::DrawItem(uint8_t attribute) {
  DrawPrompt(Prompt(), attribute);

  const size_t width = std::min(max_length_, CellsLess(ValueWidth(width_), kRightMargin));
  std::u16string field(mask_ ? std::u16string(std::min(StrCells(text_), width), mask_)
                             : CutToWidth(text_, width));
  field.append(width - StrCells(field), u' ');
  ScreenDrawText(ValueColumn(), row_, IsEditing() && has_focus_ ? EditAttribute() : attribute,
                 field);
  // Not at other times: the frame is then half drawn, and would flicker.
  if (IsEditing()) ScreenFlush();
  return EFI_SUCCESS;
}

EFI_STATUS EditControl::OnAction(ActionObject& action) {
  if (!action.IsKey() || !IsEditable()) return EFI_UNSUPPORTED;
  switch (action.Code()) {
    case ActionCode::kLeft:
    case ActionCode::kRight:
      return IsEditing() ? EFI_SUCCESS : EFI_UNSUPPORTED;
    case ActionCode::kUp:
    case ActionCode::kDown:
    case ActionCode::kAbort:
      return Undo();
    case ActionCode::kSelect:
      return Commit();
    case ActionCode::kBackspace:
      if (text_.empty()) return EFI_UNSUPPORTED;
      BeginEdit();
      text_.pop_back();
      return Draw();
    default:
      return Type(action.key);
  }
}

void EditControl::BeginEdit() {
  if (!IsEditing()) saved_text_ = text_;
  popup_open_ = true;
}

EFI_STATUS EditControl::Undo() {
  if (!IsEditing()) return EFI_UNSUPPORTED;
  text_ = saved_text_;
  popup_open_ = false;
  return Draw();
}

EFI_STATUS EditControl::Commit() {
  Bytes value = ToBytes(AsBytes(text_));
  value.resize(IfrGetStorageWidth(record_.opcode));
  StoreValue(value);
  popup_open_ = false;
  return Draw();
}

EFI_STATUS EditControl::Type(const ActionKeyData& key) {
  if (key.scan_code != 0 || record_.type != ControlType::kNumeric) return EFI_UNSUPPORTED;
  if (!IsEditing()) {
    BeginEdit();
    text_.clear();  // The first character replaces the old value.
  }
  if (text_.size() >= max_length_) return EFI_UNSUPPORTED;
  text_.push_back(key.unicode_char);
  return Draw();
}
