#include "gui/toolkit/controls/option_list.h"

#include <algorithm>

#include "gui/toolkit/containers/linear_layout.h"
#include "gui/toolkit/controls/item_label.h"
#include "gui/toolkit/controls/option_tags.h"
#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/screen_scale.h"

namespace {

constexpr uint32_t kFrameColor = 0xFF000000;
constexpr uint32_t kFillColor = 0xFFFFFFFF;

// What the frame takes from the rows.
constexpr int32_t kLeftInset = 1;
constexpr int32_t kFrameWidth = 4;
constexpr int32_t kFrameHeight = 8;

constexpr int32_t kTextIndent = 10;

struct ColorProperties {
  Look look;
  Prop list_text;
  Prop list_background;
  Prop row_text;
  Prop row_background;
};
constexpr ColorProperties kColorProperties[] = {
    {Look::kNormal, Prop::kListTextColor, Prop::kListBackground, Prop::kRowTextColor,
     Prop::kRowBackground},
    {Look::kFocus, Prop::kListFocusTextColor, Prop::kListFocusBackground, Prop::kRowFocusTextColor,
     Prop::kRowFocusBackground},
    {Look::kHover, Prop::kListHoverTextColor, Prop::kListHoverBackground, Prop::kRowHoverTextColor,
     Prop::kRowHoverBackground},
    {Look::kHoverFocus, Prop::kHoverFocusTextColor, Prop::kHoverFocusBackground,
     Prop::kRowHoverFocusTextColor, Prop::kRowHoverFocusBackground},
};

}  // namespace

COptionList::COptionList(CView* parent)
    : CSetupItem(parent),
      scroller_(CreateComponent<CScroller>(GetContentView(), MotionAxis::kY)),
      list_view_(CView::Create(scroller_->GetView())) {
  frame_color_ = kFrameColor;
  fill_color_ = kFillColor;
  scroller_->SetContent(list_view_);
  list_view_->SetAutoHeight(true);
  list_view_->CreateLayout<CLinearLayout>(Orientation::kVertical);

  CView* view = GetView();
  view->SetBordered(true);
  view->SetFilled(true);
  view->SetShadow(true);
  COptionList::OnXChanged();
  COptionList::OnYChanged();
}

void COptionList::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  for (const LayoutProperty& property : properties) {
    if (property.Id() == Prop::kListAutoHeight) fits_rows_ = property.AsBool();
    if (property.Id() == Prop::kReportOutsideRelease) report_outside_release_ = property.AsBool();
    if (property.Id() == Prop::kHeight) height_padded_ = false;
    ApplyColorProperty(property);
  }
  UpdateAppearance();
}

void COptionList::ApplyColorProperty(const LayoutProperty& property) {
  const Prop id = property.Id();
  for (const ColorProperties& ids : kColorProperties) {
    ItemLook& own = GetLook(ids.look);
    RowColors& rows = row_colors_[static_cast<size_t>(ids.look)];
    if (id == ids.list_text) own.text_color = property.AsColor();
    if (id == ids.list_background) own.background_color = property.AsColor();
    if (id == ids.row_text) rows.text = property.AsColor();
    if (id == ids.row_background) rows.background = property.AsColor();
  }
}

void COptionList::SetOptionData(ItemOptionRecord record) {
  CSetupItem::SetOptionData(std::move(record));
  const auto* list = GetOptionData<ItemOptionList>();
  if (!list || GetValueKind() != ItemValueKind::kOptionList) return;

  SetRowCount(list->options.size() - (FindOptionMarker(*list) ? 1 : 0));
  for (size_t i = 0; i < rows_.size(); ++i) BindRow(*rows_[i], list->options[i]);
  FitHeight();

  PlaceHighlight(highlighted_ < rows_.size() ? highlighted_ : 0);
}

void COptionList::SetRowCount(size_t count) {
  for (; rows_.size() > count; rows_.pop_back()) rows_.back()->GetView()->RemoveFromParent();
  if (rows_.size() == count) return;

  const auto callback = Ref<CItemCallback>::Adopt(
      CItemCallback::Create([this](uint32_t index) { OnRowActivated(index); }));
  while (rows_.size() < count) {
    auto* row = CreateComponent<COptionRow>(list_view_, list_view_->GetWidth());
    row->SetActivateCallback(callback, static_cast<uint32_t>(rows_.size()));
    row->GetLabel()->GetView()->SetX(kTextIndent);
    ApplyItemFont(*this, *row->GetLabel());
    rows_.push_back(row);
  }
}

