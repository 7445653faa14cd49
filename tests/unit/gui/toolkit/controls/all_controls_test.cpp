// What must hold for every control that the user can operate.
#include "gui/toolkit/containers/drag_sort_list_container.h"
#include "gui/toolkit/containers/slide_out_panel.h"
#include "gui/toolkit/controls/busy_indicator.h"
#include "gui/toolkit/controls/check_box.h"
#include "gui/toolkit/controls/date_picker.h"
#include "gui/toolkit/controls/drop_down_list.h"
#include "gui/toolkit/controls/edit_box.h"
#include "gui/toolkit/controls/progress_bar.h"
#include "gui/toolkit/controls/switch.h"
#include "gui/toolkit/controls/time_picker.h"
#include "gui/toolkit/displays/labeled_picture.h"
#include "gui/toolkit/displays/transition_image.h"
#include "gui/toolkit/front_end_calls.h"
#include "pictures.h"
#include "tests/support/controls_rig.h"

namespace {

constexpr int kKindCount = 10;

class AllControlsTest : public ControlsRig {
 protected:
  CSetupItem* Make(int kind, CSetupItem* parent, int x, int y) {
    const kit::IntRect box = Box(x, y, 188, 31);
    const Properties field = {
        {Prop::kHorizontalAlign, 1}, {Prop::kLabelX, 10}, {Prop::kCommitOnLeave, true}};
    CSetupItem* item = nullptr;
    switch (kind) {
      case 0:
        return AddButton(parent, u"Button", box);
      case 1:
        item = Place<CButton>(parent, box,
                              {{Prop::kFaceAutoSize, true},
                               {Prop::kIconSize, 18},
                               {Prop::kIcon, Pic::kFanStopped},
                               {Prop::kIconPlacement, IconPlacement::kLeft}});
        SetText(item, u"With icon");
        return item;
      case 2:
        item = Place<CActionRow>(parent, box);
        SetText(item, u"Action row");
        return item;
      case 3:
        item = Place<CSwitch>(parent, Box(x, y, 188, 25));
        BindValue(item, ItemValueType::kBoolean, ItemValue::FromInteger(1));
        return item;
      case 4:
        return Place<CCheckBox>(parent, Box(x, y, 18, 18));
      case 5:
        item = Place<CEditBox>(parent, box, field);
        BindValue(item, ItemValueType::kUint16, ItemValue::FromInteger(3200),
                  ItemNumericRange{0, 9999, 1});
        return item;
      case 6:
        item = Place<CEditBox>(parent, box, field);
        BindValue(item, ItemValueType::kPassword, ItemValue::FromText(u"secret"),
                  ItemTextLimits{0, 8});
        return item;
      case 7:
        item = Place<CDropDownList>(parent, box, {{Prop::kMarginX, 3}, {Prop::kLabelX, 7}});
        BindOptions(item, Options(3));
        return item;
      case 8:
        item = Place<CDatePicker>(parent, box);
        BindValue(item, ItemValueType::kDate, ItemValue::FromTime(EFI_TIME{2024, 3, 5}));
        return item;
      default:
        item = Place<COptionList>(parent, box);
        BindOptions(item, Options(3));
        return item;
    }
  }

  // Binds every callback of `item`, which `Make` made as `kind`, to `heard`.
  static void ListenToAll(int kind, CSetupItem* item, const std::function<void()>& heard) {
    const auto any = [heard](const auto&...) { heard(); };
    item->on_cancelled = any;
    item->on_focus_changed = any;
    if (kind != 9) static_cast<CResponsiveItem*>(item)->on_hover_changed = any;
    switch (kind) {
      case 0:
      case 1:
        static_cast<CButton*>(item)->on_activated = any;
        return;
      case 2:
        static_cast<CActionRow*>(item)->on_activated = any;
        static_cast<CActionRow*>(item)->on_clicked = any;
        return;
      case 3:
        static_cast<CSwitch*>(item)->on_changed = any;
        return;
      case 4:
        static_cast<CCheckBox*>(item)->on_activated = any;
        return;
      case 5:
      case 6: {
        auto* box = static_cast<CEditBox*>(item);
        box->on_changed = any;
        box->on_typing = any;
        box->on_password_character = [heard](char16_t) {
          heard();
          return true;
        };
        box->on_password_backspace = any;
        box->on_password_committed = any;
        return;
      }
      case 7:
        static_cast<CDropDownList*>(item)->on_activated = any;
        return;
      case 8:
        static_cast<CDatePicker*>(item)->on_changed = any;
        static_cast<CDatePicker*>(item)->on_picker_shown = any;
        return;
      default:
        static_cast<COptionList*>(item)->on_activated = any;
        return;
    }
  }

