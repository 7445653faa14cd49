#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/post/action_code.h"
#include "gui/toolkit/items/item_value.h"
#include "gui/toolkit/views/events.h"

// Tells an item's callback which question or node the item stands for; usually an address.
using ItemKey = uint64_t;
inline constexpr ItemKey kNoItemKey = 0;
inline constexpr ItemKey kLayoutOnlyItemKey = ~ItemKey{0};

inline ItemKey ItemKeyOf(const void* object) { return reinterpret_cast<uintptr_t>(object); }
template <typename T>
T* ObjectOfItemKey(ItemKey key) {
  return key == kLayoutOnlyItemKey ? nullptr : reinterpret_cast<T*>(key);
}

// What an item reports through the keyed callback, and the argument that comes with it. The
// numbers are the toolkit's own: a key reaches the callback only through `ItemEventOfUnusedKey`.
enum class ItemEvent : uint32_t {
  kActivated = 1,       // None, or the new value, index or order.
  kCancelled = 2,       // None; from a page container, that of `kUnusedKey`.
  kTimer = 3,           // None, or `kPickerOpened` or `kPickerClosed`.
  kGroupFocus = 4,      // None when a group gains the focus, `kGroupFocusLost` when it loses it.
  kFocusGained = 5,     // 1.
  kFocusLost = 6,       // 0.
  kPointerEntered = 7,  // 0.
  kPointerLeft = 8,     // 1.
  kFocusedItem = 9,     // The key of the item that has the focus now.
  kTextChanging = 10,   // None.
  kTextClicked = 11,    // None.
  kUnusedKey = 12,      // 0, which the handler replaces with 1 if it used the key.
  kPasswordCharacter = 13,  // The character typed, which the handler may replace.
  kPasswordBackspace = 14,  // The character of the key.
};

inline constexpr uint32_t kGroupFocusLost = 3;
inline constexpr uint32_t kPickerOpened = 3001;
inline constexpr uint32_t kPickerClosed = 3002;

// A key that no control of a page used, as its page container reports it: Esc cancels.
constexpr ItemEvent ItemEventOfUnusedKey(ActionCode code) {
  return code == ActionCode::kAbort ? ItemEvent::kCancelled : ItemEvent::kUnusedKey;
}

// The argument may be null and lives only for the call. The handler may destroy the item.
using ItemCallbackFn = std::function<void(ItemKey key, ItemEvent event, ItemValue* argument)>;

// What an item does when it is activated; counted, so that an owner can share it with its parts.
class CItemCallback {
 public:
  // The creator holds the first reference.
  static CItemCallback* Create(std::function<void(uint32_t)> action) {
    return new CItemCallback(std::move(action));
  }

  void AddRef() { ++references_; }
  void Release();
  void Invoke(uint32_t argument = 0);

 private:
  explicit CItemCallback(std::function<void(uint32_t)> action) : action_(std::move(action)) {}

  std::function<void(uint32_t)> action_;
  uint32_t references_ = 1;
};
