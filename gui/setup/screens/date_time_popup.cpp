// The clock popup: the system date and time in six fields, which follow the clock until the user
// starts to type into one of them.

#include <optional>

#include "gui/setup/actions/action_handler.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/top_bar_popups.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/setup/tree/item_values.h"
#include "gui/toolkit/containers/dialog_container.h"
#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/controls/edit_box.h"
#include "gui/toolkit/input/input_manager.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/services.h"
#include "strings/common.h"
#include "strings/zo_mode.h"

namespace {

constexpr uint8_t kTickPeriod = 10;
// Taller than the screen, as it has always been; the part below the screen is never seen.
constexpr Box kPopupBox = {0, 0, 1024, 786};

}  // namespace

// The popup from its first opening: the time that its fields show and edit, and whether they
// follow the clock. Each opening builds it anew.
class DateTimePopup {
 public:
  DateTimePopup() = default;
  DateTimePopup(const DateTimePopup&) = delete;
  DateTimePopup& operator=(const DateTimePopup&) = delete;

  GuiItemNode* Root() const { return DateTimePopupRoot; }
  void DateTimePopupOpen();

 private:
  void DateTimePopupTick();
  void DateTimeFieldTyping();
  void DateTimeFieldChanged();
  void BindRoot();
  void BindField(GuiItemNode& field);
  void DateTimePopupBuild();
  void ReadClock();
  void DateTimeSave();

  GuiItemNode* DateTimePopupRoot = nullptr;
  EFI_TIME GuiTimeBuffer = {};
  bool DateTimeLive = false;
};

namespace {

constexpr ItemStyle kFieldStyle = {
    .font_size = theme::kTitleText,
    .horizontal_align = TextVerticalAlign::kCenter,  // An edit box aligns by it vertically.
    .label_x = 10,                                   // Clear of the frame, with room for a year.
    .shadow = false,
    .text = theme::kFieldText,
    .fill = theme::kFieldFill,
    .frame = theme::Lit(theme::kOutline, theme::kCyanOutline),
};

constexpr ItemStyle kCaptionStyle = theme::Text(theme::kBodyText, theme::kGray)
                                        .With({.horizontal_align = TextHorizontalAlign::kCenter});

constexpr ItemStyle kSeparatorStyle = theme::Text(theme::kReadingText, theme::kLightGray)
                                          .With({.horizontal_align = TextHorizontalAlign::kCenter});

enum : NodeId { kDateRow = 1, kTimeRow, kButtonRow, kSaveButton, kCancelButton };

constexpr int32_t kColumns[] = {370, 462, 554};

constexpr GuiItemTableRow Caption(NodeId row, int32_t column, StringId text) {
  return {.parent = row,
          .type = Widget::kText,
          .box = {kColumns[column], 17, 70},
          .style = kCaptionStyle,
          .text = text};
}

constexpr GuiItemTableRow Field(NodeId row, int32_t column, ItemKind kind) {
  return {.parent = row,
          .type = Widget::kEditBox,
          .box = {kColumns[column], 34, 70, 46},
          .style = kFieldStyle,
          .kind = kind};
}

constexpr GuiItemTableRow Separator(NodeId row, int32_t column, StringId text) {
  return {.parent = row,
          .type = Widget::kText,
          .box = {kColumns[column] + 70, 40, 22},
          .style = kSeparatorStyle,
          .text = text};
}

constexpr GuiItemTableRow kDateTimePopup[] = {
    {.type = Widget::kDialog, .box = kPopupBox, .extra = {{Prop::kTimerPeriod, kTickPeriod}}},
    theme::Shade(),
    theme::Band(216, 351),
    {.type = Widget::kText,
     .box = {254, 232, 516},
     .style = theme::kTitle,
     .text = Str::kDateTimeTitle},
    {.type = Widget::kText,
     .box = {254, 260, 516},
     .style = theme::kNote,
     .text = Str::kDateTimeHelp},
    {.key = kDateRow, .type = Widget::kPage, .box = {0, 300, 1024, 86}},
    Caption(kDateRow, 0, Str::kDateTimeMonth),
    Field(kDateRow, 0, ItemKind::kMonth),
    Separator(kDateRow, 0, Str::kDateTimeSlash),
    Caption(kDateRow, 1, Str::kDateTimeDate),
    Field(kDateRow, 1, ItemKind::kDay),
    Separator(kDateRow, 1, Str::kDateTimeSlash),
    Caption(kDateRow, 2, Str::kDateTimeYear),
    Field(kDateRow, 2, ItemKind::kYear),
    {.key = kTimeRow, .type = Widget::kPage, .box = {0, 386, 1024, 86}},
    Caption(kTimeRow, 0, Str::kDateTimeHour),
    Field(kTimeRow, 0, ItemKind::kHour),
    Separator(kTimeRow, 0, Str::kDateTimeColon),
    Caption(kTimeRow, 1, Str::kDateTimeMinute),
    Field(kTimeRow, 1, ItemKind::kMinute),
    Separator(kTimeRow, 1, Str::kDateTimeColon),
    Caption(kTimeRow, 2, Str::kDateTimeSecond),
    Field(kTimeRow, 2, ItemKind::kSecond),
    {.key = kButtonRow, .type = Widget::kPage, .box = {0, 496, 1024, 64}},
    theme::DialogButton(370, 10, Str::kDateTimeSave, {}, kSaveButton, kButtonRow),
    theme::DialogButton(524, 10, Str::kCancel, {}, kCancelButton, kButtonRow),
};

}  // namespace

