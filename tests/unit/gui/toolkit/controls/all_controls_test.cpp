// What must hold for every control that the user can operate.
#include "gui/toolkit/controls/busy_indicator.h"
#include "gui/toolkit/controls/check_box.h"
#include "gui/toolkit/controls/date_picker.h"
#include "gui/toolkit/controls/drop_down_list.h"
#include "gui/toolkit/controls/edit_box.h"
#include "gui/toolkit/controls/progress_bar.h"
#include "gui/toolkit/controls/switch.h"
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
};

TEST_F(AllControlsTest, EveryStateIsPaintedCompletely) {
  for (int kind = 0; kind < kKindCount; ++kind) {
    for (size_t column = 0; column < kLookCount; ++column) {
      CSetupItem* item = Make(kind, screen_, 10 + 200 * column, 10 + 44 * kind);
      const auto look = static_cast<Look>(column);
      if (look == Look::kDisabled) item->SetState(ItemState::kDisabled);
      if (look == Look::kFocus || look == Look::kHoverFocus) item->OnFocusGained();
      if (look == Look::kHover || look == Look::kHoverFocus) item->OnPointerEnter({});
      Settle();
    }
  }
  Place<CProgressBar>(screen_, Box(10, 500, 388, 16))->SetValue(ItemValue::FromInteger(40));
  Place<CBusyIndicator>(screen_, Box(410, 492, 31, 31));
  EXPECT_TRUE(ScreenIsUpToDate());
  SaveScreenshot("controls_normal_focus_disabled_hover_both");
}

TEST_F(AllControlsTest, CallbackMayDestroyItsOwnControlOnAnyEvent) {
  GuiEditBoxServices.takes_password_text = [](ItemKey) { return true; };
  for (int kind = 0; kind < kKindCount; ++kind) {
    for (int fatal_event = 1, events = 1; fatal_event <= events; ++fatal_event) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << ", event " << fatal_event);
      auto* row = Place<CFlowContainer>(screen_, Box(0, 0, 400, 200));
      CSetupItem* item = Make(kind, row, 0, 0);
      const WeakView row_view = row->GetView();
      events = 0;
      on_event_ = [&, key = item->GetKey()](ItemKey from, ItemEvent, ItemValue*) {
        if (from == key && ++events == fatal_event) row_view->RemoveFromParent();
      };
      Focus(item);
      Type(u"1+");
      Press(keys::kBackspace);
      Press(keys::kEnter, 2);
      Click({10, 10});
      Click({150, 15});
      Click({30, 50});
      Click({900, 700});
      on_event_ = nullptr;

      if (row_view) {
        EXPECT_GT(events, 0);
        row_view->RemoveFromParent();
      } else {
        ++events;  // There may be a later one to try.
      }
      Advance(120);
      EXPECT_TRUE(GuiRefreshAllowed);
    }
  }
}

}  // namespace
