#include "gui/toolkit/controls/drop_down_list.h"

#include <algorithm>

#include "gui/toolkit/controls/item_label.h"
#include "gui/toolkit/controls/option_tags.h"
#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/screen_scale.h"
#include "pictures.h"

namespace {

constexpr uint32_t kFillColor = 0xFFFFFFFF;
constexpr int32_t kArrowSize = 16;
constexpr int32_t kGapBelow = 2;
constexpr int32_t kGapAbove = 6;

}  // namespace

CDropDownList::CDropDownList(CView* parent)
    : CResponsiveItem(parent),
      label_(CreateItemLabel(GetContentView(), TextVerticalAlign::kCenter)),
      arrow_(CreateComponent<CButton>(GetContentView())),
      list_(CreateComponent<COptionList>(GetView())) {
  GetContentView()->SetClipChildren(false);
  fill_color_ = kFillColor;
  KeepToOneLine(*label_);
  label_->GetView()->SetAutoHeight(true);
  label_->GetView()->SetWidth(kItemLabelWidth);

  arrow_->MakePart([this] { OnButtonEvent(); });
  arrow_->GetView()->SetSize(GuiScaledX(kArrowSize), GuiScaledY(kArrowSize));
  arrow_->GetLook(Look::kNormal).picture.id = Pic::kArrowDown;
  arrow_->GetLook(Look::kHover).picture.id = Pic::kArrowDownActive;
  arrow_->GetLook(Look::kDisabled).picture.id = Pic::kArrowDownDisabled;

  list_->on_activated = [this](size_t index) { OnListEvent(index); };
  list_->on_cancelled = [this] {
    if (open_) Close();
  };
  SetListShown(false);

  SaveColors();
  ShowFrameAndArrow();
}

CDropDownList::~CDropDownList() {
  if (open_) CInputManager::Instance().AllowPageRefresh(true);
}

void CDropDownList::ApplyLayoutProperties(LayoutProperties properties) {
  RestoreColors();
  CSetupItem::ApplyLayoutProperties(properties);
  for (const LayoutProperty& property : properties) ApplyProperty(property);
  SaveColors();

  ApplyItemFont(*this, *label_);
  const uint32_t background = GetLook(Look::kNormal).background_color;
  if (background != 0) label_->GetView()->SetBackgroundColor(background);
  PlaceParts();
}

void CDropDownList::ApplyProperty(const LayoutProperty& property) {
  switch (property.Id()) {
    case Prop::kFont:
      return list_->SetFontName(property.AsGuid());
    case Prop::kFontSize:
      return list_->SetFontSize(property.AsInt());
    case Prop::kDisabledTextColor:
      list_->GetLook(Look::kDisabled).text_color = property.AsColor();
      return;
    case Prop::kListBackground:
      // The list is one sheet, also where its rows do not reach.
      list_->GetLook(Look::kNormal).fill_color = property.AsColor();
      list_->UpdateAppearance();
      return list_->ApplyColorProperty(property);
    case Prop::kHorizontalAlign:
      return label_->SetVerticalAlign(property.As<TextVerticalAlign>());
    case Prop::kLabelX:
      return label_->GetView()->SetX(property.AsInt());
    case Prop::kLabelRightInset:
      return label_->SetRightIndent(property.AsInt());
    case Prop::kPictureFile:
      return arrow_->SetNormalImage(property.AsGuid(), 0);
    case Prop::kFocusPictureFile:
      return arrow_->SetFocusImage(property.AsGuid(), 0);
    case Prop::kHoverPictureFile:
      return arrow_->SetHoverImage(property.AsGuid(), 0);
    case Prop::kArrowWidth:
      return arrow_->GetView()->SetWidth(property.AsInt());
    case Prop::kArrowHeight:
      return arrow_->GetView()->SetHeight(property.AsInt());
    case Prop::kOpenUpward:
      open_upward_allowed_ = property.AsBool();
      return;
    case Prop::kBordered:
      bordered_ = property.AsBool();
      return;
    default:
      return list_->ApplyColorProperty(property);
  }
}

