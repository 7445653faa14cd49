// The clock popup: the system date and time in six fields, which follow the clock until the user
// starts to type into one of them.

#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/top_bar_popups.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "platform/uefi/services.h"
#include "strings/common.h"
#include "strings/zo_mode.h"

namespace {

constexpr uint8_t kTickPeriod = 10;
// Taller than the screen, as it has always been; the part below the screen is never seen.
constexpr Box kPopupBox = {0, 0, 1024, 786};

EFI_TIME GuiTimeBuffer = {};
bool DateTimeLive = false;

void DateTimePopupTick();
void DateTimeFieldChanged(GuiItem& field, const ItemAction& action);
void DateTimeSave();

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

enum : NodeId { kDateRow = 1, kTimeRow, kButtonRow };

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
          .kind = kind,
          .bind = &GuiTimeBuffer,
          .handler = DateTimeFieldChanged};
}

constexpr GuiItemTableRow Separator(NodeId row, int32_t column, StringId text) {
  return {.parent = row,
          .type = Widget::kText,
          .box = {kColumns[column] + 70, 40, 22},
          .style = kSeparatorStyle,
          .text = text};
}

constexpr GuiItemTableRow kDateTimePopup[] = {
    {.type = Widget::kDialog,
     .box = kPopupBox,
     .kind = ItemKind::kPopup,
     .handler = DateTimePopupTick,
     .extra = {{Prop::kTimerPeriod, kTickPeriod}}},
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
    theme::DialogButton(370, 10, Str::kDateTimeSave, DateTimeSave, 0, kButtonRow),
    theme::DialogButton(524, 10, Str::kCancel, GuiShowCurrentScreen, 0, kButtonRow),
};

void ReadClock() {
  EFI_TIME now{};
  if (!EFI_ERROR(gRT->GetTime(&now, nullptr))) GuiTimeBuffer = now;
}

void DateTimePopupTick() {
  if (!DateTimeLive) return;
  ReadClock();
  GuiItemTreeRefresh(GuiTopBarPopups().DateTimePopupRoot);
}

// Typing freezes the fields, so that the clock does not overwrite what is being typed.
void DateTimeFieldChanged(GuiItem&, const ItemAction& action) {
  DateTimeLive = false;
  // A committed field may have moved another within its limits, as the day of a shorter month.
  if (!action.Is(ItemEvent::kTextChanging)) GuiItemTreeRefresh(GuiTopBarPopups().DateTimePopupRoot);
}

// The popup closes whatever the clock answers: there is nothing that the user could do about it.
void DateTimeSave() {
  gRT->SetTime(&GuiTimeBuffer);
  GuiShowCurrentScreen();
}

void DateTimePopupBuild() { GuiScreenBuild(GuiTopBarPopups().DateTimePopupRoot, kDateTimePopup); }

}  // namespace

void DateTimePopupOpen() {
  DateTimeLive = true;
  ReadClock();
  DateTimePopupBuild();
  GuiItemTreeShow(GuiTopBarPopups().DateTimePopupRoot);
}
