#include "engine/forms/ui/action_object.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/lib/key_shift.h"
#include "engine/core/post/action_code.h"
#include "platform/uefi/handles.h"

namespace {

constexpr uint64_t kTicksPerMillisecond = 10'000;
constexpr uint64_t kTickPeriod = 100 * kTicksPerMillisecond;
constexpr uint64_t kKeyTimeout = 50 * kTicksPerMillisecond;
constexpr size_t kPollMicroseconds = 1000;

// Caps Lock, Num Lock and Scroll Lock in the EFI_KEY numbering.
constexpr uint32_t kLockKeys[] = {31, 85, 103};

bool WaitForKey(KeyCodeProtocol& keyboard, const ScopedEvent& timeout) {
  EFI_EVENT events[] = {keyboard.WaitForKeyEx, timeout.get()};
  size_t index = 0;
  if (!EFI_ERROR(LibBootServices->WaitForEvent(std::size(events), events, &index)))
    return index == 0;

  // Waiting is refused above TPL_APPLICATION, where drivers may open a dialog too.
  while (LibBootServices->CheckEvent(keyboard.WaitForKeyEx) != EFI_SUCCESS) {
    if (timeout.Check()) return false;
    LibBootServices->Stall(kPollMicroseconds);
  }
  return true;
}

EFI_STATUS ReadWholeKey(KeyCodeProtocol& keyboard, ActionKeyData& key) {
  key = {};
  RETURN_IF_ERROR(keyboard.ReadKeyStrokeEx(&keyboard, &key));
  return key.IsStateOnly() ? EFI_NOT_READY : EFI_SUCCESS;
}

}  // namespace

EFI_STATUS KeyReadWithTimeout(ActionKeyData& key) {
  auto* keyboard = HandleProtocol<KeyCodeProtocol>(LibSystemTable->ConsoleInHandle);
  if (!keyboard) return EFI_UNSUPPORTED;
  ScopedEvent timeout;
  RETURN_IF_ERROR(timeout.CreateTimer(TimerRelative, kKeyTimeout));
  if (!WaitForKey(*keyboard, timeout)) return EFI_NOT_READY;
  RETURN_IF_ERROR(ReadWholeKey(*keyboard, key));

  // Keys that were typed during a slow redraw must not pile up.
  ActionKeyData discarded;
  while (!EFI_ERROR(ReadWholeKey(*keyboard, discarded))) continue;
  return EFI_SUCCESS;
}

ActionObject ActionObject::ForKey(uint16_t scan_code, char16_t character) {
  ActionObject action;
  action.kind = ActionKind::kKey;
  action.key = {.scan_code = scan_code, .unicode_char = character};
  return action;
}

std::unique_ptr<ActionObject> ActionObject::Create() {
  std::unique_ptr<ActionObject> action(new (std::nothrow) ActionObject);
  if (!action) return nullptr;
  // Keys work without the timer; only periodic refreshes are lost.
  (void)action->timer_.CreateTimer(TimerPeriodic, kTickPeriod,
                                   [self = action.get()] { ++self->pending_ticks_; });
  return action;
}

EFI_STATUS ActionObject::GetAction() {
  if (kind != ActionKind::kNone) return EFI_SUCCESS;
  if (pending_ticks_ != 0) {
    ticks = std::exchange(pending_ticks_, 0);
    kind = ActionKind::kTimer;
    return EFI_SUCCESS;
  }
  if (EFI_ERROR(KeyReadWithTimeout(key))) return EFI_UNSUPPORTED;
  kind = ActionKind::kKey;
  return EFI_SUCCESS;
}

void ActionObject::ClearAction() {
  kind = ActionKind::kNone;
  key = {};
  mouse = {};
  ticks = 0;
}

ActionCode ActionObject::Code() const {
  if (IsKey()) return MapKeyToAction(key);
  return IsMouse() ? MapMouseToAction(&mouse) : ActionCode::kNone;
}

bool ActionObject::Matches(const DialogKeyEntry& pattern) const {
  return IsKey() && key.scan_code == pattern.scan_code &&
         key.unicode_char == pattern.unicode_char &&
         KeyShiftStateMatches(key.shift_state, pattern.shift_state);
}

bool ActionObject::IsSilentKey() const {
  return IsKey() && (std::ranges::count(kLockKeys, key.key_number) != 0 ||
                     (key.scan_code == 0 && key.unicode_char == 0));
}

ScopedActionSource::ScopedActionSource() {
  if (EngineForms().CurrentActionObject) return;
  own_ = ActionObject::Create();
  EngineForms().CurrentActionObject = own_.get();
}

ScopedActionSource::~ScopedActionSource() {
  if (own_) {
    EngineForms().CurrentActionObject = nullptr;
  } else if (EngineForms().CurrentActionObject) {
    EngineForms().CurrentActionObject->ClearAction();  // The key that ended the dialog is not for
                                                       // its caller.
  }
}

ActionObject* ScopedActionSource::Next() {
  EngineForms().CurrentActionObject->ClearAction();
  return EFI_ERROR(EngineForms().CurrentActionObject->GetAction())
             ? nullptr
             : EngineForms().CurrentActionObject;
}