void CDropDownList::SaveColors() {
  for (size_t i = 0; i < kLookCount; ++i) {
    const ItemLook& look = GetLook(static_cast<Look>(i));
    saved_colors_[i] = {look.text_color, look.frame_color};
  }
}

void CDropDownList::RestoreColors() {
  for (size_t i = 0; i < kLookCount; ++i) {
    ItemLook& look = GetLook(static_cast<Look>(i));
    look.text_color = saved_colors_[i].text;
    look.frame_color = saved_colors_[i].frame;
  }
}

void CDropDownList::PlaceParts() {
  const CView* view = GetView();
  CView* arrow = arrow_->GetView();
  const int32_t beside_arrow = view->GetWidth() - arrow->GetWidth();
  label_->GetView()->SetWidth(beside_arrow - 6 * view->GetMarginX());
  arrow->SetPosition(beside_arrow - 3 * view->GetMarginX(),
                     (view->GetHeight() - arrow->GetHeight()) / 2 - view->GetMarginY());
}

void CDropDownList::SetOptionData(ItemOptionRecord record) {
  CSetupItem::SetOptionData(std::move(record));
  rows_stale_ = true;
  if (open_) FillList();
}

void CDropDownList::SetValue(ItemValue value, size_t size) {
  CSetupItem::SetValue(std::move(value), size);
  if (open_) FillList();
  const auto* list = GetOptionData<ItemOptionList>();
  const size_t index = GetValueType() == ItemValueType::kOption ? GetValue().AsOptionIndex() : 0;
  if (!list || index >= list->options.size()) return;
  ShowOption(*list, index);
  ShowFrameAndArrow();
  UpdateAppearance();
}

void CDropDownList::ShowOption(const ItemOptionList& list, size_t index) {
  RestoreColors();
  const std::u16string& text = list.options[index].text;
  const auto marker =
      GetValueType() == ItemValueType::kOption ? FindOptionMarker(list) : std::nullopt;
  shows_status_ = marker && marker->is_status;
  if (shows_status_) {
    for (const Look look : {Look::kNormal, Look::kFocus, Look::kHover}) {
      GetLook(look).text_color = marker->color;
    }
    return ShowText(marker->text);
  }

  if (const auto colored = GuiParseColoredOptionText(text)) {
    for (const Look look : {Look::kNormal, Look::kFocus, Look::kHover, Look::kHoverFocus}) {
      GetLook(look).text_color = colored->text_color;
      if (look != Look::kHover) GetLook(look).frame_color = colored->second_color;
    }
    return ShowText(colored->text);
  }
  if (list.title) return ShowText(*list.title);
  ShowText(marker && GuiIsTaggedOptionText(text) ? marker->text : text);
}

void CDropDownList::ShowText(std::u16string_view text) {
  if (text == label_->GetText()) return;
  label_->SetText(text);
  const CView* view = GetView();
  CView* label = label_->GetView();
  label->SetY((view->GetHeight() - label->GetHeight()) / 2 - view->GetMarginY());
}

void CDropDownList::ShowFrameAndArrow() {
  CView* view = GetView();
  const bool framed = !shows_status_;
  view->SetBordered(framed && bordered_);
  view->SetFilled(framed);
  view->SetShadow(framed);
  arrow_->SetState(framed ? GetState() : ItemState::kHidden);
}

void CDropDownList::SetState(ItemState state) {
  if (open_ && state != ItemState::kNormal) Close();
  CResponsiveItem::SetState(state);
  ShowFrameAndArrow();
}

// A look that has no text colour gives way to the next.
Look CDropDownList::ChooseLook() const {
  const auto has = [this](Look look) { return GetLook(look).text_color != 0; };
  if (GetState() == ItemState::kDisabled && has(Look::kDisabled)) return Look::kDisabled;
  if (hovered_ && has(Look::kHover)) return focused_ ? Look::kHoverFocus : Look::kHover;
  if (focused_ && has(Look::kFocus)) return Look::kFocus;
  return Look::kNormal;
}

