// The message boxes: modal, timed and with a progress bar.

#include "engine/forms/dialogs/message_box.h"

#include <algorithm>
#include <list>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/events.h"
#include "engine/forms/dialogs/dialog_services.h"
#include "engine/forms/form_strings.h"
#include "engine/forms/ui/message_box_control.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/protocols/console.h"
#include "strings/dialogs.h"

namespace {

constexpr uint64_t kTicksPerSecond = 10'000'000;

// Every service keeps one pair of strings for its callers' texts, and rewrites it at each call.
void SetTexts(MsgBoxText& strings, const char16_t* title, const char16_t* message) {
  strings.title = HiiSetStringAllLanguages(kEnginePackage, strings.title, title ? title : u"");
  strings.text = HiiSetStringAllLanguages(kEnginePackage, strings.text, message ? message : u"");
}

// A dialog without a keyboard could never be ended.
bool HasKeyboard() { return LibSystemTable->ConIn != nullptr; }

DialogKeyEntry KeyOf(const ActionObject& action) {
  return {action.key.scan_code, action.key.unicode_char, action.key.shift_state};
}

struct MessageBoxEnd {
  std::optional<uint8_t> button;
  std::optional<DialogKeyEntry> hot_key;
};

// Runs a box until it reports a button or one of the hot keys comes. With `any_key`, every key
// ends it. Nothing when there is no source of actions.
std::optional<MessageBoxEnd> MessageBoxModalLoop(MessageBoxControl& box,
                                                 std::span<const DialogKeyEntry> hot_keys,
                                                 bool any_key) {
  ScopedActionSource actions;
  if (!actions) return std::nullopt;
  MessageBoxEnd end;
  box.SetCallback([&](ControlCallbackData& data) { end.button = data.choice; });
  const ScopeExit disconnect([&] { box.SetCallback(nullptr); });

  while (!end.button) {
    box.Draw();
    ActionObject* action = actions.Next();
    if (!action || !action->IsKey()) continue;
    if (std::ranges::any_of(hot_keys, [&](const auto& key) { return action->Matches(key); })) {
      end.hot_key = KeyOf(*action);
      break;
    }
    box.HandleAction(*action);
    if (any_key) break;
  }
  return end;
}

// The boxes that the POST services show for other drivers, which outlive the calls that open them,
// and the strings of each service. There is one set for the whole driver: the callers reach it
// through the protocol, and a timer that closes a box brings only the box's number.
struct MessageBoxes {
  // The timed box on the screen. A newer one takes its place, so a timer names its box by number.
  std::unique_ptr<MessageBoxControl> timed_box;
  uintptr_t timed_box_number = 0;
  // The open progress boxes; the address of each is its caller's handle.
  std::list<MessageBoxControl> progress_boxes;
  MsgBoxText progress_strings = {Str::kProgressBoxTitle, Str::kProgressBoxMessage};
  // Every service keeps one pair of strings for its callers' texts.
  MsgBoxText message_strings;
  MsgBoxText post_message_strings;
  MsgBoxText timed_strings;
};

MessageBoxes message_boxes;

void MessageBoxTimeoutClose(EFI_EVENT timer, void* box_number) {
  if (reinterpret_cast<uintptr_t>(box_number) == message_boxes.timed_box_number) {
    message_boxes.timed_box.reset();
  }
  LibBootServices->CloseEvent(timer);
}

EFI_STATUS OpenProgressBox(const char16_t* title, const char16_t* message, const char16_t* legend,
                           void*& handle) {
  SetTexts(message_boxes.progress_strings, title, message);
  MessageBoxControl& box = message_boxes.progress_boxes.emplace_back();
  const EFI_STATUS status = box.Initialize(message_boxes.progress_strings,
                                           MessageBoxScheme::kNormal, legend ? legend : u"");
  if (EFI_ERROR(status)) {
    message_boxes.progress_boxes.pop_back();
    return status;
  }
  box.SetStyle(MessageBoxType::kProgress);
  box.ShowModeless();
  handle = &box;
  return EFI_SUCCESS;
}

void UpdateProgressBox(MessageBoxControl& box, const char16_t* message, size_t percentage,
                       DialogKeyEntry* key) {
  box.SetPercentage(percentage);
  if (message) {
    box.SetMessage(
        HiiSetStringAllLanguages(kEnginePackage, message_boxes.progress_strings.text, message));
  }
  box.ShowModeless();

  ActionObject action;
  if (!EFI_ERROR(action.GetAction()) && key) *key = KeyOf(action);
}

}  // namespace

void MessageBoxesReset() { message_boxes = {}; }

