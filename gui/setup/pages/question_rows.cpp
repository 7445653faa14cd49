#include "gui/setup/pages/question_rows.h"

#include <algorithm>
#include <bit>

#include "engine/core/variables/engine_variables.h"
#include "engine/forms/questions/accessors.h"
#include "gui/setup/board/question_readouts.h"
#include "gui/setup/pages/engine_pages.h"
#include "gui/setup/pages/question_values.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/theme.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/event_delegate.h"
#include "platform/vendor/font_files.h"

namespace {

constexpr int32_t kRowWidth = 816;
constexpr int32_t kPromptWidth = 500;
constexpr int32_t kValueWidth = 250;
constexpr int32_t kChannelReadoutWidth = 50;
constexpr int32_t kReadoutWidth = 60;

// In ticks of the screen's timer, and the ticks that make up a question's own refresh period.
constexpr uint8_t kLiveReadingInterval = 3;
constexpr uint8_t kPeriodUnitsPerClockTick = 5;
constexpr uint8_t kPeriodUnitsPerTick = 10;

constexpr ItemStyle kStillRow = {.auto_height = true, .layout_left = 50};

// A long text wraps, and makes its row grow.
constexpr ItemStyle kLine = theme::kBody.With({
    .vertical_align = TextVerticalAlign::kCenter,
    .fixed_height = 25,
});
constexpr ItemStyle kSmallLine = theme::Text(theme::kSmallText, theme::kLightGray)
                                     .With({
                                         .font = kMonospaceFontGuid,
                                         .vertical_align = TextVerticalAlign::kCenter,
                                         .fixed_height = 20,
                                     });
// The fills and frames are those of "Set" and "Cancel" in the open panel: an edit box's.
constexpr ItemStyle kPicker = {
    .font_size = theme::kBodyText,
    .margin_y = 4,
    .label_x = 12,
    .focusable = true,
    .text = theme::kFieldText,
    // Worn by its "Set" and "Cancel" buttons.
    .fill = {.normal = theme::kField,
             .focus = theme::kFieldActive,
             .hover = theme::kField,
             .disabled = theme::kGround},
    .frame = {.normal = theme::kOutline,
              .focus = theme::kCyanOutline,
              .hover = theme::kCyanOutline,
              .disabled = theme::kHairline},
    .column_spacing = 6,
    .row_spacing = 2,
};

constexpr Box kChannelBox = {.width = kChannelReadoutWidth, .height = 28};
constexpr ItemStyle kChannel = {.font_size = 11, .picture_label_x = 9, .picture_label_y = 12};

constexpr ItemStyle kLinkRow = theme::kRow.With({.layout_left = 35});
constexpr ItemStyle kClockRow = theme::kRow.With({.layout_top = 0});
constexpr ItemStyle kPrompt = kLine.With({.fixed_height = 28});
constexpr ItemStyle kSubtitle =
    kLine.With({.font = kBoldFontGuid, .text = {.normal = theme::kGray}});
constexpr ItemStyle kTextPrompt = kLine.With({.text = {.normal = theme::kLightGray}});
constexpr ItemStyle kSmallSubtitle = kSmallLine.With({.text = {.normal = theme::kGray}});
constexpr ItemStyle kSeparatorLine = {.text = {.normal = theme::kOutline}};
constexpr ItemStyle kLinkArrow = {.picture = {.normal = Pic::kLinkArrow}};
constexpr ItemStyle kSwitchValue = theme::kSwitch.With({.margin_x = 3, .margin_y = 1});
constexpr ItemStyle kReadout = {.font_size = 11, .picture = {.normal = Pic::kReadout}};
constexpr ItemStyle kChannelA = kChannel.With({.picture = {.normal = Pic::kReadoutChannelA}});
constexpr ItemStyle kChannelB = kChannel.With({.picture = {.normal = Pic::kReadoutChannelB}});
constexpr ItemStyle kChannelC = kChannel.With({.picture = {.normal = Pic::kReadoutChannelC}});
constexpr ItemStyle kChannelD = kChannel.With({.picture = {.normal = Pic::kReadoutChannelD}});

constexpr LayoutPropertyRow kLayout[] = {
    {kQuestionRowRole, {.width = kRowWidth}, theme::kRow},
    {kLinkRowRole, {.width = kRowWidth}, kLinkRow},
    {kTextRowRole, {.width = kRowWidth}, kStillRow},
    {kClockRowRole, {.width = kRowWidth}, kClockRow},

    {kPromptRole, {.width = kPromptWidth}, kPrompt},
    {kOrderPromptRole, {.width = kValueWidth}, kPrompt},
    {kButtonPromptRole, {.width = 700, .height = 25}, theme::kLink},
    {kSubtitleRole, {.width = 750}, kSubtitle},
    {kTextPromptRole, {.width = kPromptWidth}, kTextPrompt},
    {kSmallSubtitleRole, {.width = 750}, kSmallSubtitle},
    {kSmallTextPromptRole, {.width = kPromptWidth}, kSmallLine},
    {kSeparatorRole, {.width = 750, .height = 10}, kSeparatorLine},
    {kLinkArrowRole, {.width = 15, .height = 25}, kLinkArrow},

    {kTextValueRole, {.width = kValueWidth}, kTextPrompt},
    {kSmallTextValueRole, {.width = kValueWidth}, kSmallLine},
    {kDropDownRole, {.width = kValueWidth, .height = 28}, theme::kDropDownList},
    {kOrderDropDownRole, {.width = kPromptWidth, .height = 28}, theme::kDropDownList},
    {kSwitchRole, {.width = 188, .height = 25}, kSwitchValue},
    {kEditBoxRole, {.width = kValueWidth, .height = 28}, theme::kEditBox},
    {kDatePickerRole, {.width = kValueWidth, .height = 28}, kPicker},
    {kTimePickerRole, {.width = kValueWidth, .height = 28}, kPicker},

    {kReadoutRole, {.width = kReadoutWidth, .height = 28}, kReadout},
    {kChannelReadoutRole, kChannelBox, kChannelA},
    {kChannelReadoutRole + 1, kChannelBox, kChannelB},
    {kChannelReadoutRole + 2, kChannelBox, kChannelC},
    {kChannelReadoutRole + 3, kChannelBox, kChannelD},
};

// The form that a control is on; 0 outside the main formset, whose numbers mean nothing elsewhere.
uint16_t MainFormOf(const ControlRecord& control) {
  const PageRecord* page = PageFind(control.page_id);
  return page && PageFormSetGuid(*page) == kMainFormSetGuid ? page->form_id : 0;
}

bool IsSubtitle(const ControlRecord& control) {
  return control.type == ControlType::kSubtitle ||
         (control.opcode && control.opcode->Code() == EFI_IFR_SUBTITLE_OP);
}

bool IsActivatedOnPrompt(const ControlRecord& control) {
  return control.IsLink() || control.type == ControlType::kPassword ||
         control.type == ControlType::kAction;
}

bool IsClock(const ControlRecord& control) {
  return control.type == ControlType::kDate || control.type == ControlType::kTime;
}

// The names of boot options and drivers are long, so their lists change widths with the prompt.
bool ListsLoadOptions(const ControlRecord& control) {
  constexpr VarIndex kLists[] = {EngineVarBootOrder, EngineVarLegacyDevOrder, EngineVarDriverOrder,
                                 EngineVarDeleteBootOption, EngineVarDeleteDriverOption};
  return control.type == ControlType::kOneOf &&
         std::find(std::begin(kLists), std::end(kLists), control.variable) != std::end(kLists);
}

NodeId RowRole(const ControlRecord& control) {
  if (IsClock(control)) return kClockRowRole;
  if (IsSubtitle(control) || control.type == ControlType::kText) return kTextRowRole;
  return control.IsLink() ? kLinkRowRole : kQuestionRowRole;
}

NodeId PromptRole(const ControlRecord& control) {
  const bool small = MainFormOf(control) == kMemoryDetailsFormId;
  if (IsActivatedOnPrompt(control)) return kButtonPromptRole;
  if (IsSubtitle(control)) return small ? kSmallSubtitleRole : kSubtitleRole;
  if (ListsLoadOptions(control)) return kOrderPromptRole;
  if (control.type != ControlType::kText) return kPromptRole;
  if (GuiControlPrompt(control) == kSeparatorPrompt) return kSeparatorRole;
  return small ? kSmallTextPromptRole : kTextPromptRole;
}

uint8_t RefreshTicks(const ControlRecord& control) {
  const uint8_t period = control.RefreshPeriod();
  if (period == 0 || control.type == ControlType::kAction) return period;
  return std::max(period / (IsClock(control) ? kPeriodUnitsPerClockTick : kPeriodUnitsPerTick), 1);
}

// Some questions of the Monitor page are really readings, which their callback renews.
void SchedulePeriodicRefresh(GuiItem& item) {
  const ControlRecord& control = *item.control;
  item.refresh_countdown = RefreshTicks(control);
  if (item.refresh_countdown == 0 && control.type == ControlType::kOneOf &&
      control.Has(kControlCallback) && MainFormOf(control) == kMonitorFormId) {
    item.refresh_countdown = kLiveReadingInterval;
  }
  item.refresh_interval = item.refresh_countdown;
}

GuiItemNode& AddPart(GuiItemNode& parent, Widget type, NodeId role, ItemKind kind,
                     ControlRecord& control) {
  GuiItemNode& node = GuiItemAppendChild(parent, std::make_unique<GuiItemNode>(type, role));
  node.item.source = ItemSource::kEngine;
  node.item.kind = kind;
  node.item.control = &control;
  return node;
}

GuiItemNode& AddPrompt(GuiItemNode& row, ControlRecord& control) {
  const NodeId role = PromptRole(control);
  if (role == kSeparatorRole) {
    return AddPart(row, Widget::kSeparator, role, ItemKind::kPlain, control);
  }
  const bool is_button = role == kButtonPromptRole;
  GuiItemNode& prompt =
      AddPart(row, is_button ? Widget::kButton : Widget::kText, role, ItemKind::kPrompt, control);
  prompt.value_type = ItemValueType::kText;
  prompt.has_action = is_button;
  if (control.type == ControlType::kAction) SchedulePeriodicRefresh(prompt.item);
  return prompt;
}

std::optional<uint8_t> ReadoutVariant(const ControlRecord& control) {
  const uint16_t form = MainFormOf(control);
  if (form != kTweakerFormId && form != kDramTimingFormId) return std::nullopt;
  if (control.type != ControlType::kOneOf && control.type != ControlType::kString) {
    return std::nullopt;
  }
  return BoardQuestionVariant(GuiControlPromptId(control));
}

void AddReadouts(GuiItemNode& row, ControlRecord& control, uint8_t variant) {
  const auto add = [&](NodeId role, uint8_t index) {
    GuiItemNode& node =
        AddPart(row, Widget::kLabeledPicture, role, ItemKind::kInformation, control);
    node.value_type = ItemValueType::kPictureLabel;
    node.item.data.index = index;
    node.item.refresh_countdown = node.item.refresh_interval = kLiveReadingInterval;
  };
  if (variant > kLastChannelVariant) return add(kReadoutRole, variant);
  for (uint8_t channel = 0; channel <= variant; ++channel) {
    add(kChannelReadoutRole + channel, channel);
  }
}

void AddValue(GuiItemNode& row, ControlRecord& control) {
  GuiItemNode& value = AddPart(row, Widget::kNone, 0, ItemKind::kValue, control);
  GuiItemConfigureFromControl(value, control);
  SchedulePeriodicRefresh(value.item);
  if (value.id == kTextValueRole && MainFormOf(control) == kMemoryDetailsFormId) {
    value.id = kSmallTextValueRole;
  }
}

template <typename Enum>
Enum ByWidth(Enum one_byte, size_t width) {
  return static_cast<Enum>(static_cast<uint32_t>(one_byte) + std::countr_zero(width));
}

}  // namespace

