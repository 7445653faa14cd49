// The user's favourite questions, as the variable MyFav stores them: each names a control by its
// place on a form of the main formset.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/forms/records.h"
#include "platform/base/bytes.h"

#pragma pack(push, 1)
struct MyFavEntry {
  uint16_t control_key = 0;  // The control's position within its form.
  uint16_t list_index = 0;   // The entry of a dynamic list; 0 for an ordinary control.
  uint16_t form_id = 0;

  bool operator==(const MyFavEntry&) const = default;
};
#pragma pack(pop)
static_assert(sizeof(MyFavEntry) == 6);
static_assert(offsetof(MyFavEntry, list_index) == 2);
static_assert(offsetof(MyFavEntry, form_id) == 4);

enum class MyFavStoreState : uint8_t { kNotLookedAt, kNoneStored, kStored };

// My Favorite's state for one run of setup: the list that the user collects, and how its page
// shows it. It is made when setup first asks for the list and goes with `MyFavReset` at the end.
struct MyFavorite {
  std::vector<MyFavEntry> MyFavList;
  bool MyFavListLoaded = false;
  // Set by every change of the list; the My Favorites tab builds its rows anew when it finds it
  // set.
  bool MyFavTabStale = true;
  MyFavStoreState MyFavState = MyFavStoreState::kNotLookedAt;
  // "Expand all" was chosen last on the page, rather than "collapse all".
  bool MyFavExpanded = false;

  size_t MyFavCount() const { return MyFavList.size(); }
};

// The one that runs; made on first use.
MyFavorite& MyFavorites();

// Nothing for bytes that are not whole entries.
std::optional<std::vector<MyFavEntry>> MyFavParse(ByteView bytes);

// The stored list; nothing when none is stored or it is damaged, which the log then tells once,
// as it tells of entries that name no question of these forms.
std::optional<std::vector<MyFavEntry>> MyFavReadStored();

MyFavEntry MyFavEntryOf(const ControlRecord& control);
// The live control that an entry names; null when it is gone or stands for a list's template.
ControlRecord* MyFavFindControl(const MyFavEntry& entry);

// False when the control is a favourite already.
bool MyFavAddControl(const ControlRecord& control);
// False when it was none.
bool MyFavRemoveEntry(const ControlRecord& control);
void MyFavClear();

// Remembers that the user wants no defaults back (after "Delete All").
void MyFavWriteDeletedAll(bool deleted_all);

// Forgets the list, so that the next start reads it again.
void MyFavReset();

// Adds the questions that a first start offers, unless a list is stored and `MyFavForceDefaults` is
// clear; "Recover Default" sets it.
void MyFavAddDefaults(bool MyFavForceDefaults);