  // Puts `item` in `look` as the pointer and the focus would.
  void ShowLook(CSetupItem* item, Look look) {
    if (look == Look::kDisabled) item->SetState(ItemState::kDisabled);
    if (look == Look::kFocus || look == Look::kHoverFocus) item->OnFocusGained();
    if (look == Look::kHover || look == Look::kHoverFocus) item->OnPointerEnter({});
    Settle();
  }
  // One row of the same item in every look, as the function makes it at each place.
  void AddRow(int y, const std::function<CSetupItem*(int x, int y)>& make) {
    for (size_t column = 0; column < kLookCount; ++column) {
      ShowLook(make(10 + 200 * column, y), static_cast<Look>(column));
    }
  }
};

TEST_F(AllControlsTest, EveryStateIsPaintedCompletely) {
  for (int kind = 0; kind < kKindCount; ++kind) {
    AddRow(10 + 44 * kind, [&](int x, int y) { return Make(kind, screen_, x, y); });
  }
  // Styled as the front end styles it: the track takes the normal background.
  Place<CProgressBar>(screen_, Box(10, 500, 388, 16), {{Prop::kBackground, kTestPanel}})
      ->SetValue(ItemValue::FromInteger(40));
  Place<CBusyIndicator>(screen_, Box(410, 492, 31, 31));
  EXPECT_TRUE(ScreenIsUpToDate());
  SaveScreenshot("controls_normal_focus_disabled_hover_both");
}

// The values and moments that the grid above does not show.
TEST_F(AllControlsTest, OtherValuesAndOpenStatesArePaintedCompletely) {
  AddRow(10, [&](int x, int y) {
    auto* box = Place<CCheckBox>(screen_, Box(x, y, 18, 18));
    box->SetTicked(true);
    return box;
  });
  AddRow(54, [&](int x, int y) {
    CSetupItem* item = Place<CSwitch>(screen_, Box(x, y, 188, 25));
    BindValue(item, ItemValueType::kBoolean, ItemValue::FromInteger(0));
    return item;
  });
  const auto add_field = [&](std::vector<std::u16string> options, uint16_t selected) {
    return [this, options, selected](int x, int y) {
      CSetupItem* item = Place<CDropDownList>(screen_, Box(x, y, 188, 31),
                                              {{Prop::kMarginX, 3}, {Prop::kLabelX, 7}});
      BindOptions(item, options, selected);
      return item;
    };
  };
  AddRow(98, add_field({u"Auto", u"Manual", u"[:S 05 R    ]Fixed now"}, 0));
  AddRow(142, add_field({u"Auto", u"[:C 04 FFF2B700 FFF2B700 High voltage"}, 1));

  const Properties field = {{Prop::kHorizontalAlign, 1}, {Prop::kLabelX, 10}};
  auto* tag = Place<CEditBox>(screen_, Box(10, 200, 188, 31), field);
  BindValue(tag, ItemValueType::kText, ItemValue::FromText(u"Asset"), ItemTextLimits{0, 16});
  auto* date = Place<CDatePicker>(screen_, Box(210, 200, 188, 31));
  BindValue(date, ItemValueType::kDate, ItemValue::FromTime(EFI_TIME{2024, 3, 5}));
  auto* time = Place<CTimePicker>(screen_, Box(410, 200, 188, 31));
  BindValue(time, ItemValueType::kTime, ItemValue::FromTime(EFI_TIME{0, 0, 0, 9, 41, 7}));
  Focus(date);
  Press(keys::kEnter);
  Press(keys::kRight);
  Focus(tag);
  Type(u" pc-1");
  Settle();
  EXPECT_TRUE(date->IsOpen());
  EXPECT_EQ(tag->GetLabel()->GetText(), u"Asset pc-1");
  EXPECT_TRUE(ScreenIsUpToDate());
  SaveScreenshot("controls_ticked_off_tagged_typing_open");
}

// Containers and pictures caught in the middle of what they do.
TEST_F(AllControlsTest, MovingThingsArePaintedCompletely) {
  auto* panel = Place<CSlideOutPanel>(
      screen_, Box(800, 20, 200, 300),
      {{Prop::kDirection, ContainerDirection::kColumn}, {Prop::kBackground, kTestPanel}});
  AddButton(panel, u"First", Box(10, 10, 180, 30));
  Focus(AddButton(panel, u"Second", Box(10, 50, 180, 30)));
  MovePointer({panel->GetView(), 180, 20});
  Advance(720);
  EXPECT_TRUE(panel->IsShown());

  auto* sorted = Place<CDragSortListContainer>(
      screen_, Box(20, 20, 200, 300),
      {{Prop::kDirection, ContainerDirection::kColumn}, {Prop::kSpacing, 4}});
  std::vector<CButton*> rows;
  for (const auto& text : Options(5)) rows.push_back(AddButton(sorted, text, Box(0, 0, 200, 40)));
  const std::vector<uint16_t> order = {0, 1, 2, 3, 4};
  BindValue(sorted, ItemValueType::kIdentifierList, ItemValue::FromIdentifiers(order));
  std::vector<uint16_t> reordered;
  sorted->on_reordered = [&reordered](std::span<const uint16_t> identifiers) {
    reordered.assign(identifiers.begin(), identifiers.end());
  };

  auto* group = Place<CFlowContainer>(screen_, Box(260, 20, 300, 60),
                                      {{Prop::kFocusBackground, kTestFocus},
                                       {Prop::kHoverBackground, kTestHover},
                                       {Prop::kColumnSpacing, 10},
                                       {Prop::kLayoutLeft, 10},
                                       {Prop::kLayoutTop, 15}});
  std::vector<CButton*> members;
  for (const char16_t* text : {u"One", u"Two", u"Three"}) {
    members.push_back(AddButton(group, text, Box(0, 0, 80, 30)));
  }
  Focus(members[1]);

  auto* picture =
      Place<CLabeledPicture>(screen_, Box(260, 120, 140, 80), {{Prop::kPicture, Pic::kReadout}});
  SetText(picture, u"DDR4");
  auto* image =
      Place<CTransitionImage>(screen_, Box(440, 120, 48, 48), {{Prop::kPicture, Pic::kFanIcon}});
  image->SetImageIndex(Pic::kFanIconActive);
  image->StartTransition();
  Advance(200);
  EXPECT_TRUE(image->IsInTransition());

  const Spot from(rows[1]->GetView());
  MovePointer(from);
  PressButton();
  for (int step = 1; step <= 4; ++step) {
    Advance(20);
    MovePointer({from.x + 20, from.y + 20 * step});
  }
  Settle();
  EXPECT_TRUE(ScreenIsUpToDate());
  SaveScreenshot("containers_and_pictures_in_motion");
  ReleaseButton();
  Settle();
  EXPECT_EQ(reordered, (std::vector<uint16_t>{0, 2, 3, 1, 4}));
}

TEST_F(AllControlsTest, CallbackMayDestroyItsOwnControlOnAnyEvent) {
  for (int kind = 0; kind < kKindCount; ++kind) {
    for (int fatal_event = 1, events = 1; fatal_event <= events; ++fatal_event) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << ", event " << fatal_event);
      auto* row = Place<CFlowContainer>(screen_, Box(0, 0, 400, 200));
      CSetupItem* item = Make(kind, row, 0, 0);
      const WeakView row_view = row->GetView();
      events = 0;
      ListenToAll(kind, item, [&] {
        if (++events == fatal_event) row_view->RemoveFromParent();
      });
      Focus(item);
      Type(u"1+");
      Press(keys::kBackspace);
      Press(keys::kEnter, 2);
      Click({10, 10});
      Click({150, 15});
      Click({30, 50});
      Click({900, 700});

      if (row_view) {
        EXPECT_GT(events, 0);
        row_view->RemoveFromParent();
      } else {
        ++events;  // There may be a later one to try.
      }
      Advance(120);
      EXPECT_TRUE(Input().IsPageRefreshAllowed());
    }
  }
}

}  // namespace
