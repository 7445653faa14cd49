#include "engine/forms/ui/popup_edit_control.h"

#include <algorithm>

#include "engine/core/hooks/hook_table.h"
#include "engine/core/screen/colour_escape.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/ui/cell_text.h"

namespace {

constexpr char16_t kMaskCharacter = u'*';

}  // namespace

EFI_STATUS PopupEditControl::Initialize(const ControlRecord& question) {
  RETURN_IF_ERROR(PopupControl::Initialize(question));
  InitializeField(Prompt(), IfrGetMaximum(question.opcode));
  return EFI_SUCCESS;
}

void PopupEditControl::InitializeField(std::u16string title, size_t max_length) {
  SetTitle(StrStripColourEscapes(title));
  text_ = SecretText(max_length, text_.View());
  width_ = static_cast<uint16_t>(std::min(std::max(StrCells(Title()), max_length) + kPadding,
                                          EngineTextScreen().ScreenColumns - kScreenMargin));
  const size_t title_rows = WrappedHeight(Title(), width_ - kPadding);
  height_ =
      static_cast<uint16_t>(std::min(title_rows + EditRows() + 1, EngineTextScreen().ScreenRows));
}

void PopupEditControl::SetText(std::u16string_view text) {
  text_ = SecretText(std::max(text_.Capacity(), text.size()), text);
}

std::u16string PopupEditControl::ShownText() const {
  return masked_ ? std::u16string(text_.Length(), kMaskCharacter) : std::u16string(text_.View());
}

EFI_STATUS PopupEditControl::PopupSetFocus(bool on) {
  has_focus_ = on;
  return EFI_SUCCESS;
}

size_t PopupEditControl::EditRows() const {
  return std::min(text_.Capacity() / InnerWidth() + 1, EngineTextScreen().ScreenRows - kPadding);
}

EFI_STATUS PopupEditControl::OnDraw() {
  RETURN_IF_ERROR(PopupControl::OnDraw());
  std::vector<std::u16string> lines = StrWordWrap(ShownText(), InnerWidth());
  if (lines.empty() || StrCells(lines.back()) == InnerWidth()) lines.emplace_back();

  // Wrapping at blanks can take more rows than there are. The end, where the user types, stays.
  const size_t first_line = CellsLess(lines.size(), EditRows());
  const size_t first_row = Bounds().bottom - EditRows();
  for (size_t i = first_line; i < lines.size(); ++i) {
    cursor_row_ = first_row + i - first_line;
    ScreenDrawText(column_ + 1, cursor_row_, Attribute(), lines[i]);
  }
  cursor_column_ = column_ + 1 + StrCells(lines.back());
  return EFI_SUCCESS;
}

EFI_STATUS PopupEditControl::OnAction(ActionObject& action) {
  if (!action.IsKey() && !action.IsMouse()) return EFI_UNSUPPORTED;
  switch (IsClickOutside(action) ? ActionCode::kAbort : action.Code()) {
    case ActionCode::kLeft:
    case ActionCode::kRight:
    case ActionCode::kUp:
    case ActionCode::kDown:
    case ActionCode::kTab:
    case ActionCode::kShiftTab:
      break;
    case ActionCode::kSelect:
      Confirm();
      break;
    case ActionCode::kAbort:
      Cancel();
      break;
    case ActionCode::kBackspace:
      KeepOriginal();
      text_.RemoveLast();
      break;
    default:
      if (action.IsKey()) Type(action);
  }
  return Draw();
}

void PopupEditControl::Type(const ActionObject& action) {
  if (action.IsSilentKey()) return;
  const char16_t character = action.key.unicode_char;
  // The prompt at power-on reads nothing but ASCII, so a password must not hold more.
  const bool acceptable = character >= u' ' && (character <= u'~' || !masked_);
  KeepOriginal();
  if (!acceptable || !text_.Append(character)) HookRun(HOOK_INVALID_INPUT);
}

void PopupEditControl::KeepOriginal() {
  if (!original_) original_ = text_;
}

void PopupEditControl::Confirm() {
  original_.reset();
  Report({.kind = ControlCallbackData::Kind::kValueChange,
          .variable = record_.variable,
          .offset = IfrGetVarOffset(record_),
          .value = AsBytes(text_.Padded()),
          .text = text_.View()});
}

void PopupEditControl::Cancel() {
  if (original_) text_ = *original_;
  original_.reset();
  Report();
}

bool PopupEditControl::PopupEditModalLoop() {
  ScopedActionSource actions;
  if (!actions) return false;
  std::optional<bool> confirmed;
  SetCallback([&](ControlCallbackData& data) {
    confirmed = data.kind == ControlCallbackData::Kind::kValueChange;
  });

  ScopedCursor cursor;
  cursor.Hide();
  while (!confirmed) {
    Draw();
    ScreenFlush();
    cursor.ShowAt(cursor_column_, cursor_row_, Attribute());
    if (ActionObject* action = actions.Next()) HandleAction(*action);
  }
  cursor.Hide();
  Erase();
  SetCallback(nullptr);
  return *confirmed;
}

std::optional<SecretText> PopupEditRun(std::u16string title, size_t max_length,
                                       std::u16string_view text, bool masked) {
  PopupEditControl popup;
  popup.SetText(text);
  popup.SetMaskMode(masked);
  popup.InitializeField(std::move(title), max_length);
  if (!popup.PopupEditModalLoop()) return std::nullopt;
  return popup.Text();
}