void DateTimePopup::ReadClock() {
  EFI_TIME now{};
  if (!EFI_ERROR(LibRuntimeServices->GetTime(&now, nullptr))) GuiTimeBuffer = now;
}

void DateTimePopup::DateTimePopupTick() {
  if (!DateTimeLive) return;
  ReadClock();
  GuiItemTreeRefresh(DateTimePopupRoot);
}

// Typing freezes the fields, so that the clock does not overwrite what is being typed.
void DateTimePopup::DateTimeFieldTyping() { DateTimeLive = false; }

// A committed field may have moved another within its limits, as the day of a shorter month.
void DateTimePopup::DateTimeFieldChanged() {
  DateTimeLive = false;
  GuiItemTreeRefresh(DateTimePopupRoot);
}

// Esc closes the popup; the keys that no control used end at it, and a number being typed is
// committed first.
void DateTimePopup::BindRoot() {
  GuiItemConnect<CDialogContainer>(*DateTimePopupRoot, [this](CDialogContainer& root, GuiItem&) {
    root.on_tick = [this] {
      if (GuiIsCurrentScreen(DateTimePopupRoot)) DateTimePopupTick();
    };
    root.on_unused_key = [](ActionCode) {
      if (CInputManager::Instance().GetLastKey().scan_code != SCAN_NULL) GuiCommitTyping();
      return true;
    };
    root.on_cancelled = [] {
      if (CInputManager::Instance().GetLastKey().scan_code != SCAN_NULL) GuiCommitTyping();
      GuiClosePopup();
    };
  });
}

// A field's value goes into the popup's time within the field's limits.
void DateTimePopup::BindField(GuiItemNode& field) {
  GuiItemConnect<CEditBox>(field, [this](CEditBox& box, GuiItem& item) {
    box.on_typing = [this] { DateTimeFieldTyping(); };
    box.on_changed = [this, &item](const ItemValue& value) {
      GuiItemStoreValue(item, value);
      DateTimeFieldChanged();
    };
  });
}

// The popup closes whatever the clock answers: there is nothing that the user could do about it.
void DateTimePopup::DateTimeSave() {
  LibRuntimeServices->SetTime(&GuiTimeBuffer);
  GuiShowCurrentScreen();
}

// The six fields show and edit the popup's own time.
void DateTimePopup::DateTimePopupBuild() {
  std::vector<GuiItemTableRow> rows(std::begin(kDateTimePopup), std::end(kDateTimePopup));
  for (GuiItemTableRow& row : rows) {
    if (row.type == Widget::kEditBox) row.bind = &GuiTimeBuffer;
  }
  GuiScreenBuild(DateTimePopupRoot, rows);
  BindRoot();
  GuiItemTreeWalk(*DateTimePopupRoot, [this](GuiItemNode& node) {
    if (node.type == Widget::kEditBox) BindField(node);
  });
  if (GuiItemNode* save = GuiItemFindById(DateTimePopupRoot, kSaveButton)) {
    GuiItemConnect<CButton>(*save, [this](CButton& button, GuiItem&) {
      button.on_activated = [this] { DateTimeSave(); };
    });
  }
  if (GuiItemNode* cancel = GuiItemFindById(DateTimePopupRoot, kCancelButton)) {
    GuiItemConnect<CButton>(
        *cancel, [](CButton& button, GuiItem&) { button.on_activated = GuiShowCurrentScreen; });
  }
}

void DateTimePopup::DateTimePopupOpen() {
  DateTimeLive = true;
  ReadClock();
  DateTimePopupBuild();
  GuiItemTreeShow(DateTimePopupRoot);
}

void DateTimePopupOpen() {
  if (!GuiSession().clock_popup) GuiSession().clock_popup.emplace();
  GuiSession().clock_popup->DateTimePopupOpen();
}

GuiItemNode* ClockPopupRoot() {
  const SetupSession* session = GuiRunningSession();
  return session && session->clock_popup ? session->clock_popup->Root() : nullptr;
}
