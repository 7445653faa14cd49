// The popup in which a password question is answered: the current password, when one must be
// given, the new one and its confirmation.
//
// What is typed lives in the three fields only until "Ok" or "Cancel", and is wiped on every way
// out, the popup's closing by Esc included.

#include "gui/setup/dialogs/password_popup.h"

#include <memory>
#include <utility>

#include "engine/forms/passwords/drive_questions.h"
#include "engine/forms/passwords/password_questions.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/records.h"
#include "engine/front_end.h"
#include "gui/setup/dialogs/popup_root.h"
#include "gui/setup/pages/page_refresh.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/confirm_box.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/setup/tree/item_values.h"
#include "gui/toolkit/controls/edit_box.h"
#include "gui/toolkit/runtime/reaper.h"
#include "strings/common.h"
#include "strings/passwords.h"

namespace {

// The popup's nodes are found by these ids alone, so each must stay unique within its tree.
enum : NodeId {
  kTitle = 27,
  kRows = 28,
  kCurrentRow = 29,
  kCurrentLabel = 30,
  kCurrentField = 31,
  kNewRow = 32,
  kNewLabel = 33,
  kNewField = 34,
  kConfirmRow = 35,
  kConfirmLabel = 36,
  kConfirmField = 37,
  kOkButton = 38,
  kCancelButton = 39,
};

// The outcomes of a check.
enum class PasswordPopupResult : uint64_t {
  kStored = 1,
  kClearingAsked = 2,
  kInvalidNew = 3,
  kInvalidCurrent = 4,
  kNotStored = 5,  // The store refused it: nothing changed.
};

// Indexes `typed`. kFieldCount gives the array its size and must stay last; a further field also
// needs its own initializer there to be masked.
enum Field : size_t { kCurrent, kNew, kConfirmation, kFieldCount };

}  // namespace

// The popup's state, which lives as long as its tree: the question that it was bound to, the three
// typed texts (current, new, confirmation) and whether the current password must be given.
struct PasswordPopup {
  // Not owned: the record has to outlive its use here. Null until PasswordPopupBind, in which case
  // "Ok" checks nothing and just closes the popup.
  ControlRecord* PasswordPopupQuestion = nullptr;
  TextField typed[kFieldCount] = {{.masked = true}, {.masked = true}, {.masked = true}};
  bool PasswordPopupOldRequired = false;
};