void COptionList::BindRow(COptionRow& row, const ItemOption& option) {
  for (size_t i = 0; i < kLookCount; ++i) {
    const ItemLook& own = GetLook(static_cast<Look>(i));
    const RowColors& given = row_colors_[i];
    ItemLook& look = row.GetLook(static_cast<Look>(i));
    look.text_color = given.text != 0 ? given.text : own.text_color;
    look.background_color = given.background != 0 ? given.background : own.background_color;
  }

  // Painting the list's fill again would only hide the frame and the scroll bar.
  uint32_t& background = row.GetLook(Look::kNormal).background_color;
  if (GetView()->GetFilled() && background == fill_color_) background = 0;

  std::u16string_view text = option.text;
  if (const auto colored = GuiParseColoredOptionText(text)) {
    text = colored->text;
    row.GetLook(Look::kNormal).text_color = colored->text_color;
    background = colored->second_color;
  }

  const int32_t width = list_view_->GetWidth();
  CView* label = row.GetLabel()->GetView();
  if (label->GetWidth() != width - kTextIndent || row.GetLabel()->GetText() != text) {
    row.GetView()->SetWidth(width);
    label->SetWidth(width - kTextIndent);
    row.SetValueType(option.type);
    row.SetValue(ItemValue::FromText(text));
  }
  row.UpdateAppearance();
}

void COptionList::FitHeight() {
  if (!fits_rows_) {
    // The height of the layout is that of the rows; the frame comes on top of it, once.
    if (!height_padded_) GetView()->SetHeight(GetContentView()->GetHeight() + kFrameHeight);
    height_padded_ = true;
    return;
  }
  int32_t height = 0;
  for (size_t i = 0; i < std::min(rows_.size(), kVisibleRows); ++i) {
    height += rows_[i]->GetView()->GetHeight();
  }
  if (height > 0) GetView()->SetHeight(height + kFrameHeight);
}

void COptionList::SetValue(ItemValue value, size_t size) {
  CSetupItem::SetValue(std::move(value), size);
  if (!GetValue() || GetValueType() != ItemValueType::kOption) return;
  selected_ = GetValue().AsOptionIndex();
  if (selected_ >= rows_.size()) return;
  PlaceHighlight(selected_);
  RevealHighlight(/*animate=*/false);
}

void COptionList::OnRowActivated(uint32_t index) {
  if (!on_activated || !ReportsEvents() || !IsInteractive()) return;
  PlaceHighlight(index);
  Notify(on_activated, size_t{index});
}

bool COptionList::OnKey(ActionCode code) {
  switch (code) {
    case ActionCode::kUp:
    case ActionCode::kDown:
    case ActionCode::kPageUp:
    case ActionCode::kPageDown:
    case ActionCode::kHome:
    case ActionCode::kEnd:
      Navigate(code);
      return true;
    case ActionCode::kTab:
      return CSetupItem::OnKey(code);
    case ActionCode::kSelect:
      if (COptionRow* row = GetHighlightedRow()) row->Activate();
      return true;
    case ActionCode::kPlus:
    case ActionCode::kMinus:
      StepSelection(code == ActionCode::kPlus);
      return true;
    case ActionCode::kAbort:
      Cancel();
      return true;
    default:
      return false;
  }
}

void COptionList::Navigate(ActionCode code) {
  if (rows_.empty()) return;
  // The rows' places count, so a scroll under way must arrive first.
  FinishScrolling();
  const size_t last = rows_.size() - 1;
  switch (code) {
    case ActionCode::kUp:
      return Highlight(highlighted_ > 0 ? highlighted_ - 1 : 0);
    case ActionCode::kDown:
      return Highlight(std::min(highlighted_ + 1, last));
    case ActionCode::kPageUp:
      return PageUp();
    case ActionCode::kPageDown:
      return PageDown();
    case ActionCode::kHome:
      return Highlight(0);
    default:
      return Highlight(last);
  }
}

