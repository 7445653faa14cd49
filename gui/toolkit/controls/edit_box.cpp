#include "gui/toolkit/controls/edit_box.h"

#include "gui/toolkit/controls/item_label.h"
#include "gui/toolkit/controls/overlay_window_frame.h"
#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/overlay.h"
#include "platform/base/scope_exit.h"

namespace {

constexpr char16_t kMaskCharacter = u'*';

bool IsControlCharacter(char16_t character) { return character < u' '; }

// Clears a text that may be a password, including what was deleted from its end.
void Wipe(std::u16string& text) {
  text.resize(text.capacity());
  SecureWipe({reinterpret_cast<uint8_t*>(text.data()), text.size() * sizeof(char16_t)});
  text.clear();
}

}  // namespace

CEditBox::CEditBox(CView* parent)
    : CResponsiveItem(parent), label_(CreateItemLabel(GetContentView(), TextVerticalAlign::kTop)) {
  KeepToOneLine(*label_);
  const ItemLook& normal = GetLook(Look::kNormal);
  SetFillAndFrame(normal.fill_color, normal.frame_color);
  CView* view = GetView();
  view->SetBordered(true);
  view->SetFilled(true);
  view->SetShadow(true);
}

CEditBox::~CEditBox() {
  Wipe(buffer_);
  Wipe(display_text_);
}

void CEditBox::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  for (const LayoutProperty& property : properties) {
    switch (property.Id()) {
      case Prop::kHorizontalAlign:  // For this control it places the text vertically.
        label_->SetVerticalAlign(property.As<TextVerticalAlign>());
        break;
      case Prop::kLabelX:
        label_->GetView()->SetX(property.AsInt());
        break;
      case Prop::kCommitOnLeave:
        commit_on_leave_ = property.AsBool();
        break;
      default:
        break;
    }
  }
  ApplyItemFont(*this, *label_);
  ItemLook& normal = GetLook(Look::kNormal);
  ShowTextColor(*label_, normal.text_color);
  if (normal.background_color == 0) normal.background_color = GetView()->GetBackgroundColor();
}

void CEditBox::SetValueType(ItemValueType type) {
  CSetupItem::SetValueType(type);
  if (GetOptionData<std::monostate>()) return;

  limits_ = {};
  number_.reset();
  if (const auto* range = GetOptionData<ItemNumericRange>(); range && IsIntegerType(type)) {
    number_.emplace(type, *range);
    limits_.max_length = number_->GetMaxLength();
  } else if (const auto* limits = GetOptionData<ItemTextLimits>()) {
    if (type == ItemValueType::kText || type == ItemValueType::kPassword) limits_ = *limits;
  }
}

void CEditBox::SetValue(ItemValue value, size_t size) {
  CSetupItem::SetValue(std::move(value), size);
  if (!GetValue()) return Wipe(buffer_);

  const auto base = number_ ? number_->GetBase() : NumericDisplayBase::kSignedDecimal;
  Wipe(display_text_);
  display_text_ = GuiValueToText(GetValue(), GetValueType(), base).value_or(u"");
  SetBuffer(display_text_);
  // A stored value is shown whole, even one that is longer than what may be typed.
  if (!IsPassword()) ShowText(display_text_);
  FitItemToLabel(*this, *label_);
}

void CEditBox::UpdateAppearance() {
  const Look look = GetCurrentLook();
  const Look text_look = look == Look::kHoverFocus ? Look::kHover : look;
  ShowBackground(text_look);
  ShowTextColor(*label_, GetLook(text_look).text_color);
  SetFillAndFrame(GetLook(look).fill_color, GetLook(look).frame_color);
}

bool CEditBox::OnKey(ActionCode code) {
  if (code == ActionCode::kSelect && !IsInteractive()) return true;
  return (IsEditable() && Edit(code)) || CSetupItem::OnKey(code);
}

