#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <type_traits>
#include <variant>
#include <vector>

#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/items/setup_item.h"
#include "tests/fake/machine.h"
#include "tests/support/gui_driver.h"

// Writes down each call of a typed callback, with its argument as a `T`; `Heard<>` only counts.
//
//   Heard<size_t> chosen;
//   list->on_activated = chosen.Hook();
template <typename T = std::monostate>
struct Heard {
  auto Hook() {
    return [this](const auto&... arguments) {
      if constexpr (std::is_same_v<T, std::monostate>) {
        calls.emplace_back();
      } else {
        calls.push_back(T(arguments...));
      }
    };
  }
  size_t Count() const { return calls.size(); }

  std::vector<T> calls;
};

// An empty desktop of 1024 x 768 with the board's fonts and pictures, and the main loop running.
//
//   TEST_F(ToolkitRig, EnterActivates) {
//     auto* button = Add<CButton>(nullptr, {{Prop::kWidth, 120}, {Prop::kHeight, 30}});
//     Heard<> pressed;
//     button->on_activated = pressed.Hook();
//     Focus(button);
//     Press(keys::kEnter);
//     EXPECT_EQ(pressed.Count(), 1u);
//   }
class ToolkitRig : public testing::Test, protected GuiDriver, private GuiPointerDevice {
 protected:
  void SetUp() override;
  void TearDown() override;

  static CView* Desktop();
  static CInputManager& Input() { return CInputManager::Instance(); }

  // Makes an item inside `parent` (null: on the desktop) and binds it as the front end does: the
  // properties, the normal state and, if it is focusable, a place in the focus chain. Its owner
  // is the test, which binds the callbacks that it listens to.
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

  // Whether the display shows what compositing everything afresh would.
  testing::AssertionResult ScreenIsUpToDate();

  // Delivers the state as it is, in the next pass.
  void SubmitPointer(const PointerState& state) override { pointer_states_.push_back(state); }

 private:
  EFI_STATUS ReadState(PointerState& state) override;

  std::deque<PointerState> pointer_states_;
};