// A page begins with the nearest row that is not wholly in view.
void COptionList::PageUp() {
  const int32_t top = GetContentView()->GetScreenY();
  for (size_t i = highlighted_ + 1; i-- > 0;) {
    if (rows_[i]->GetView()->GetScreenY() < top)
      return Highlight(i - std::min(i, kVisibleRows - 1));
  }
}

void COptionList::PageDown() {
  const int32_t bottom = GetContentView()->GetScreenBottom();
  for (size_t i = highlighted_; i < rows_.size(); ++i) {
    if (rows_[i]->GetView()->GetScreenBottom() > bottom) {
      return Highlight(std::min(i + kVisibleRows, rows_.size()) - 1);
    }
  }
}

void COptionList::StepSelection(bool forward) {
  if (rows_.empty() || !IsInteractive()) return;
  selected_ = (highlighted_ + (forward ? 1 : rows_.size() - 1)) % rows_.size();
  Highlight(selected_);

  // The closed list of a drop-down is not focusable, and yet reports this choice.
  CView* view = GetView();
  const bool was_focusable = view->GetFocusable();
  view->SetFocusable(true);
  rows_[selected_]->Activate();
  if (!was_focusable) view->SetFocusable(false);
}

void COptionList::Cancel() {
  HighlightSelectedRow();
  if (ReportsEvents()) Notify(on_cancelled);
}

void COptionList::HighlightSelectedRow() {
  if (!rows_.empty()) Highlight(selected_ < rows_.size() ? selected_ : highlighted_);
}

COptionRow* COptionList::GetHighlightedRow() const {
  return highlighted_ < rows_.size() ? rows_[highlighted_] : nullptr;
}

void COptionList::Highlight(size_t index) {
  PlaceHighlight(index);
  rows_[index]->OnFocusGained();
  RevealHighlight(/*animate=*/true);
}

void COptionList::PlaceHighlight(size_t index) {
  COptionRow* before = GetHighlightedRow();
  const bool shown = before && before->HasFocus();
  if (shown && index != highlighted_) before->OnFocusLost();
  highlighted_ = index;
  if (COptionRow* row = GetHighlightedRow(); row && (shown || HasFocus())) row->OnFocusGained();
}

void COptionList::RevealHighlight(bool animate) {
  FinishScrolling();
  CView* row = rows_[highlighted_]->GetView();
  CView* viewport = GetContentView();
  const bool above = row->GetScreenY() < viewport->GetScreenY();
  if (!above && row->GetScreenBottom() <= viewport->GetScreenBottom()) return;

  scroller_->StopFling();
  ScrollIntoView(list_view_, row, viewport, GuiScaledY(frame_inset_), ScrollAxis::kVertical,
                 above ? ScrollEdge::kNear : ScrollEdge::kFar);
  if (!animate) FinishScrolling();
}

void COptionList::OnPointerUpOutside(const PointerEvent& event) {
  // The rows are views of their own, so a release on one of them arrives here as well.
  if (event.hit && event.hit->IsDescendantOf(GetView())) return;
  if (report_outside_release_ && ReportsEvents()) Notify(on_cancelled);
}

void COptionList::OnFocusGained() {
  CSetupItem::OnFocusGained();
  if (COptionRow* row = GetHighlightedRow()) row->OnFocusGained();
}

void COptionList::OnFocusLost() {
  CSetupItem::OnFocusLost();
  if (COptionRow* row = GetHighlightedRow()) row->OnFocusLost();
}

void COptionList::OnXChanged() {
  const int32_t x = GetContentView()->GetX() + kLeftInset;
  scroller_->GetView()->SetX(x);
  list_view_->SetX(x);
}

void COptionList::OnYChanged() {
  scroller_->GetView()->SetY(GetContentView()->GetY() + frame_inset_);
}

void COptionList::OnWidthChanged() {
  CControl::OnWidthChanged();
  const int32_t width = GetContentView()->GetWidth() - kFrameWidth;
  list_view_->SetWidth(width);
  scroller_->GetView()->SetWidth(width);
}

void COptionList::OnHeightChanged() {
  CControl::OnHeightChanged();
  scroller_->GetView()->SetHeight(GetContentView()->GetHeight() - 2 * frame_inset_);
}
