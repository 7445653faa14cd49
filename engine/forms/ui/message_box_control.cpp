#include "engine/forms/ui/message_box_control.h"

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/print.h"
#include "engine/core/post/post_state.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/forms/ui/cell_text.h"
#include "platform/uefi/protocols/console.h"
#include "strings/common.h"

const ControlMethods MessageBoxControlMethods = {CreateControl<MessageBoxControl>};

namespace {

constexpr size_t kMaxWidth = 45;
constexpr size_t kLegendPadding = 8;
constexpr size_t kRowsAroundMessage = 4;
constexpr size_t kFooterRows = 2;
constexpr size_t kMaxButtonWidth = 10;
constexpr size_t kMinProgressWidth = 12;
constexpr size_t kComplete = 100;
constexpr uint8_t kBarForeground = EFI_CYAN;
constexpr uint16_t kSecondButton = 1;

constexpr uint8_t kLowNibble = 0x0F;
constexpr uint8_t kHighNibble = 0xF0;

uint8_t AttributeOf(MessageBoxScheme scheme) {
  switch (scheme) {
    case MessageBoxScheme::kInfo:
      return EFI_TEXT_ATTR(EFI_BLUE, EFI_LIGHTGRAY);
    case MessageBoxScheme::kSuccess:
      return EFI_TEXT_ATTR(EFI_WHITE, EFI_GREEN);
    case MessageBoxScheme::kError:
    case MessageBoxScheme::kCritical:
      return EFI_TEXT_ATTR(EFI_WHITE, EFI_RED);
    case MessageBoxScheme::kCaution:
    case MessageBoxScheme::kWarning:
      return EFI_TEXT_ATTR(EFI_WHITE, EFI_LIGHTGRAY);
    default:
      return EFI_TEXT_ATTR(EFI_WHITE, EFI_BLUE);
  }
}

// The bar is as long as lets each of its cells stand for a whole number of percent.
size_t ProgressCells(size_t percentage, size_t room) {
  if (percentage == kComplete || room == 0) return room;
  size_t length = room;
  while (kComplete % length != 0 && (kComplete - 1) % length != 0 &&
         (kComplete - 2) % length != 0) {
    --length;
  }
  const size_t per_cell = kComplete / length;
  return std::min(length, (percentage + per_cell - 1) / per_cell);
}

}  // namespace

EFI_STATUS MessageBoxControl::Initialize(const MsgBoxText& text, MessageBoxScheme scheme,
                                         std::u16string_view legend) {
  const EFI_HII_HANDLE strings = text.hii_handle ? text.hii_handle : kEnginePackage;
  RETURN_IF_ERROR(Initialize(SubtitleRecordFor(strings, text.text)));
  RETURN_IF_ERROR(message_.Initialize(record_));
  foreground_ = AttributeOf(scheme) & kLowNibble;
  background_ = AttributeOf(scheme) & kHighNibble;
  message_.SetAttributes(foreground_, background_);
  message_.SetAlignment(ScreenAlignment::kCentre);
  if (text.title != 0) SetTitle(HiiGetStringById(strings, text.title).value_or(u" "));
  legend_ = legend;

  size_t width = std::max(WidestLine(message_.Text()), StrCells(Title())) + kPadding;
  if (StrCells(legend_) + kPadding > width) width = StrCells(legend_) + kLegendPadding;
  width_ = static_cast<uint16_t>(std::min(width, kMaxWidth));
  FitHeight();

  // A loader may have left anything on the screen.
  if (EnginePost().PostState == POST_STATE_BOOT) {
    GopClearScreen();
    ScreenClear();
  }
  return EFI_SUCCESS;
}

void MessageBoxControl::SetStyle(MessageBoxType style, std::span<const StringId> custom_buttons) {
  const auto bits = static_cast<uint8_t>(style);
  const auto type = static_cast<MessageBoxType>(bits & kLowNibble);
  message_.SetAlignment(static_cast<ScreenAlignment>(bits >> 4));
  shows_progress_ = type == MessageBoxType::kProgress;
  custom_buttons_ = type == MessageBoxType::kCustom && !custom_buttons.empty();

  buttons_.clear();
  if (custom_buttons_) {
    for (const StringId id : custom_buttons) buttons_.push_back(HiiText(record_.handle, id));
  } else if (type == MessageBoxType::kOkCancel) {
    buttons_ = {EngineText(Str::kOk), EngineText(Str::kCancel)};
  } else if (type == MessageBoxType::kYesNo) {
    buttons_ = {EngineText(Str::kYes), EngineText(Str::kNo)};
  } else if (style != MessageBoxType::kNoButtons && !shows_progress_) {
    buttons_ = {EngineText(Str::kOk)};
  }
  if (!custom_buttons_) {
    for (std::u16string& button : buttons_) button.resize(StrCharsInWidth(button, kMaxButtonWidth));
  }

  width_ = static_cast<uint16_t>(std::clamp<size_t>(WidthForButtons(), width_, kMaxWidth));
  height_ = 0;
  FitHeight();
}

