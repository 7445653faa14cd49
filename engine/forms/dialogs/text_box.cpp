// A box of labelled text fields.

#include <algorithm>
#include <deque>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/forms/dialogs/dialog_services.h"
#include "engine/forms/text_mode/application.h"
#include "engine/forms/ui/cell_text.h"
#include "engine/forms/ui/popup_edit_control.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"

namespace {

constexpr size_t kScreenMargin = 2;
constexpr size_t kFieldPadding = 12;  // The frame, the margins, the gap and the brackets.
constexpr size_t kLabelIndent = 6;    // The left part of that, up to the opening bracket.
constexpr size_t kTitlePadding = 8;
constexpr size_t kLabelGap = 2;
constexpr uint8_t kCurrentForeground = 0x0F;

uint8_t InsideAttribute(const ControlBase& field) {
  return field.HasFocus() ? field.Foreground() : field.Attribute();
}

// Draws an edit popup as one row of the box: `label  [text    ]`.
EFI_STATUS TextBoxDrawField(ControlBase& control) {
  const auto& field = static_cast<PopupEditControl&>(control);
  const size_t length = field.Text().Capacity();
  const size_t column = field.Column();
  const size_t row = field.Row();
  const uint8_t attribute =
      field.HasFocus() ? field.Background() | kCurrentForeground : field.Attribute();

  ScreenDrawText(column - kLabelGap - StrCells(field.Title()), row, attribute, field.Title());
  ScreenDrawText(column, row, attribute, u"[");
  ScreenFillRect({column + 1, row, column + length, row}, InsideAttribute(field));
  ScreenDrawText(column + 1, row, InsideAttribute(field), CutToWidth(field.ShownText(), length));
  ScreenDrawText(column + length + 1, row, attribute, u"]");
  return EFI_SUCCESS;
}

class TextBox {
 public:
  TextBox(std::span<TextBoxField> fields, TextBoxCheckFunction check)
      : fields_(fields), check_(check) {}

  EFI_STATUS Build(EFI_HII_HANDLE strings, StringId title);
  EFI_STATUS TextBoxRunFields();
  void CopyOut() const;

 private:
  void Draw(ScopedCursor& cursor);
  bool Accepts(char16_t character) const;