bool CEditBox::Edit(ActionCode code) {
  switch (code) {
    case ActionCode::kUp:
    case ActionCode::kDown:
      return TurnWheel(code == ActionCode::kUp);
    case ActionCode::kLeft:
    case ActionCode::kRight:
    case ActionCode::kTab:
      return false;
    case ActionCode::kSelect: {
      const bool handled = !IsPassword() || MoveToNextField();
      Commit();
      return handled;
    }
    case ActionCode::kPlus:
    case ActionCode::kMinus:
      return PlusOrMinus(code);
    case ActionCode::kBackspace:
      return Backspace();
    case ActionCode::kSpace:
      return TypeSpace();
    default:
      return TypeCharacter();
  }
}

bool CEditBox::TypeCharacter() {
  char16_t character = GetKeyChar();
  const bool replaces_text = commit_on_leave_ && !editing_;
  if (GetKeyScanCode() != 0 || IsControlCharacter(character)) return false;
  if (IsFull() && !replaces_text) return false;
  if (number_) {
    const std::optional<char16_t> digit = number_->ToDigit(character);
    if (!digit) return true;
    character = *digit;
  }

  Notify(on_typing);
  if (replaces_text) SetBuffer(u"");
  editing_ = true;
  return IsPassword() ? TypePasswordCharacter() : Append(character);
}

bool CEditBox::TypePasswordCharacter() {
  const char16_t character = GetKeyChar();
  return TakesPasswordCharacter(character) && Append(character);
}

bool CEditBox::TakesPasswordCharacter(char16_t character) {
  // A box whose owner does not look at each character takes them all.
  if (character == 0) return false;
  return !on_password_character || Ask(on_password_character, false, character);
}

bool CEditBox::TypeSpace() {
  if (GetValueType() != ItemValueType::kText || IsFull()) return false;
  editing_ = true;
  return Append(u' ');
}

bool CEditBox::Append(char16_t character) {
  if (IsFull()) return false;
  buffer_.push_back(character);
  ShowText(buffer_);
  return true;
}

bool CEditBox::Backspace() {
  if (buffer_.empty()) return false;
  if (!editing_) Notify(on_typing);
  // The callback may have bound another value.
  if (!buffer_.empty()) buffer_.pop_back();
  editing_ = true;
  ShowText(buffer_);
  if (!IsPassword()) return true;
  Notify(on_password_backspace);
  return true;
}

// Except in a password, the key goes on to the parent views whatever it did here.
bool CEditBox::PlusOrMinus(ActionCode code) {
  const bool plus = code == ActionCode::kPlus;
  if (IsPassword()) {
    return GetKeyScanCode() == 0 && GetKeyChar() != 0 && !IsFull() && TypePasswordCharacter();
  }
  if (number_) {
    StepNumber(plus);
  } else if (commit_on_leave_ && !editing_) {
    const ScopedValue flags(GuiFrontEnd.EditCommitFlags,
                            plus ? kEditCommitByPlus : kEditCommitByMinus);
    Commit();
  } else {
    // Once typing has begun it is a character: "pc-1" must not commit "pc" and lose the rest.
    TypeCharacter();
  }
  return false;
}

// The wheel over a number that has the focus steps it as '+' and '-' do, so that a number can be
// changed by the pointer alone. Anywhere else the wheel walks the rows, as the arrows do.
bool CEditBox::TurnWheel(bool up) {
  if (!number_ || !IsHovered() || !CInputManager::Instance().IsLastKeyFromWheel()) return false;
  StepNumber(up);
  return true;
}

void CEditBox::StepNumber(bool up) {
  Notify(on_typing);
  if (!number_) return;
  if (const auto number = number_->Parse(display_text_)) SetNumber(number_->Step(*number, up));
  if (commit_on_leave_) Commit();
}

// The edit ends before anyone hears of it: a message box takes the focus, which would commit again.
void CEditBox::Commit() {
  editing_ = false;
  OverlayHide();
  if (IsPassword()) return CommitPassword();
  if (number_) return CommitNumber();
  CommitText();
}

void CEditBox::CommitPassword() { Notify(on_password_committed, std::u16string_view{buffer_}); }

void CEditBox::CommitText() {
  if (buffer_.size() < limits_.min_length) return SetBuffer(display_text_);
  Notify(on_changed, ItemValue::FromText(buffer_));
}

