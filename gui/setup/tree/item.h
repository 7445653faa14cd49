// What a node of a screen shows, and what it does when the user acts on it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gui/toolkit/items/item_callback.h"
#include "gui/toolkit/items/setup_item.h"
#include "platform/uefi/types.h"

struct ControlRecord;
struct GuiItem;
struct GuiItemNode;
struct ListEntry;
struct PageRecord;

enum class ItemSource : uint8_t { kStatic, kEngine };

// Chooses an item's value and the events that reach its handler. Every static item hears of its
// activation; the comments say what a kind adds to that.
enum class ItemKind : uint8_t {
  kPlain,

  // The parts of an engine page.
  kPage,
  kPageBody,
  kQuestionRow,  // `changed` hears when the focus enters and leaves the row.
  kPrompt,
  kHelp,
  kValue,
  kInformation,  // A live readout from the board; `data.index` is its variant.

  // Roots and other containers.
  kPopup,   // Esc closes it. Ticks reach the handler while it is the current screen.
  kWindow,  // The keys that no control used reach the handler, instead of the hot keys; Esc reaches
            // `cancelled`.

  // Buttons and entries.
  kTab,            // Shows the title of `page`.
  kBackButton,     // Shows the path of `page`.
  kHoverButton,    // The pointer entering and leaving reaches `changed`.
  kFocusButton,    // So does the focus.
  kPointerButton,  // Never takes the focus.
  kCancellable,    // Esc and a release outside it reach `cancelled`.
  kFavorite,       // Shows the prompt of `control` and follows its condition.
  kBootOption,     // Shows the name of the Boot#### option `data.index`.

  // Lists.
  kPopupList,      // Esc and a release outside it close its popup.
  kBootOrderList,  // Shows the edited BootOrder; a new order becomes
                   // `GuiScreens().GuiPendingBootOrder`.

  // Number fields. The octets are bound to a `uint16_t`, the others to an `EFI_TIME`; the handler
  // of those also hears when typing begins.
  kFirstOctet,
  kOctet,
  kYear,
  kMonth,
  kDay,
  kHour,
  kMinute,
  kSecond,
};

// A routine of a screen, which takes only the arguments that it has a use for: the item, and the
// number that its control reported with the activation (the chosen row of a list, the new state
// of a switch), 0 when there was none.
class ItemHandler {
 public:
  constexpr ItemHandler() = default;
  constexpr ItemHandler(void (*routine)()) : routine_(routine) {}
  constexpr ItemHandler(void (*routine)(GuiItem&)) : routine_(routine) {}
  constexpr ItemHandler(void (*routine)(GuiItem&, uint32_t)) : routine_(routine) {}

  constexpr explicit operator bool() const { return routine_.index() != 0; }
  // Does nothing when there is no routine.
  void operator()(GuiItem& item, uint32_t number = 0) const;

 private:
  std::variant<std::monostate, void (*)(), void (*)(GuiItem&), void (*)(GuiItem&, uint32_t)>
      routine_;
};

// Hears a state that the item's kind reports: whether the pointer is over a hover button, whether
// the focus is in a focus button, a question row or a favorite.
using ItemStateHandler = void (*)(GuiItem& item, bool on);

// The contents of an option list or a drop-down list.
struct ListRecord {
  std::vector<std::u16string> texts;
  uint16_t selected = 0;
};

// The text behind an edit box.
struct TextField {
  std::u16string text;
  uint16_t max_length = 0;
  bool masked = false;
};

// Asked whenever the item is refreshed.
using TextSource = std::u16string (*)(const GuiItem&);
using ValueSource = ItemValue (*)(const GuiItem&);
using ListSource = ListRecord (*)();

// Ties a static item to the state of its screen. What a pointer refers to is shown, and takes the
// user's edit before the handler runs.
using ItemBinding = std::variant<std::monostate,
                                 TextSource,               // Texts and buttons.
                                 ValueSource,              // Gauges and progress bars.
                                 ListSource,               // Option lists and drop-down lists.
                                 const ListRecord*,        // The same, kept by their screen.
                                 TextField*,               // Edit boxes.
                                 uint16_t*,                // Octet fields.
                                 EFI_TIME*,                // Date and time fields.
                                 bool*,                    // Switches and check boxes.
                                 std::vector<uint16_t>*>;  // The order of a sortable list.

struct GuiStaticItemData {
  StringId string_id = 0;
  std::optional<std::u16string> text;  // Shown in place of the string.
  uint32_t index = 0;                  // For the item's handler: a list position, an action.
  ItemBinding binding;
  ItemHandler handler;                 // Its activation; a popup's or a ticker's ticks.
  ItemHandler cancelled;               // Esc on a window or a cancellable item.
  ItemStateHandler changed = nullptr;  // What its kind reports as a state.
};

// The values behind the rows of a one-of question's drop-down list.
using OptionVector = std::vector<uint64_t>;

// Finds a control on its page, also after the page was built anew.
struct ControlAddress {
  uint16_t key = 0;
  uint16_t list_index = 0;
};

struct GuiItem {
  GuiItemNode* node = nullptr;  // The node that this is part of.
  ItemSource source = ItemSource::kStatic;
  ItemKind kind = ItemKind::kPlain;
  GuiStaticItemData data;

  ControlRecord* control = nullptr;  // The statement that it belongs to.
  PageRecord* page = nullptr;        // The page that it shows or leads to.
  OptionVector options;

  ItemState state = ItemState::kNormal;
  ItemValue shown;  // As last given to the control.

  // In ticks of the screen's timer; a countdown of 0 never expires.
  uint8_t refresh_countdown = 0;
  uint8_t refresh_interval = 0;

  std::shared_ptr<ListEntry> list_entry;      // Of a dynamic list; `control` then points into it.
  std::optional<ControlAddress> focused_row;  // Of a page: the row that had the focus last.
};
