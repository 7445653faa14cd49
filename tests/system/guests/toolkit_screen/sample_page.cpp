#include "tests/system/guests/toolkit_screen/sample_page.h"

#include <initializer_list>

#include "board/log.h"
#include "engine/core/lib/print.h"
#include "gui/toolkit/containers/dialog_container.h"
#include "gui/toolkit/containers/flow_container.h"
#include "gui/toolkit/containers/vertical_list_container.h"
#include "gui/toolkit/controls/drop_down_list.h"
#include "gui/toolkit/controls/text_item.h"
#include "gui/toolkit/displays/picture_item.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/views/desktop.h"
#include "pictures.h"

namespace {

constexpr int kRowCount = 40;

constexpr kit::Color kGround = 0xFF0F1114;
constexpr kit::Color kPanel = 0xFF181B20;
constexpr kit::Color kField = 0xFF0B0D0F;
constexpr kit::Color kCyan = 0xFF1CECFE;
constexpr kit::Color kRowFocus = 0xFF0C464B;
constexpr kit::Color kRowHover = 0x1CFFFFFF;

constexpr const char16_t* kTitles[] = {u"Größe & Qualité", u"Настройки системы",
                                       u"性能调校 高级设置"};
constexpr uint16_t kPictures[] = {Pic::kFanStopped, Pic::kCheckBoxTicked, Pic::kCurvePoint};

template <typename Item>
Item* Add(CSetupItem* parent, const kit::IntRect& box,
          std::initializer_list<LayoutProperty> style = {}) {
  Item* item =
      CreateComponent<Item>(parent ? parent->GetChildHostView() : CDesktop::Instance().GetView());
  LayoutPropertyList properties = {{Prop::kX, box.left},
                                   {Prop::kY, box.top},
                                   {Prop::kWidth, box.Width()},
                                   {Prop::kHeight, box.Height()}};
  properties.insert(properties.end(), style);
  item->ApplyLayoutProperties(properties);
  item->SetState(ItemState::kNormal);
  return item;
}

void AddText(CSetupItem* parent, const kit::IntRect& box, std::u16string_view text, int size) {
  auto* item = Add<CTextItem>(parent, box,
                              {{Prop::kFontSize, size},
                               {Prop::kTextColor, kit::kWhite},
                               {Prop::kVerticalAlign, TextVerticalAlign::kCenter}});
  item->SetValueType(ItemValueType::kText);
  item->SetValue(ItemValue::FromText(text));
}

void AddChoice(CSetupItem* row, int number) {
  auto* choice = Add<CDropDownList>(row, {0, 0, 240, 34},
                                    {{Prop::kFontSize, 14},
                                     {Prop::kLabelX, 12},
                                     {Prop::kArrowWidth, 28},
                                     {Prop::kArrowHeight, 28},
                                     {Prop::kTextColor, kit::kWhite},
                                     {Prop::kFocusTextColor, kCyan},
                                     {Prop::kFillColor, kField},
                                     {Prop::kFocusFillColor, kField},
                                     {Prop::kListTextColor, kit::kWhite},
                                     {Prop::kListBackground, kField},
                                     {Prop::kListFocusTextColor, kCyan}});
  choice->on_activated = [choice, number](size_t option) {
    choice->SetValue(ItemValue::FromInteger(option));
    board::Log("row %d chose option %d", number, static_cast<int>(option));
  };
  choice->SetValueKind(ItemValueKind::kOptionList);
  choice->SetOptionData(ItemOptionList{{{u"Auto"}, {u"Enabled"}, {u"Disabled"}}});
  choice->SetValueType(ItemValueType::kOption);
  choice->SetValue(ItemValue::FromInteger(0));
  choice->SetFocusable(true);
  choice->SetState(ItemState::kNormal);
  choice->RegisterFocusable();
}

void AddRow(CSetupItem* list, int number) {
  auto* row = Add<CFlowContainer>(list, {0, 0, 920, 44},
                                  {{Prop::kAutoHeight, true},
                                   {Prop::kLayoutLeft, 16},
                                   {Prop::kLayoutTop, 5},
                                   {Prop::kFocusBackground, kRowFocus},
                                   {Prop::kHoverBackground, kRowHover}});
  row->on_group_focus_changed = [number](bool focused) {
    if (log_row_events && focused) board::Log("row %d has the focus", number);
  };
  AddText(row, {0, 0, 650, 34}, LibFormat(u"%s %d", kTitles[number % std::size(kTitles)], number),
          16);
  AddChoice(row, number);
}

}  // namespace

CSetupItem* BuildSamplePage() {
  CInputManager::Instance().ClearFocusables();
  auto* page = Add<CDialogContainer>(nullptr, {0, 0, 1024, 768}, {{Prop::kBackground, kGround}});
  for (int i = 0; i < std::ssize(kTitles); ++i) {
    const int32_t left = 40 + 320 * i;
    Add<CPictureItem>(page, kit::IntRect::FromXywh(left, 40, 32, 32),
                      {{Prop::kPicture, kPictures[i]}});
    AddText(page, kit::IntRect::FromXywh(left + 44, 36, 270, 40), kTitles[i], 24);
  }

  auto* list =
      Add<CVerticalListContainer>(page, {40, 110, 984, 726}, {{Prop::kBackground, kPanel}});
  for (int number = 0; number < kRowCount; ++number) AddRow(list, number);
  CInputManager::Instance().FocusFirst();
  return page;
}