// A short message must not make the buttons run into each other or into the frame.
size_t MessageBoxControl::WidthForButtons() const {
  if (shows_progress_) return kMinProgressWidth;
  size_t widest = 0;
  for (const std::u16string& button : buttons_) widest = std::max(widest, StrCells(button));
  const size_t slots = custom_buttons_ ? buttons_.size() : buttons_.size() + 1;
  return (widest + 2) * slots;
}

void MessageBoxControl::FitHeight() {
  const size_t frame_rows = kRowsAroundMessage + (HasFooter() ? kFooterRows : 0);
  const size_t wanted = WrappedHeight(message_.Text(), InnerWidth()) + frame_rows;
  height_ = static_cast<uint16_t>(
      std::min(std::max<size_t>(wanted, height_), EngineTextScreen().ScreenRows));
  message_.SetDimensions(static_cast<uint16_t>(InnerWidth()),
                         static_cast<uint16_t>(height_ - frame_rows));
}

void MessageBoxControl::SetMessage(StringId id) {
  message_.SetString(record_.handle, id);
  FitHeight();
}

void MessageBoxControl::SetPercentage(size_t percentage) {
  percentage_ = std::min(percentage, kComplete);
}

EFI_STATUS MessageBoxControl::OnDraw() {
  RETURN_IF_ERROR(PopupControl::OnDraw());
  if (HasFooter()) DrawSeparator(Bounds().bottom - kFooterRows);
  if (shows_progress_) DrawProgress();
  DrawButtons();
  if (buttons_.empty()) DrawCaption(Bounds().bottom, legend_);
  message_.SetPosition(column_ + 1, row_ + 2);
  message_.Draw();
  ScreenFlush();
  return EFI_SUCCESS;
}

// Custom buttons share the box's width in equal slots, each centred in its own.
size_t MessageBoxControl::ButtonSlot() const { return width_ / buttons_.size(); }

// A button that fills its slot would cover the frame: it keeps a blank on either side.
std::u16string_view MessageBoxControl::ButtonText(size_t index) const {
  const size_t room = custom_buttons_ ? CellsLess(ButtonSlot(), 2) : InnerWidth() / buttons_.size();
  return CutToWidth(buttons_[index], room);
}

size_t MessageBoxControl::ButtonColumn(size_t index) const {
  if (custom_buttons_) {
    return index * ButtonSlot() + CellsLess(ButtonSlot(), StrCells(ButtonText(index))) / 2;
  }
  return buttons_.size() == 1 ? width_ / 2 : (index + 1) * width_ / 3 - 2;
}

void MessageBoxControl::DrawButtons() const {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    ScreenDrawText(column_ + ButtonColumn(i), Bounds().bottom - 1,
                   i == selected_button_ ? kPopupHighlight : Attribute(), ButtonText(i));
  }
}

void MessageBoxControl::DrawProgress() const {
  const ScreenRect box = Bounds();
  ScreenDrawTextAligned(LibFormat(u"%d", percentage_) + u'%', box.left, box.right,
                        box.bottom - kFooterRows, Attribute(), ScreenAlignment::kCentre);
  ScreenDrawText(box.left + 1, box.bottom - 1, background_ | kBarForeground,
                 std::u16string(ProgressCells(percentage_, InnerWidth()), u'█'));
}

EFI_STATUS MessageBoxControl::OnAction(ActionObject& action) {
  if (!action.IsKey()) return EFI_UNSUPPORTED;
  switch (action.Code()) {
    case ActionCode::kLeft:
      if (selected_button_ > 0) --selected_button_;
      return Draw();
    case ActionCode::kRight:
      if (selected_button_ + 1u < buttons_.size()) ++selected_button_;
      return Draw();
    case ActionCode::kAbort:
      selected_button_ = kSecondButton;
      action.ClearAction();
      break;
    case ActionCode::kSelect:
      if (buttons_.empty()) return EFI_SUCCESS;
      break;
    default:
      return EFI_SUCCESS;
  }
  Report({.kind = ControlCallbackData::Kind::kChoice, .choice = selected_button_});
  return EFI_SUCCESS;
}