namespace {

void PasswordPopupOk();
void PasswordPopupCancel();

// A label is 270 wide and so ends at 470, 10 pixels before the fields. The three rows of 50 fill
// the 150 pixels of the page that holds them.
constexpr int32_t kLabelX = 200;
constexpr int32_t kFieldX = 480;
constexpr int32_t kFieldWidth = 340;
constexpr int32_t kRowHeight = 50;

constexpr GuiItemTableRow Row(NodeId key, int32_t index) {
  return {.key = key,
          .parent = kRows,
          .type = Widget::kPage,
          .box = {0, index * kRowHeight, 1024, kRowHeight}};
}
constexpr GuiItemTableRow Label(NodeId key, NodeId row, StringId text) {
  return {.key = key,
          .parent = row,
          .type = Widget::kText,
          .box = {kLabelX, 8, 270},
          .style = theme::kBody,
          .text = text};
}
// The row keeps the field's address, not its text, so the field must not move or go while the tree
// exists.
GuiItemTableRow Entry(NodeId key, NodeId row, TextField& field) {
  return {.key = key,
          .parent = row,
          .type = Widget::kEditBox,
          .box = {kFieldX, 0, kFieldWidth, 32},
          .style = theme::kEditBox,
          .bind = &field};
}

// Takes the state by reference because the tree points into it from here on: PasswordPopupBuild
// creates the state first and replaces the two together.
void BuildTree(PasswordPopup& state) {
  TextField* typed = state.typed;
  const GuiItemTableRow table[] = {
      theme::PopupRoot(ItemKind::kCancellable),
      theme::Shade(),
      theme::Band(229, 350),
      {.key = kTitle,
       .type = Widget::kText,
       .box = {kLabelX, 244, 624},
       .style = theme::kTitle,
       .text = Str::kEnterPassword},
      {.key = kRows, .type = Widget::kPage, .box = {0, 304, 1024, 3 * kRowHeight}},
      Row(kCurrentRow, 0),
      Label(kCurrentLabel, kCurrentRow, Str::kEnterCurrentPassword),
      Entry(kCurrentField, kCurrentRow, typed[kCurrent]),
      Row(kNewRow, 1),
      Label(kNewLabel, kNewRow, Str::kCreateNewPassword),
      Entry(kNewField, kNewRow, typed[kNew]),
      Row(kConfirmRow, 2),
      Label(kConfirmLabel, kConfirmRow, Str::kConfirmNewPassword),
      Entry(kConfirmField, kConfirmRow, typed[kConfirmation]),
      theme::DialogButton(550, 524, Str::kOk, {}, kOkButton),
      theme::DialogButton(690, 524, Str::kCancel, {}, kCancelButton),
  };
  GuiScreenBuild(GuiSession().PasswordPopupRoot, table);
  // Closing the popup runs the same function as the Cancel button, which is what wipes the typed
  // text on that way out too.
  GuiConnectPopupRoot(GuiSession().PasswordPopupRoot, PasswordPopupCancel);
  // A field takes what was typed into it when it is left or Enter is pressed in it.
  for (const NodeId id : {kCurrentField, kNewField, kConfirmField}) {
    GuiItemNode* node = GuiItemFindById(GuiSession().PasswordPopupRoot, id);
    if (!node) continue;
    GuiItemConnect<CEditBox>(*node, [](CEditBox& field, GuiItem& item) {
      // This is how the text gets from the edit box into `typed`: the value is stored through the
      // item's binding. The captured item is part of the node that owns the box.
      field.on_password_committed = [&item](std::u16string_view text) {
        GuiItemStoreValue(item, ItemValue::FromText(text));
      };
    });
  }
  GuiConnectButton(GuiItemFindById(GuiSession().PasswordPopupRoot, kOkButton), PasswordPopupOk);
  GuiConnectButton(GuiItemFindById(GuiSession().PasswordPopupRoot, kCancelButton),
                   PasswordPopupCancel);
}

GuiItemNode* Part(NodeId id) { return GuiItemFindById(GuiSession().PasswordPopupRoot, id); }

// The edit boxes keep a copy, which the refresh overwrites with the emptied fields.
void PasswordPopupClear(PasswordPopup& state) {
  for (TextField& field : state.typed) {
    // The wipe must come before clear(), which only sets the length to zero and would leave the
    // characters in memory, with no size left to wipe by.
    SecureWipe(
        {reinterpret_cast<uint8_t*>(field.text.data()), field.text.size() * sizeof(char16_t)});
    field.text.clear();
  }
  if (GuiSession().PasswordPopupRoot) GuiItemTreeRefresh(GuiSession().PasswordPopupRoot);
}

// A drive asks for its current password only when it has one that it would check.
bool CurrentPasswordRequired(const ControlRecord& question) {
  if (PasswordIsDriveQuestion(question)) {
    // Called without a password, the check serves as a question: success means that a password has
    // to be given, not that one matched.
    return !EFI_ERROR(HddPasswordCheckUnlock(question, std::nullopt));
  }
  return PasswordControlIsSet(question);
}

// Every field goes through the same normalization, so the new password and its confirmation are
// compared in the form in which the password is stored. Whether a field is empty is judged on that
// form as well.
SecretText Typed(const PasswordPopup& state, const ControlRecord& question, Field field) {
  const std::u16string& typed = state.typed[field].text;
  SecretText text(typed.size(), typed);
  PasswordNormalize(question, text);
  return text;
}

bool CurrentMatches(const ControlRecord& question, const SecretText& current) {
  if (PasswordIsDriveQuestion(question)) {
    return !EFI_ERROR(HddPasswordCheckUnlock(question, current.View()));
  }
  return PasswordControlCompare(question, current.View());
}

PasswordPopupResult Store(const ControlRecord& question, const SecretText& text) {
  // Has to be read before PasswordStore replaces it; PasswordAnnounce then takes it over.
  SecretBytes old_value = CallbackSaveOldValue(question);
  if (EFI_ERROR(PasswordStore(question, text.View()))) return PasswordPopupResult::kNotStored;
  if (EFI_ERROR(PasswordAnnounce(question, text.View(), std::move(old_value)))) {
    return PasswordPopupResult::kNotStored;
  }
  return PasswordPopupResult::kStored;
}

// Decides the outcome without showing anything; the store is reached only when all checks have
// passed. With a matching current password and both other fields empty, a question that is not a
// drive's gives kClearingAsked, and nothing is cleared before the user confirms. A current
// password that was typed is checked even if none was required.
PasswordPopupResult PasswordPopupCheck(PasswordPopup& state, const ControlRecord& question) {
  const SecretText current = Typed(state, question, kCurrent);
  const SecretText fresh = Typed(state, question, kNew);
  const SecretText confirmation = Typed(state, question, kConfirmation);
  const bool required = std::exchange(state.PasswordPopupOldRequired, false);

  if (!current.IsEmpty()) {
    if (!CurrentMatches(question, current)) return PasswordPopupResult::kInvalidCurrent;
    if (fresh.IsEmpty() && confirmation.IsEmpty() && !PasswordIsDriveQuestion(question)) {
      return PasswordPopupResult::kClearingAsked;
    }
  } else if (required) {
    return PasswordPopupResult::kInvalidNew;
  }
  // Typing "abcd" and then "abce" ends here, before the store is touched.
  if (!PasswordLengthFits(question, fresh) || fresh.View() != confirmation.View()) {
    return PasswordPopupResult::kInvalidNew;
  }
  // An empty password where none was set changes nothing.
  if (fresh.IsEmpty()) return PasswordPopupResult::kStored;
  return Store(question, fresh);
}

void PasswordPopupOk() {
  if (!GuiSession().password_popup) return;
  const ControlRecord* question = GuiSession().password_popup->PasswordPopupQuestion;
  const PasswordPopupResult result =
      question ? PasswordPopupCheck(*GuiSession().password_popup, *question)
               : PasswordPopupResult::kStored;
  // The result is settled, so the typed texts are wiped before any further box or screen appears.
  // Only the texts go: the question stays bound, and the local pointer to it is still used below.
  PasswordPopupClear(*GuiSession().password_popup);
  switch (result) {
    case PasswordPopupResult::kStored:
      // The main screen's items are read again before it is shown, as a stored password can change
      // what they display.
      GuiPageRefreshItems(GuiScreens().GuiMainScreen);
      return GuiShowCurrentScreen();
    case PasswordPopupResult::kInvalidNew:
      return GuiConfirm({Str::kError, Str::kInvalidPassword}, ConfirmAction::kRetryPassword);
    case PasswordPopupResult::kClearingAsked:
      return GuiConfirm({Str::kWarning, Str::kClearOldPassword}, ConfirmAction::kClearPassword);
    case PasswordPopupResult::kInvalidCurrent:
      return GuiConfirm({Str::kError, Str::kInvalidCurrentPassword}, ConfirmAction::kRetryPassword);
    case PasswordPopupResult::kNotStored:
      // A drive's refusal has a message of its own; `question` is tested again because it may be
      // null in general.
      return GuiConfirm(
          {Str::kError, question && PasswordIsDriveQuestion(*question) ? Str::kDriveRefusedPassword
                                                                       : Str::kPasswordNotStored},
          ConfirmAction::kRetryPassword);
  }
}

void PasswordPopupCancel() {
  if (GuiSession().password_popup) {
    PasswordPopupClear(*GuiSession().password_popup);
    GuiSession().password_popup->PasswordPopupOldRequired = false;
  }
  GuiShowCurrentScreen();
}

}  // namespace

