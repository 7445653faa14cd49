#pragma once

#include <cstdint>
#include <functional>
#include <utility>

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

// What an item reports, and the argument that comes with it.
enum class ItemEvent : uint32_t {
  kGroupFocus = 3,       // None when a group gains the focus, `kGroupFocusLost` when it loses it.
  kActivated = 9,        // None, or the new value, index or order.
  kCancelled = 13,       // None.
  kTimer = 23,           // None, or `kPickerOpened` or `kPickerClosed`.
  kFocusGained = 26,     // 1.
  kFocusLost = 27,       // 0.
  kPointerEntered = 28,  // 0.
  kPointerLeft = 29,     // 1.
  kFocusedItem = 30,     // The key of the item that has the focus now.
  kTextChanging = 31,    // None.
  kTextClicked = 32,     // None.
};

inline constexpr uint32_t kGroupFocusLost = 3;
inline constexpr uint32_t kPickerOpened = 3001;
inline constexpr uint32_t kPickerClosed = 3002;

// Keys are reported under their action code, on purpose in the same range: Esc is `kCancelled`.
// A page container passes 0, which the handler replaces with 1 if it used the key; a password box
// passes the character, which the handler may replace.
constexpr ItemEvent ItemEventOfKey(ActionCode code) { return static_cast<ItemEvent>(code); }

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
