#pragma once

#include <span>
#include <vector>

#include "engine/forms/dialogs/message_box.h"
#include "engine/forms/ui/popup_control.h"
#include "engine/forms/ui/subtitle_control.h"

extern const ControlMethods MessageBoxControlMethods;

// A popup with a message, and buttons or a progress bar. It reports a button as a kChoice.
class MessageBoxControl : public PopupControl {
 public:
  static constexpr size_t kMaxCustomButtons = 4;

  MessageBoxControl() : PopupControl(MessageBoxControlMethods) {}

  using PopupControl::Initialize;
  // The legend stands on the bottom border of a box without buttons.
  EFI_STATUS Initialize(const MsgBoxText& text, MessageBoxScheme scheme = MessageBoxScheme::kNormal,
                        std::u16string_view legend = {});

  // `custom_buttons` are strings of the message's package, for MessageBoxType::kCustom.
  void SetStyle(MessageBoxType style, std::span<const StringId> custom_buttons = {});

  // Shows another message. The box grows if it has to.
  void SetMessage(StringId id);
  void SetPercentage(size_t percentage);

 private:
  EFI_STATUS OnDraw() override;
  EFI_STATUS OnAction(ActionObject& action) override;

  bool HasFooter() const { return shows_progress_ || !buttons_.empty(); }
  size_t WidthForButtons() const;
  void FitHeight();
  size_t ButtonSlot() const;
  std::u16string_view ButtonText(size_t index) const;
  size_t ButtonColumn(size_t index) const;
  void DrawButtons() const;
  void DrawProgress() const;

  SubtitleControl message_;
  std::u16string legend_;
  std::vector<std::u16string> buttons_;
  bool custom_buttons_ = false;
  uint16_t selected_button_ = 0;
  bool shows_progress_ = false;
  size_t percentage_ = 0;
};