uint8_t MessageBoxRun(const MsgBoxText& text, MessageBoxType type) {
  MessageBoxControl box;
  if (!HasKeyboard() || EFI_ERROR(box.Initialize(text))) return kMessageBoxFailed;
  box.SetStyle(type);
  const std::optional<MessageBoxEnd> end = MessageBoxModalLoop(box, {}, /*any_key=*/false);
  return end && end->button ? *end->button : kMessageBoxFailed;
}

EFI_STATUS MessageBoxShow(const char16_t* title, const char16_t* message, const char16_t* legend,
                          MessageBoxScheme scheme, MessageBoxType type, const uint16_t* button_ids,
                          uint16_t button_count, const DialogKeyEntry* hot_keys,
                          uint16_t hot_key_count, uint8_t* button, DialogKeyEntry* key) {
  const bool custom = type == MessageBoxType::kCustom;
  if (!HasKeyboard()) return EFI_NOT_READY;
  if (!title || !message || ((custom || button_count != 0) && !button_ids) ||
      (hot_key_count != 0 && !hot_keys)) {
    return EFI_INVALID_PARAMETER;
  }
  if (custom && button_count > MessageBoxControl::kMaxCustomButtons) return EFI_UNSUPPORTED;

  MsgBoxText& strings = message_boxes.message_strings;
  SetTexts(strings, title, message);
  constexpr auto kClearFlag = static_cast<uint32_t>(MessageBoxScheme::kClearScreenFirst);
  const auto scheme_bits = static_cast<uint32_t>(scheme);
  MessageBoxControl box;
  RETURN_IF_ERROR(
      box.Initialize(strings, MessageBoxScheme{scheme_bits & ~kClearFlag}, legend ? legend : u""));
  box.SetStyle(type, {button_ids, button_count});
  if (scheme_bits & kClearFlag) ScreenClear();

  const bool any_key = hot_key_count == 0 && type == MessageBoxType::kNoButtons;
  const auto end = MessageBoxModalLoop(box, {hot_keys, hot_key_count}, any_key);
  if (!end) return EFI_OUT_OF_RESOURCES;
  if (end->button && button) *button = *end->button;
  if (end->hot_key && key) *key = *end->hot_key;
  return EFI_SUCCESS;
}

EFI_STATUS PostMessageBoxShow(const char16_t* title, const char16_t* message, MessageBoxType type,
                              uint8_t* button) {
  if (!HasKeyboard()) return EFI_NOT_READY;
  MsgBoxText& strings = message_boxes.post_message_strings;
  SetTexts(strings, title, message);
  const uint8_t chosen = MessageBoxRun(strings, type);
  if (button) *button = chosen;
  return chosen == kMessageBoxFailed ? EFI_OUT_OF_RESOURCES : EFI_SUCCESS;
}

EFI_STATUS TimedMessageBoxShow(const char16_t* title, const char16_t* message, size_t seconds,
                               EFI_EVENT* event) {
  void* const number = reinterpret_cast<void*>(++message_boxes.timed_box_number);
  std::unique_ptr<MessageBoxControl>& timed_box = message_boxes.timed_box;
  timed_box.reset();
  timed_box.reset(new (std::nothrow) MessageBoxControl);
  if (!timed_box) return EFI_OUT_OF_RESOURCES;

  MsgBoxText& strings = message_boxes.timed_strings;
  SetTexts(strings, title, message);
  RETURN_IF_ERROR(timed_box->Initialize(strings));
  timed_box->ShowModeless();
  if (seconds == 0) return EFI_SUCCESS;

  EFI_EVENT timer = nullptr;
  RETURN_IF_ERROR(TimerEventStart(&timer, MessageBoxTimeoutClose, number, TimerRelative,
                                  seconds * kTicksPerSecond));
  if (event) *event = timer;
  return EFI_SUCCESS;
}

EFI_STATUS ProgressBoxShow(ProgressBoxOperation operation, const char16_t* title,
                           const char16_t* message, const char16_t* legend, size_t percentage,
                           void** box, DialogKeyEntry* key) {
  std::list<MessageBoxControl>& progress_boxes = message_boxes.progress_boxes;
  const auto open = std::ranges::find_if(
      progress_boxes, [&](const MessageBoxControl& known) { return box && *box == &known; });
  switch (operation) {
    case ProgressBoxOperation::kOpen:
      return box ? OpenProgressBox(title, message, legend, *box) : EFI_INVALID_PARAMETER;
    case ProgressBoxOperation::kUpdate:
      if (open == progress_boxes.end()) return EFI_UNSUPPORTED;
      UpdateProgressBox(*open, message, percentage, key);
      break;
    case ProgressBoxOperation::kClose:
      if (open != progress_boxes.end()) progress_boxes.erase(open);
      break;
  }
  return EFI_SUCCESS;
}