// Asks for the running session first, so it can be called with no setup running. It gives null
// then, and also before the popup was built or bound.
ControlRecord* PasswordPopupQuestion() {
  const SetupSession* session = GuiRunningSession();
  return session && session->password_popup ? session->password_popup->PasswordPopupQuestion
                                            : nullptr;
}

// Builds once and then keeps the popup for later questions. The state is created before the tree,
// whose rows take the addresses of its fields.
void PasswordPopupBuild() {
  if (GuiSession().PasswordPopupRoot) return;
  // The freed tree's fields point into the old state: it goes when they do.
  Reaper::Retire(GuiSession().password_popup.Take());
  BuildTree(GuiSession().password_popup.emplace());
}

// Must run before the popup is shown for a question. It empties what an earlier question left,
// sets the limits and switches the current password's row on or off.
void PasswordPopupBind(ControlRecord& question) {
  PasswordPopupBuild();
  PasswordPopup& state = *GuiSession().password_popup;
  state.PasswordPopupQuestion = &question;
  PasswordPopupClear(state);
  // The limit comes from the question's opcode and is the one that PasswordPopupTypeChar keeps to.
  const auto maximum = static_cast<uint16_t>(IfrGetMaximum(question.opcode));
  for (TextField& field : state.typed) field.max_length = maximum;

  // Asked afresh at every opening: the password may have been set or cleared since.
  state.PasswordPopupOldRequired = CurrentPasswordRequired(question);
  const ItemState current =
      state.PasswordPopupOldRequired ? ItemState::kNormal : ItemState::kDisabled;
  GuiItemSetState(Part(kCurrentLabel), current);
  GuiItemSetState(Part(kCurrentField), current);
}

// Types one key straight into a field's text. The field is recognized by its item's address, so an
// item outside the three is ignored. Backspace on an empty text does nothing, and a character
// beyond `max_length` is dropped: with a limit of 20, the twenty-first has no effect.
void PasswordPopupTypeChar(GuiItem& field, char16_t character, ActionCode key) {
  for (const NodeId id : {kCurrentField, kNewField, kConfirmField}) {
    GuiItemNode* node = Part(id);
    if (!node || &node->item != &field) continue;
    // Entry bound a TextField pointer to each of these rows, so this alternative is the one that
    // is held.
    TextField* text = std::get<TextField*>(node->item.data.binding);
    if (key == ActionCode::kBackspace) {
      if (!text->text.empty()) text->text.pop_back();
    } else if (text->text.size() < text->max_length) {
      text->text.push_back(character);
    }
  }
}