constinit const std::span<const LayoutPropertyRow> kQuestionRowLayout = kLayout;

bool GuiControlHasRow(const ControlRecord& control) {
  return !control.IsCheck() && control.type != ControlType::kPlaceholder &&
         control.type != ControlType::kRule;
}

GuiItemNode* GuiItemAddQuestionRow(GuiItemNode& body, ControlRecord& control, Readouts readouts) {
  if (!GuiControlHasRow(control)) return nullptr;
  GuiItemNode& row =
      AddPart(body, Widget::kFlow, RowRole(control), ItemKind::kQuestionRow, control);
  row.has_action = true;
  row.item.data.changed = AdvancedPageShowHelp;

  if (control.IsLink()) AddPart(row, Widget::kPicture, kLinkArrowRole, ItemKind::kPlain, control);
  GuiItemNode& prompt = AddPrompt(row, control);
  const std::optional<uint8_t> variant =
      readouts == Readouts::kOn ? ReadoutVariant(control) : std::nullopt;
  if (variant) AddReadouts(row, control, *variant);
  if (prompt.type == Widget::kText && !IsSubtitle(control)) AddValue(row, control);

  GuiItemTreeApplyLayout(row, kQuestionRowLayout);
  if (variant) GuiItemSelectKindVariant(prompt, *variant);
  return &row;
}

