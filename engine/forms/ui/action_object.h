// The input of the text-mode interface: keys and timer ticks, one at a time.
#pragma once

#include <memory>

#include "engine/core/post/action_code.h"
#include "engine/forms/forms_engine.h"
#include "platform/uefi/owners.h"
#include "platform/vendor/post_services.h"

enum class ActionKind : uint32_t { kNone = 0, kKey = 1, kTimer = 2, kMouse = 3 };

// Holds at most one action. Whoever consumes it clears it.
//
// Its members are the ActionObjectMethods: Create, GetAction and ClearAction, and the destructor,
// which closes the tick timer, for Destroy.
class ActionObject {
 public:
  ActionObject() = default;
  // An action for a control to send to itself. It has no tick timer.
  static ActionObject ForKey(uint16_t scan_code, char16_t character = 0);
  // A source of actions, with its 100 ms tick running. Null when memory is short.
  static std::unique_ptr<ActionObject> Create();

  // Fetches the next action unless one is still held. Ticks go before keys. EFI_UNSUPPORTED when
  // nothing came within 50 ms.
  EFI_STATUS GetAction();
  void ClearAction();

  // What a key or mouse action asks for; kNone for any other.
  ActionCode Code() const;
  bool IsKey() const { return kind == ActionKind::kKey; }
  bool IsTimer() const { return kind == ActionKind::kTimer; }
  bool IsMouse() const { return kind == ActionKind::kMouse; }
  bool Matches(const DialogKeyEntry& pattern) const;
  // A lock key, or a key with neither scan code nor character.
  bool IsSilentKey() const;

  ActionKind kind = ActionKind::kNone;
  ActionKeyData key;
  ActionMouseData mouse;
  uint32_t ticks = 0;

 private:
  uint32_t pending_ticks_ = 0;
  ScopedEvent timer_;
};

// Sees to it that there is a CurrentActionObject for as long as it lives.
class ScopedActionSource {
 public:
  ScopedActionSource();
  ScopedActionSource(const ScopedActionSource&) = delete;
  ScopedActionSource& operator=(const ScopedActionSource&) = delete;
  ~ScopedActionSource();

  // Drops what the last handler left, and waits briefly for the next action. Null when none came.
  ActionObject* Next();

  explicit operator bool() const { return EngineForms().CurrentActionObject != nullptr; }

 private:
  std::unique_ptr<ActionObject> own_;
};

// Waits up to 50 ms for a key (EFI_NOT_READY if none comes), and discards any that follow it.
EFI_STATUS KeyReadWithTimeout(ActionKeyData& key);
