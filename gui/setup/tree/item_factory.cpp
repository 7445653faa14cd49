// The one place that knows every class of control.

#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/containers/dialog_container.h"
#include "gui/toolkit/containers/drag_sort_container.h"
#include "gui/toolkit/containers/drag_sort_list_container.h"
#include "gui/toolkit/containers/flow_container.h"
#include "gui/toolkit/containers/horizontal_list_container.h"
#include "gui/toolkit/containers/page_container.h"
#include "gui/toolkit/containers/setup_page_container.h"
#include "gui/toolkit/containers/slide_out_panel.h"
#include "gui/toolkit/containers/tree_node_container.h"
#include "gui/toolkit/containers/vertical_list_container.h"
#include "gui/toolkit/controls/busy_indicator.h"
#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/controls/check_box.h"
#include "gui/toolkit/controls/date_picker.h"
#include "gui/toolkit/controls/drop_down_list.h"
#include "gui/toolkit/controls/edit_box.h"
#include "gui/toolkit/controls/option_list.h"
#include "gui/toolkit/controls/option_row.h"
#include "gui/toolkit/controls/progress_bar.h"
#include "gui/toolkit/controls/switch.h"
#include "gui/toolkit/controls/text_item.h"
#include "gui/toolkit/controls/time_picker.h"
#include "gui/toolkit/displays/action_icon_entry.h"
#include "gui/toolkit/displays/dial_gauge.h"
#include "gui/toolkit/displays/fan_curve_chart.h"
#include "gui/toolkit/displays/header_clock.h"
#include "gui/toolkit/displays/labeled_picture.h"
#include "gui/toolkit/displays/line_graph.h"
#include "gui/toolkit/displays/picture_item.h"
#include "gui/toolkit/displays/separator_item.h"
#include "gui/toolkit/displays/transition_image.h"
#include "gui/toolkit/runtime/screen_scale.h"

namespace {

template <typename Control>
CView* Create(CView* parent) {
  return CreateComponent<Control>(parent)->GetView();
}

CView* CreatePlainView(CView* parent) {
  CView* view = CView::Create(parent);
  view->SetSize(GuiScreenMode().GuiScreenWidth, GuiScreenMode().GuiScreenHeight);
  return view;
}

struct WidgetClass {
  Widget type;
  CView* (*create)(CView* parent);
};

constexpr WidgetClass kWidgetClasses[] = {
    {Widget::kText, Create<CTextItem>},
    {Widget::kButton, Create<CButton>},
    {Widget::kSwitch, Create<CSwitch>},
    {Widget::kOptionList, Create<COptionList>},
    {Widget::kPicture, Create<CPictureItem>},
    {Widget::kEditBox, Create<CEditBox>},
    {Widget::kPlainView, CreatePlainView},
    {Widget::kDropDownList, Create<CDropDownList>},
    {Widget::kDialGauge, Create<CDialGauge>},
    {Widget::kDatePicker, Create<CDatePicker>},
    {Widget::kTimePicker, Create<CTimePicker>},
    {Widget::kProgressBar, Create<CProgressBar>},
    {Widget::kActionRow, Create<CActionRow>},
    {Widget::kClock, Create<CClock>},
    {Widget::kLineGraph, Create<CLineGraph>},
    {Widget::kLabeledPicture, Create<CLabeledPicture>},
    {Widget::kSeparator, Create<CSeparatorItem>},
    {Widget::kBusyIndicator, Create<CBusyIndicator>},
    {Widget::kTransitionImage, Create<CTransitionImage>},
    {Widget::kCheckBox, Create<CCheckBox>},
    {Widget::kActionIconEntry, Create<CActionIconEntry>},
    {Widget::kPage, Create<CPageContainer>},
    {Widget::kVerticalList, Create<CVerticalListContainer>},
    {Widget::kHorizontalList, Create<CHorizontalListContainer>},
    {Widget::kFlow, Create<CFlowContainer>},
    {Widget::kSlideOutPanel, Create<CSlideOutPanel>},
    {Widget::kDragSort, Create<CDragSortContainer>},
    {Widget::kDragSortList, Create<CDragSortListContainer>},
    {Widget::kTreeNode, Create<CTreeNodeContainer>},
    {Widget::kFanCurveChart, Create<CFanCurveChart>},
    {Widget::kDialog, Create<CDialogContainer>},
    {Widget::kSetupPage, Create<CVornSetupPageContainer>},
};

}  // namespace

CView* GuiItemCreateControl(const GuiItemNode& node, CView* parent) {
  for (const WidgetClass& widget : kWidgetClasses) {
    if (widget.type == node.type) return widget.create(parent);
  }
  return nullptr;
}