  std::span<TextBoxField> fields_;
  TextBoxCheckFunction check_;
  PopupControl box_;
  std::deque<PopupEditControl> edits_;
  size_t field_offset_ = 0;
  size_t current_ = 0;
};

EFI_STATUS TextBox::Build(EFI_HII_HANDLE strings, StringId title) {
  if (fields_.size() + 2 > EngineTextScreen().ScreenRows - kScreenMargin) return EFI_UNSUPPORTED;
  size_t label_width = 0;
  size_t field_width = 0;
  for (const TextBoxField& field : fields_) {
    if (!field.value || field.max_length == 0) return EFI_INVALID_PARAMETER;
    PopupEditControl& edit = edits_.emplace_back();
    edit.SetText({field.value, std::find(field.value, field.value + field.max_length, u'\0')});
    edit.SetMaskMode(field.masked != 0);
    edit.InitializeField(HiiText(strings, field.label_id), field.max_length);
    label_width = std::max(label_width, StrCells(edit.Title()));
    field_width = std::max<size_t>(field_width, field.max_length);
  }

  box_.SetTitle(HiiText(strings, title));
  box_.SetBodyText({});
  size_t width = label_width + field_width + kFieldPadding;
  field_offset_ = label_width + kLabelIndent;
  if (StrCells(box_.Title()) + kTitlePadding / 2 > width) {
    width = StrCells(box_.Title()) + kTitlePadding;
    field_offset_ = label_width + (width - field_width - label_width - kLabelGap) / 2;
  }
  if (width > EngineTextScreen().ScreenColumns - kScreenMargin) return EFI_UNSUPPORTED;
  box_.SetDimensions(static_cast<uint16_t>(width), static_cast<uint16_t>(fields_.size() + 2));
  return EFI_SUCCESS;
}

void TextBox::Draw(ScopedCursor& cursor) {
  box_.Draw();
  for (size_t i = 0; i < edits_.size(); ++i) {
    edits_[i].SetPosition(static_cast<uint16_t>(box_.Column() + field_offset_),
                          static_cast<uint16_t>(box_.Row() + 1 + i));
    edits_[i].SetFocus(i == current_);
    edits_[i].Draw();
  }
  ScreenFlush();

  const PopupEditControl& edit = edits_[current_];
  const size_t cells = StrCells(edit.ShownText());
  if (cells < edit.Text().Capacity()) {
    cursor.ShowAt(edit.Column() + 1 + cells, edit.Row(), InsideAttribute(edit));
  } else {
    cursor.Hide();
  }
}

bool TextBox::Accepts(char16_t character) const {
  if (character < u' ') return true;  // An editing key.
  const bool letter = ToAsciiUpper(character) >= u'A' && ToAsciiUpper(character) <= u'Z';
  switch (fields_[current_].check) {
    case TextBoxCheck::kDigits:
      return IsAsciiDigit(character);
    case TextBoxCheck::kLetters:
      return letter;
    case TextBoxCheck::kLettersAndDigits:
      return letter || IsAsciiDigit(character);
    case TextBoxCheck::kCallback:
      return !check_ || check_(current_, character, edits_[current_].Text().Buffer());
    default:
      return true;
  }
}

EFI_STATUS TextBox::TextBoxRunFields() {
  ScopedActionSource actions;
  if (!actions) return EFI_OUT_OF_RESOURCES;
  const ScopedValue draw_as_fields(RewritableControlMethods.PopupEditControlMethods.Draw,
                                   TextBoxDrawField);
  ScopedCursor cursor;
  cursor.Hide();
  const ScopeExit take_down([&] {
    cursor.Hide();
    box_.Erase();
  });

  const size_t last = edits_.size() - 1;
  while (true) {
    Draw(cursor);
    ActionObject* action = actions.Next();
    if (!action || !action->IsKey()) continue;
    switch (action->Code()) {
      case ActionCode::kAbort:
        return EFI_ABORTED;
      case ActionCode::kSelect:
        if (current_ == last) return EFI_SUCCESS;
        [[fallthrough]];
      case ActionCode::kDown:
      case ActionCode::kTab:
        current_ = std::min(current_ + 1, last);
        break;
      case ActionCode::kUp:
        current_ = CellsLess(current_, 1);
        break;
      case ActionCode::kHome:
        current_ = 0;
        break;
      case ActionCode::kEnd:
        current_ = last;
        break;
      default:
        if (Accepts(action->key.unicode_char)) edits_[current_].HandleAction(*action);
    }
  }
}

void TextBox::CopyOut() const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    std::copy_n(edits_[i].Text().Buffer(), fields_[i].max_length + 1, fields_[i].value);
  }
}

}  // namespace

EFI_STATUS TextBoxShow(void* hii_handle, StringId title_id, TextBoxField* fields, size_t count,
                       TextBoxCheckFunction check) {
  if (!hii_handle) return EFI_UNSUPPORTED;
  if (!fields || count == 0) return EFI_INVALID_PARAMETER;

  // The box runs at application level, whatever its caller's.
  const EFI_TPL caller_tpl = LibBootServices->RaiseTPL(TPL_HIGH_LEVEL);
  LibBootServices->RestoreTPL(TPL_APPLICATION);
  const ScopeExit restore_tpl([&] { LibBootServices->RaiseTPL(caller_tpl); });

  TextBox box({fields, count}, check);
  RETURN_IF_ERROR(box.Build(hii_handle, title_id));
  const EFI_STATUS status = box.TextBoxRunFields();
  if (!EFI_ERROR(status)) box.CopyOut();
  if (EngineForms().CurrentApplication)
    ApplicationRequestPageRedraw(*EngineForms().CurrentApplication);
  return status;
}