void CEditBox::CommitNumber() {
  if (!number_) return;
  const std::optional<uint64_t> typed = number_->Parse(buffer_);
  if (!typed || !number_->InRange(*typed)) {
    SetBuffer(display_text_);
    if (const auto& complain = GuiFrontEnd.GuiEditBoxServices.show_invalid_input) complain(*this);
    return;
  }
  const uint64_t number = number_->AlignToStep(*typed);
  SetNumber(number);
  if (GetView()->GetFocusable()) Notify(on_changed, ItemValue::FromInteger(number));
}

void CEditBox::CommitIfLeft() {
  if (commit_on_leave_ && editing_ && IsEditable()) Commit();
}

bool CEditBox::MoveToNextField() {
  for (CView* view = GetView()->GetParent(); view; view = view->GetParent()) {
    if (view->OnKey(ActionCode::kDown)) return true;
  }
  return false;
}

void CEditBox::SetBuffer(std::u16string_view text) {
  Wipe(buffer_);
  buffer_.reserve(limits_.max_length);  // Growing later would leave copies behind.
  buffer_ = text.substr(0, limits_.max_length);
  ShowText(buffer_);
}

void CEditBox::SetNumber(uint64_t number) {
  if (!number_) return;
  std::u16string text = number_->Format(number);
  if (text.size() > limits_.max_length) return;
  display_text_ = std::move(text);
  SetBuffer(display_text_);
}

void CEditBox::ShowText(std::u16string_view text) {
  std::u16string shown =
      IsPassword() ? std::u16string(text.size(), kMaskCharacter) : std::u16string(text);
  if (editing_) {
    // The end of the text, where the typing happens, stays in sight.
    const CView* label = label_->GetView();
    const int32_t room = GetView()->GetScreenRight() - 2 * frame_inset_ - label->GetScreenX();
    while (shown.size() > 1 && label_->MeasureText(shown) > room) shown.erase(0, 1);
  }
  label_->SetText(shown);
}

void CEditBox::OnClick(const PointerEvent&) {
  if (!IsInteractive()) return;
  OpenOverlay();
  UpdateAppearance();
}

void CEditBox::OpenOverlay() {
  if (EFI_ERROR(OverlayAttach()) || !GuiOverlay.OverlayInterface || !GuiOverlay.OverlayHostView)
    return;
  const bool decimal = number_ && number_->GetBase() != NumericDisplayBase::kHexadecimal;
  GuiOverlay.OverlayInterface->SetInputMode(
      GuiOverlay.OverlayInterface, decimal ? OverlayInputMode::kDigits : OverlayInputMode::kText);
  if (GuiOverlay.OverlayShownByUser) {
    GuiOverlay.OverlayHostView->BringToFront();
  } else if (!GuiOverlay.OverlayInterface->Visible) {
    OverlayShow();
    GuiOverlay.OverlayHostView->BringToFront();
  }
  GuiOverlay.OverlayShownForEdit = !GuiOverlay.OverlayShownByUser;
}

void CEditBox::OnPointerUpOutside(const PointerEvent&) {
  if (!IsInteractive()) return;
  // A release on the overlay window, whether it typed a key or moved the window, is part of the
  // edit: committing there would end it, and the next key would replace what was typed.
  const COverlayWindowFrame* frame = COverlayWindowFrame::Instance();
  if (frame && frame->IsPressed()) return;
  OverlayHide();
  CommitIfLeft();
  UpdateAppearance();
}

void CEditBox::OnFocusLost() {
  CSetupItem::OnFocusLost();
  if (buffer_.empty() && IsEditable()) SetBuffer(display_text_);
  CommitIfLeft();
  UpdateAppearance();
  OverlayHide();
}

void CEditBox::OnWidthChanged() {
  CControl::OnWidthChanged();
  FitLabelWidth(*this, *label_);
}

void CEditBox::OnHeightChanged() {
  CControl::OnHeightChanged();
  FitLabelHeight(*this, *label_);
}