void CDropDownList::UpdateAppearance() {
  const Look chosen = ChooseLook();
  const ItemLook& look = GetLook(chosen);
  const bool borrows_text = chosen == Look::kHoverFocus && look.text_color == 0;
  ShowTextColor(*label_, borrows_text ? GetLook(Look::kHover).text_color : look.text_color);
  SetFillAndFrame(look.fill_color != 0 ? look.fill_color : fill_color_,
                  look.frame_color != 0 ? look.frame_color : frame_color_);
  // A status has no field of its own; its frame comes with the focus or the pointer alone.
  if (shows_status_) GetView()->SetBordered(bordered_ && (focused_ || hovered_));
}

void CDropDownList::FillList() {
  if (std::exchange(rows_stale_, false)) {
    list_->GetView()->SetWidth(GetView()->GetWidth());
    list_->SetValueKind(GetValueKind());
    list_->SetOptionData(GetOptionData());
  }
  list_->SetValueType(GetValueType());
  list_->SetValue(GetValue());
}

void CDropDownList::Open() {
  FillList();
  list_->GetView()->SetPosition(0, ChooseListY());
  SetListShown(true);
  if (list_->GetLook(Look::kFocus).text_color != 0) list_->HighlightSelectedRow();

  // The list reaches out over this item's neighbours and over those of its row.
  if (CView* row = GetView()->GetComponentAncestor()) row->BringToFront();
  GetView()->BringToFront();
  open_ = true;
  CInputManager::Instance().AllowPageRefresh(false);
}

int32_t CDropDownList::ChooseListY() const {
  const CView* view = GetView();
  const int32_t height = list_->GetView()->GetHeight();
  const int32_t below = view->GetHeight() + GuiScaledY(kGapBelow);
  const CView* row = view->GetComponentAncestor();
  const CView* page = row ? row->GetComponentAncestor() : nullptr;
  if (!open_upward_allowed_ || !page) return below;
  if (view->GetScreenY() + below + height <= page->GetScreenBottom()) return below;

  // With too little room either way, covering the field is better than losing the first rows.
  return std::max(-height - GuiScaledY(kGapAbove), view->OffsetYTo(view->GetClipAncestor()));
}

void CDropDownList::SetListShown(bool shown) {
  CView* list = list_->GetView();
  list->SetVisible(shown);
  list->SetFocusable(shown);
  list->SetAcceptsPointer(shown);
  if (shown) {
    list->BringToFront();
  } else {
    list->SendToBack();
  }
}

void CDropDownList::Close() {
  open_ = false;
  SetListShown(false);
  RestoreItemOrder();
  GetView()->SendCommandToAncestor(GuiCommand::kPopupClosed);
  CInputManager::Instance().AllowPageRefresh(true);
}

void CDropDownList::OnButtonEvent() {
  if (open_) return Close();
  // A read-only field never gets the focus, whose loss is what closes an abandoned list.
  if (!GetView()->GetFocusable()) return;
  if (!focused_) CInputManager::Instance().SetFocus(GetView());
  Open();
}

void CDropDownList::OnListEvent(size_t index) {
  Close();
  Notify(on_activated, index);
}

bool CDropDownList::OnKey(ActionCode code) {
  if (open_) {
    if (code != ActionCode::kLeft && code != ActionCode::kRight) return list_->OnKey(code);
    Close();
    return true;
  }
  switch (code) {
    case ActionCode::kSelect:
      if (IsInteractive()) Open();
      return true;
    case ActionCode::kPlus:
    case ActionCode::kMinus:
      if (!IsInteractive()) return true;
      FillList();
      return list_->OnKey(code);
    default:
      return CSetupItem::OnKey(code);
  }
}

void CDropDownList::OnClick(const PointerEvent&) {
  if (!IsInteractive()) return;
  UpdateAppearance();
  OnButtonEvent();
}

void CDropDownList::OnPointerUpOutside(const PointerEvent& event) {
  // The arrow and the rows are views of their own and see to themselves.
  if (open_ && event.hit && !event.hit->IsDescendantOf(GetView())) Close();
}

void CDropDownList::OnFocusLost() {
  CSetupItem::OnFocusLost();
  if (open_) Close();
  UpdateAppearance();
}

void CDropDownList::OnWidthChanged() {
  CControl::OnWidthChanged();
  PlaceParts();
  rows_stale_ = true;
}
