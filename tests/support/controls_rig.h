#pragma once

#include <string>
#include <vector>

#include "gui/toolkit/containers/flow_container.h"
#include "gui/toolkit/containers/page_container.h"
#include "gui/toolkit/controls/button.h"
#include "tests/support/toolkit_rig.h"

inline constexpr uint32_t kTestWhite = 0xFFFFFFFF;
inline constexpr uint32_t kTestCyan = 0xFF1CECFE;
inline constexpr uint32_t kTestGray = 0xFF727271;
inline constexpr uint32_t kTestGround = 0xFF121316;
inline constexpr uint32_t kTestPanel = 0xFF1B1D21;
inline constexpr uint32_t kTestHover = 0xFF2B2E33;
inline constexpr uint32_t kTestFocus = 0xFF14454C;

// A dark screen to put items on, and the colours of the setup screens to give them.
class ControlsRig : public ToolkitRig {
 protected:
  using Properties = std::initializer_list<LayoutProperty>;

  void SetUp() override {
    ToolkitRig::SetUp();
    screen_ = Add<CPageContainer>(
        nullptr, {{Prop::kWidth, 1024}, {Prop::kHeight, 768}, {Prop::kBackground, kTestGround}});
  }

  // Adds a styled item; `more` comes last and so has the last word.
  template <typename Item>
  Item* Place(CSetupItem* parent, kit::IntRect box, Properties more = {}) {
    LayoutPropertyList properties = {
        {Prop::kX, box.left},
        {Prop::kY, box.top},
        {Prop::kWidth, box.Width()},
        {Prop::kHeight, box.Height()},
        {Prop::kFontSize, 14},
        {Prop::kTextColor, kTestWhite},
        {Prop::kFocusTextColor, kTestCyan},
        {Prop::kHoverTextColor, kTestCyan},
        {Prop::kHoverFocusTextColor, kTestCyan},
        {Prop::kDisabledTextColor, kTestGray},
        {Prop::kFillColor, kTestPanel},
        {Prop::kFocusFillColor, kTestFocus},
        {Prop::kHoverFillColor, kTestHover},
        {Prop::kHoverFocusFillColor, kTestFocus},
        {Prop::kDisabledFillColor, kTestGround},
        {Prop::kFocusFrameColor, kTestCyan},
        {Prop::kHoverFocusFrameColor, kTestCyan},
    };
    properties.insert(properties.end(), more);
    Item* item = CreateComponent<Item>(parent->GetChildHostView());
    Bind(item, properties);
    return item;
  }

  static kit::IntRect Box(int x, int y, int width, int height) {
    return kit::IntRect::FromXywh(x, y, width, height);
  }

  CButton* AddButton(CSetupItem* parent, std::u16string_view text,
                     kit::IntRect box = Box(0, 0, 100, 30)) {
    auto* button = Place<CButton>(parent, box,
                                  {{Prop::kHorizontalAlign, ViewAlign::kCentre},
                                   {Prop::kVerticalAlign, ViewAlign::kCentre},
                                   {Prop::kBackground, kTestPanel},
                                   {Prop::kHoverBackground, kTestHover},
                                   {Prop::kFocusBackground, kTestFocus},
                                   {Prop::kHoverFocusBackground, kTestFocus}});
    SetText(button, text);
    return button;
  }

  using Numbers = std::vector<int64_t>;

  static void BindValue(CSetupItem* item, ItemValueType type, ItemValue value,
                        ItemOptionRecord record = {}) {
    if (std::holds_alternative<ItemOptionList>(record))
      item->SetValueKind(ItemValueKind::kOptionList);
    item->SetOptionData(std::move(record));
    item->SetValueType(type);
    item->SetValue(std::move(value));
  }

  static void BindOptions(CSetupItem* item, const std::vector<std::u16string>& texts,
                          uint16_t selected = 0) {
    ItemOptionList list;
    for (const std::u16string& text : texts) list.options.push_back({text});
    BindValue(item, ItemValueType::kOption, ItemValue::FromInteger(selected), list);
  }

  // "Option 0", "Option 1" and so on.
  static std::vector<std::u16string> Options(int count) {
    std::vector<std::u16string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(u"Option " + GuiIntToDecimalText(i));
    return texts;
  }

  static bool LiesWithin(const CView* view, const CView* area) {
    return area->GetPixelBounds().Contains(view->GetPixelBounds());
  }

  CPageContainer* screen_ = nullptr;
};
