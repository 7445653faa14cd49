#include "gui/toolkit/displays/fan_curve_point_layout.h"

#include <algorithm>

#include "engine/core/lib/print.h"
#include "gui/toolkit/runtime/screen_scale.h"
#include "gui/toolkit/text/tool_tip.h"
#include "gui/toolkit/views/control.h"
#include "gui/toolkit/views/desktop.h"
#include "gui/toolkit/views/window_manager.h"
#include "platform/vendor/fan_profile.h"

namespace {

constexpr size_t kFirstPoint = 0;
constexpr size_t kLastPoint = kFanCurvePoints - 1;
constexpr int32_t kMinimumGapDegrees = 5;

constexpr int32_t kToolTipWidth = 140;
constexpr int32_t kToolTipBelowPointer = 32;
// Nearer to the screen's right or bottom edge, the tooltip stays as it is.
constexpr int32_t kToolTipRoomX = 115;
constexpr int32_t kToolTipRoomY = 57;

int32_t ScaleRounded(int32_t value, int32_t to, int32_t from) {
  return (2 * value * to + from) / (2 * from);
}
int32_t TemperatureAt(int32_t x) { return ScaleRounded(x, 100, kFanChartWidth); }
int32_t XOfTemperature(int32_t degrees) { return ScaleRounded(degrees, kFanChartWidth, 100); }
int32_t DutyAt(int32_t y) { return ScaleRounded(kFanChartHeight - y, 100, kFanChartHeight); }

// Whether a point at `left_x` reaches into the degree of its right neighbour.
bool Crowds(int32_t left_x, int32_t left_width, int32_t right_x) {
  return TemperatureAt(left_x + left_width) >= TemperatureAt(right_x);
}

int32_t XBeside(const CView* neighbour, int32_t degrees) {
  return XOfTemperature(TemperatureAt(neighbour->GetX()) + degrees);
}

// Every child of a chart is an item, and so a control.
CControl& ControlOf(const CView* point) { return *static_cast<CControl*>(point->GetComponent()); }

void ShowToolTip(const CView* point) {
  const CDesktop& desktop = CDesktop::Instance();
  const CView* cursor = CWindowManager::Instance().GetCursorView();
  CToolTip* tool_tip = desktop.GetToolTip();
  if (!cursor || !tool_tip || cursor->GetX() + kToolTipRoomX >= desktop.GetScreenWidth() ||
      cursor->GetY() + kToolTipRoomY >= desktop.GetScreenHeight()) {
    return;
  }
  CView* box = tool_tip->GetView();
  box->SetPosition(cursor->GetX(), cursor->GetY() + kToolTipBelowPointer);
  box->SetWidth(GuiScaledX(kToolTipWidth));
  tool_tip->SetText(LibFormat(u"Temperature: %d°C\nFan Power Duty: %d%%",
                              TemperatureAt(point->GetX()), DutyAt(point->GetY())));
  box->SetVisible(true);
  box->BringToFront();
}

}  // namespace

void CFanCurvePointLayout::SetEditing(bool editing) {
  editing_ = editing;
  for (size_t index = 0; CView * point : GetItems()) point->SetVisible(IsShown(index++));
}

// The points place themselves, but one that gets a new item state also shows itself.
void CFanCurvePointLayout::Arrange(CView*) {
  for (size_t index = 0; CView * point : GetItems()) {
    if (!IsShown(index++) && point->GetVisible()) point->SetVisible(false);
  }
}

void CFanCurvePointLayout::OnChildAdded(CView* view, CView* child) {
  child->SetAcceptsPointer(true);
  child->SetFloating(true);
  child->SetVisible(false);
  ControlOf(child).SetDraggable(true);
  ControlOf(child).GetDragTracker().SetAxis(MotionAxis::kBoth);
  child->Observe(kViewChangeX | kViewChangeY, [this, points = WeakView(view)] {
    if (points) OnPointMoved(points);
  });
  AppendItem(child);
}

void CFanCurvePointLayout::OnChildRemoved(CView*, CView* child) {
  CControl& control = ControlOf(child);
  control.SetDraggable(false);
  child->SetAcceptsPointer(control.IsResizable() || control.IsFlingable());
  RemoveItem(child);
}

bool CFanCurvePointLayout::IsShown(size_t index) const {
  return editing_ && index > kFirstPoint && index < kLastPoint;
}

void CFanCurvePointLayout::OnPointMoved(CView* view) {
  if (!editing_ || GetItems().size() < kFanCurvePoints) return;
  if (CView* chart = view->GetComponentAncestor()) chart->MarkDirty();

  // Points that the program places are left as they are.
  for (size_t index = kFirstPoint + 1; index < kLastPoint; ++index) {
    CView* point = GetItems()[index];
    if (!ControlOf(point).GetDragTracker().IsActive()) continue;
    if (const int32_t x = CorrectedX(index); x != point->GetX()) point->SetX(x);
    CorrectY(index, view->GetHeight());
    ShowToolTip(point);
  }
}

// The correction signals the observer again, so it must leave its own result alone. Where the
// neighbours leave no room at all, the left one therefore always has the last word.
int32_t CFanCurvePointLayout::CorrectedX(size_t index) const {
  const CView* left = GetItems()[index - 1];
  const CView* point = GetItems()[index];
  const CView* right = GetItems()[index + 1];

  int32_t x = point->GetX();
  if (index + 1 == kLastPoint) {
    if (x > right->GetX()) x = XBeside(right, 0);
  } else if (Crowds(x, point->GetWidth(), right->GetX())) {
    x = XBeside(right, -kMinimumGapDegrees);
  }
  if (index - 1 == kFirstPoint) {
    if (x < left->GetX()) x = XBeside(left, 0);
  } else if (Crowds(left->GetX(), left->GetWidth(), x)) {
    x = XBeside(left, kMinimumGapDegrees);
  }
  return x;
}

// A higher duty is a smaller y. The point takes along the neighbours that it passes.
void CFanCurvePointLayout::CorrectY(size_t index, int32_t room) {
  const std::span<CView* const> points = GetItems();
  int32_t y = std::max(0, std::min(points[index]->GetY(), room - points[index]->GetHeight()));
  y = std::max(std::min(y, points[kFirstPoint]->GetY()), points[kLastPoint]->GetY());
  if (y != points[index]->GetY()) points[index]->SetY(y);

  for (size_t i = index - 1; i > kFirstPoint && points[i]->GetY() < y; --i) points[i]->SetY(y);
  for (size_t i = index + 1; i < kLastPoint && points[i]->GetY() > y; ++i) points[i]->SetY(y);
}
