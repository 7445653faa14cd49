#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <optional>
#include <vector>

#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/items/setup_item.h"
#include "tests/fake/machine.h"
#include "tests/support/gui_driver.h"

// One call of an item's callback.
struct ReportedEvent {
  ItemKey key;
  ItemEvent event;
  std::optional<ItemValue> argument;
};

// An empty desktop of 1024 x 768 with the board's fonts and pictures, and the main loop running.
//
//   TEST_F(ToolkitRig, EnterActivates) {
//     auto* button = Add<CButton>(nullptr, {{Prop::kWidth, 120}, {Prop::kHeight, 30}});
//     Focus(button);
//     Press(keys::kEnter);
//     EXPECT_EQ(CountEvents(ItemEvent::kActivated), 1);
//   }
class ToolkitRig : public testing::Test, protected GuiDriver, private GuiPointerDevice {
 protected:
  void SetUp() override;
  void TearDown() override;

  static CView* Desktop();
  static CInputManager& Input() { return CInputManager::Instance(); }

  // Makes an item inside `parent` (null: on the desktop) and binds it as the front end does: its
  // own address as the key, the properties, a callback that fills `events_`, the normal state and,
  // if it is focusable, a place in the focus chain.
  template <typename Item>
  Item* Add(CSetupItem* parent, std::initializer_list<LayoutProperty> properties = {}) {
    Item* item = CreateComponent<Item>(parent ? parent->GetChildHostView() : Desktop());
    Bind(item, properties);
    return item;
  }
  void Bind(CSetupItem* item, LayoutProperties properties);
  static void SetText(CSetupItem* item, std::u16string_view text);
  // Makes the item focusable if it is not, gives it the focus and shows the result.
  void Focus(CSetupItem* item);
  static bool IsFocused(const CSetupItem* item) {
    return Input().GetFocusedView() == item->GetView();
  }

  std::vector<ReportedEvent> EventsOf(ItemEvent event) const;
  size_t CountEvents(ItemEvent event) const { return EventsOf(event).size(); }

  // Whether the display shows what compositing everything afresh would.
  testing::AssertionResult ScreenIsUpToDate();

  std::vector<ReportedEvent> events_;
  // Runs after an event has been recorded.
  ItemCallbackFn on_event_;

  // Delivers the state as it is, in the next pass.
  void SubmitPointer(const PointerState& state) override { pointer_states_.push_back(state); }

 private:
  EFI_STATUS ReadState(PointerState& state) override;

  std::deque<PointerState> pointer_states_;
};