void GuiItemConfigureFromControl(GuiItemNode& node, const ControlRecord& control) {
  const auto configure = [&](Widget type, NodeId role, ItemValueType value_type,
                             ItemValueKind value_kind = ItemValueKind::kNone) {
    node.type = type;
    node.id = role;
    node.value_type = value_type;
    node.value_kind = value_kind;
    node.has_action = true;
  };
  switch (control.type) {
    case ControlType::kText:
    case ControlType::kCommandLine:
      return configure(Widget::kText, kTextValueRole, ItemValueType::kText);
    case ControlType::kDate:
      return configure(Widget::kDatePicker, kDatePickerRole, ItemValueType::kDate);
    case ControlType::kTime:
      return configure(Widget::kTimePicker, kTimePickerRole, ItemValueType::kTime);
    case ControlType::kOneOf:
      return configure(Widget::kDropDownList,
                       ListsLoadOptions(control) ? kOrderDropDownRole : kDropDownRole,
                       ItemValueType::kOption, ItemValueKind::kOptionList);
    case ControlType::kCheckBox:
    case ControlType::kSwitch:
      return configure(Widget::kSwitch, kSwitchRole, ItemValueType::kBoolean);
    case ControlType::kNumeric: {
      const bool is_signed = IfrGetDisplayFormat(control.opcode) == EFI_IFR_DISPLAY_INT_DEC;
      const size_t width = std::clamp<size_t>(ControlGetStorageWidth(control), 1, 8);
      return configure(
          Widget::kEditBox, kEditBoxRole,
          ByWidth(is_signed ? ItemValueType::kInt8 : ItemValueType::kUint8, width),
          ByWidth(is_signed ? ItemValueKind::kInt8Range : ItemValueKind::kUint8Range, width));
    }
    case ControlType::kString:
      return configure(Widget::kEditBox, kEditBoxRole, ItemValueType::kText,
                       ItemValueKind::kTextLimits);
    case ControlType::kPassword:
      return configure(Widget::kEditBox, kEditBoxRole, ItemValueType::kPassword,
                       ItemValueKind::kTextLimits);
    default:
      return;
  }
}

void GuiItemSelectKindVariant(GuiItemNode& prompt, uint8_t variant) {
  const int32_t taken =
      variant > kLastChannelVariant ? kReadoutWidth : (variant + 1) * kChannelReadoutWidth;
  LayoutPropertyAppend(prompt.layout, {Prop::kWidth, kPromptWidth - taken});
}

GuiItemNode* GuiFindQuestionRow(GuiItemNode& body, ControlAddress address) {
  for (const std::unique_ptr<GuiItemNode>& row : body.children) {
    const ControlRecord* control = row->item.control;
    if (control && control->key == address.key && control->list_index == address.list_index) {
      return row.get();
    }
  }
  return nullptr;
}

bool GuiFocusQuestionRow(GuiItemNode& row) {
  CView* view = row.View();
  if (!view || row.item.state != ItemState::kNormal) return false;
  CView* target = CView::FindNextFocusable(view->GetFirstChild());
  if (!target) return false;
  CInputManager::Instance().SetFocus(target);

  // The rows above must have found their heights before this one's place is known.
  CEventDelegateQueue::Instance().Run();
  CInputManager::Instance().SetLastFocusedView(view);
  view->SendCommandToAncestor(GuiCommand::kRevealFocus);
  return true;
}
