#include "gui/toolkit/controls/field_picker.h"

#include <algorithm>

#include "engine/core/lib/print.h"
#include "gui/toolkit/controls/item_label.h"
#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/items/navigation_keys.h"
#include "gui/toolkit/runtime/event_delegate.h"
#include "gui/toolkit/runtime/screen_scale.h"
#include "pictures.h"

namespace {

// In pixels of a 1024 x 768 screen.
constexpr int32_t kFieldWidth = 60;
constexpr int32_t kFieldHeight = 28;
constexpr int32_t kSpinnerHeight = 20;

struct PictureProperties {
  Prop file;
  Prop package;
  Prop id;
};
struct ButtonPictures {
  PictureProperties normal;
  PictureProperties hover;
  PictureProperties focus;
};

constexpr ButtonPictures kUpPictures{
    {Prop::kUpFile, Prop::kUpPackage, Prop::kUpPicture},
    {Prop::kUpHoverFile, Prop::kUpHoverPackage, Prop::kUpHoverPicture},
    {Prop::kUpFocusFile, Prop::kUpFocusPackage, Prop::kUpFocusPicture},
};
constexpr ButtonPictures kDownPictures{
    {Prop::kDownFile, Prop::kDownPackage, Prop::kDownPicture},
    {Prop::kDownHoverFile, Prop::kDownHoverPackage, Prop::kDownHoverPicture},
    {Prop::kDownFocusFile, Prop::kDownFocusPackage, Prop::kDownFocusPicture},
};
constexpr ButtonPictures kSetPictures{
    {Prop::kSetFile, Prop::kSetPackage, Prop::kSetPicture},
    {Prop::kSetHoverFile, Prop::kSetHoverPackage, Prop::kSetHoverPicture},
    {Prop::kSetFocusFile, Prop::kSetFocusPackage, Prop::kSetFocusPicture},
};
constexpr ButtonPictures kCancelPictures{
    {Prop::kCancelFile, Prop::kCancelPackage, Prop::kCancelPicture},
    {Prop::kCancelHoverFile, Prop::kCancelHoverPackage, Prop::kCancelHoverPicture},
    {Prop::kCancelFocusFile, Prop::kCancelFocusPackage, Prop::kCancelFocusPicture},
};

void TakePicture(CButton* button, const ButtonPictures& pictures, const LayoutProperty& property) {
  const auto take = [&](Look look, const PictureProperties& ids) {
    button->GetLook(look).picture.Take(property, ids.file, ids.package, ids.id);
  };
  take(Look::kNormal, pictures.normal);
  take(Look::kHover, pictures.hover);
  take(Look::kFocus, pictures.focus);
}

void SetStockPictures(CButton* button, uint16_t normal, uint16_t hover) {
  button->GetLook(Look::kNormal).picture.id = normal;
  button->GetLook(Look::kHover).picture.id = hover;
}

}  // namespace

CFieldPicker::CFieldPicker(CView* parent, uint32_t text_color)
    : CResponsiveItem(parent),
      label_(CreateItemLabel(GetContentView(), TextVerticalAlign::kCenter)),
      panel_(CView::Create(GetContentView())),
      layout_(panel_->CreateLayout<CFlowLayout>()),
      field_width_(GuiScaledX(kFieldWidth)),
      field_height_(GuiScaledY(kFieldHeight)) {
  KeepToOneLine(*label_);
  label_->GetView()->SetAutoHeight(true);
  label_->GetView()->SetWidth(kItemLabelWidth);
  ShowTextColor(*label_, text_color);
  panel_->SetVisible(false);

  // In the order in which they flow.
  for (size_t field = 0; field < kFieldCount; ++field) {
    up_buttons_[field] = CreateButton([this, field] { StepByPointer(field, /*up=*/true); });
    SetStockPictures(up_buttons_[field], Pic::kSpinnerUp, Pic::kSpinnerUpHover);
  }
  for (CLabel*& label : field_labels_) {
    label = CreateItemLabel(panel_, TextVerticalAlign::kCenter);
    label->SetHorizontalAlign(TextHorizontalAlign::kCenter);
  }
  for (size_t field = 0; field < kFieldCount; ++field) {
    down_buttons_[field] = CreateButton([this, field] { StepByPointer(field, /*up=*/false); });
    SetStockPictures(down_buttons_[field], Pic::kSpinnerDown, Pic::kSpinnerDownHover);
  }
  set_button_ = CreateButton([this] { Accept(); });
  cancel_button_ = CreateButton([this] { Cancel(); });
}

CButton* CFieldPicker::CreateButton(std::function<void()> action) {
  CButton* button = CreateComponent<CButton>(panel_);
  button->MakePart(std::move(action));
  return button;
}

void CFieldPicker::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  for (const LayoutProperty& property : properties) ApplyProperty(property);
  ApplyItemFont(*this, *label_);
  if (const uint32_t background = GetLook(Look::kNormal).background_color) {
    label_->GetView()->SetBackgroundColor(background);
    for (CView* field : GetFieldViews()) field->SetBackgroundColor(background);
  }
  ApplyMarginsAndSpacings(*layout_);
}

void CFieldPicker::ApplyProperty(const LayoutProperty& property) {
  switch (property.Id()) {
    case Prop::kHorizontalAlign:  // For this control it places the text vertically.
      return label_->SetVerticalAlign(property.As<TextVerticalAlign>());
    case Prop::kLabelX:
      return label_->GetView()->SetX(property.AsInt());
    case Prop::kLabelRightInset:
      return label_->SetRightIndent(property.AsInt());
    case Prop::kFieldWidth:
      field_width_ = property.AsInt();
      return;
    case Prop::kFieldHeight:
      field_height_ = property.AsInt();
      return;
    default:
      for (CButton* button : up_buttons_) TakePicture(button, kUpPictures, property);
      for (CButton* button : down_buttons_) TakePicture(button, kDownPictures, property);
      TakePicture(set_button_, kSetPictures, property);
      TakePicture(cancel_button_, kCancelPictures, property);
  }
}

void CFieldPicker::SetValue(ItemValue value, size_t size) {
  CSetupItem::SetValue(std::move(value), size);
  label_->SetText(GuiValueToText(GetValue(), GetValueType()).value_or(u""));
  if (!open_) FitItemToLabel(*this, *label_);
}

void CFieldPicker::SetState(ItemState state) {
  if (state != ItemState::kNormal) Close();
  CResponsiveItem::SetState(state);
}

void CFieldPicker::UpdateAppearance() {
  if (open_) return;
  uint32_t color = GetState() == ItemState::kDisabled ? GetLook(Look::kDisabled).text_color : 0;
  if (color == 0 && focused_) color = GetLook(Look::kFocus).text_color;
  ShowTextColor(*label_, color != 0 ? color : GetLook(Look::kNormal).text_color);
}

// The panel is exactly three fields wide, which makes the rows of the flow.
void CFieldPicker::LayOutPanel() {
  const int32_t spacing = GuiScaledX(container_.column_spacing);
  const int32_t row_width = 3 * field_width_ + 2 * spacing;
  panel_->SetWidth(GuiScaledX(container_.left) + row_width);
  for (size_t field = 0; field < kFieldCount; ++field) {
    field_labels_[field]->GetView()->SetSize(field_width_, field_height_);
    for (CButton* spinner : {up_buttons_[field], down_buttons_[field]}) {
      spinner->GetView()->SetSize(field_width_, GuiScaledY(kSpinnerHeight));
      spinner->SetState(ItemState::kNormal);
    }
  }
  for (CButton* button : {set_button_, cancel_button_}) {
    button->GetView()->SetSize((row_width - spacing) / 2, field_height_);
  }
  StyleTextButton(*set_button_,
                  GuiFrontEnd.GuiPickerTexts.set ? GuiFrontEnd.GuiPickerTexts.set() : u"Set");
  StyleTextButton(*cancel_button_, GuiFrontEnd.GuiPickerTexts.cancel
                                       ? GuiFrontEnd.GuiPickerTexts.cancel()
                                       : u"Cancel");
  panel_->ArrangeChildren();
  panel_->SetHeight(layout_->GetContentHeight());
}

// "Set" and "Cancel" wear the picker's own fill and frame, so that they read as buttons.
void CFieldPicker::StyleTextButton(CButton& button, std::u16string_view text) {
  for (const Look look : {Look::kNormal, Look::kFocus, Look::kDisabled, Look::kHover}) {
    ItemLook& own = button.GetLook(look);
    own.text_color = GetLook(look).text_color;
    own.fill_color = GetLook(look).fill_color;
    own.frame_color = GetLook(look).frame_color;
  }
  button.GetLook(Look::kHoverFocus) = button.GetLook(Look::kFocus);
  button.GetLook(Look::kNormal).background_color = GetLook(Look::kNormal).background_color;
  button.GetView()->SetFilled(true);
  button.GetView()->SetBordered(true);
  ApplyItemFont(*this, *button.GetLabel());

  button.GetLabel()->GetView()->SetVerticalAlign(ViewAlign::kCentre);
  button.SetLabelText(text);
  // Centred, as a word of any language has a width of its own.
  CView* label = button.GetLabel()->GetView();
  label->SetX(std::max(0, (button.GetContentView()->GetWidth() - label->GetWidth()) / 2));
  button.SetState(ItemState::kNormal);
}

std::array<CView*, CFieldPicker::kFieldCount> CFieldPicker::GetFieldViews() const {
  return {field_labels_[0]->GetView(), field_labels_[1]->GetView(), field_labels_[2]->GetView()};
}

std::array<CView*, CFieldPicker::kFieldCount + 2> CFieldPicker::GetPanelViews() const {
  const auto fields = GetFieldViews();
  return {fields[0], fields[1], fields[2], set_button_->GetView(), cancel_button_->GetView()};
}

void CFieldPicker::Open() {
  if (!IsInteractive() || !GetValue()) return;
  open_ = true;
  NotifyPickerShown(true);

  fields_ = ReadFields(GetValue().AsTime());
  ShowFields();
  LayOutPanel();
  label_->GetView()->SetVisible(false);
  panel_->SetVisible(true);
  GetView()->SetHeight(panel_->GetHeight() + 2 * vertical_padding_);

  InsertFocusables(GetView(), GetPanelViews());
  FocusField(0);

  // Once its row has grown, the page can bring the whole panel into view.
  CEventDelegateQueue::Instance().Run();
  CInputManager::Instance().SetLastFocusedView(GetView());
  GetView()->SendCommandToAncestor(GuiCommand::kRevealFocus);
}

void CFieldPicker::Close() {
  if (!std::exchange(open_, false)) return;
  panel_->SetVisible(false);
  label_->GetView()->SetVisible(true);
  FitItemToLabel(*this, *label_);
  CInputManager::Instance().SetFocus(GetView());
  RemoveFocusables(GetPanelViews());
  NotifyPickerShown(false);
}

void CFieldPicker::NotifyPickerShown(bool open) { Notify(on_picker_shown, open); }

// The text stays as it is until the front end confirms the value by binding it.
void CFieldPicker::Accept() {
  EFI_TIME time = GetValue().AsTime();
  WriteFields(fields_, time);
  CSetupItem::SetValue(ItemValue::FromTime(time));
  Notify(on_changed, time);
  Close();
}

void CFieldPicker::Cancel() {
  Notify(on_cancelled);
  Close();
}

void CFieldPicker::Step(size_t field, bool up) {
  const FieldRange range = GetRange(field, fields_);
  int32_t& value = fields_[field];
  if (up) {
    value = value >= range.last ? range.first : value + 1;
  } else {
    value = value <= range.first ? range.last : value - 1;
  }
  // Another month or year may be too short for the day.
  fields_[0] = std::min(fields_[0], GetRange(0, fields_).last);
  ShowFields();
}

// A spinner's field becomes the highlighted one, so that the arrow keys go on where the mouse was.
void CFieldPicker::StepByPointer(size_t field, bool up) {
  Step(field, up);
  FocusField(field);
}

void CFieldPicker::ShowFields() {
  for (size_t field = 0; field < kFieldCount; ++field) {
    field_labels_[field]->SetText(LibFormat(GetFormat(field), fields_[field]));
  }
}

void CFieldPicker::FocusField(size_t field) {
  focused_field_ = field;
  for (size_t i = 0; i < kFieldCount; ++i) {
    field_labels_[i]->GetView()->SetShadow(i == field);
    ShowTextColor(*field_labels_[i], GetLook(Look::kNormal).text_color);
  }
  ShowTextColor(*field_labels_[field], GetLook(Look::kFocus).text_color);
  CInputManager::Instance().SetFocus(field_labels_[field]->GetView());
}

bool CFieldPicker::OnKey(ActionCode code) {
  if (!open_) {
    if (code != ActionCode::kSelect) return CSetupItem::OnKey(code);
    Open();
    return true;
  }
  switch (code) {
    case ActionCode::kLeft:
    case ActionCode::kRight:
    case ActionCode::kUp:
    case ActionCode::kDown:
      return OnArrow(code);
    case ActionCode::kSelect:
      Accept();
      return true;
    case ActionCode::kAbort:
      Close();
      return true;
    case ActionCode::kTab:
      return OnTab();
    case ActionCode::kHome:
    case ActionCode::kEnd:
      // The page is about to move the focus, and nothing would close the panel after that.
      Close();
      return false;
    default:
      return false;
  }
}

// Left and Right move along the fields, or between "Set" and "Cancel"; Up and Down step the
// highlighted field from either place.
bool CFieldPicker::OnArrow(ActionCode code) {
  CView* focused = FindFocusable(FocusDirection::kFocused);
  if (!focused) return false;
  const auto fields = GetFieldViews();
  const auto field = std::ranges::find(fields, focused);
  const bool on_field = field != fields.end();
  const bool on_button = focused == set_button_->GetView() || focused == cancel_button_->GetView();
  if (!on_field && !on_button) return true;
  if (on_field) FocusField(static_cast<size_t>(field - fields.begin()));

  const bool sideways = code == ActionCode::kLeft || code == ActionCode::kRight;
  if (!sideways) {
    Step(focused_field_, code == ActionCode::kUp);
  } else if (on_button) {
    CButton* other = focused == set_button_->GetView() ? cancel_button_ : set_button_;
    CInputManager::Instance().SetFocus(other->GetView());
  } else {
    const size_t by = code == ActionCode::kLeft ? kFieldCount - 1 : 1;
    FocusField((focused_field_ + by) % kFieldCount);
  }
  return true;
}

// Tab walks the fields, "Set" and "Cancel"; past "Cancel" the panel closes and the page moves on.
bool CFieldPicker::OnTab() {
  const auto views = GetPanelViews();
  const auto focused = std::ranges::find(views, FindFocusable(FocusDirection::kFocused));
  const size_t next = focused == views.end() ? 0 : static_cast<size_t>(focused - views.begin()) + 1;
  if (next >= views.size()) {
    Close();
    return false;
  }
  if (next < kFieldCount) {
    FocusField(next);
  } else {
    CInputManager::Instance().SetFocus(views[next]);
  }
  return true;
}

// A click opens the picker, as Enter does. On an open one a click on a field highlights it; the
// labels take no pointer, so the click lands on the picker.
void CFieldPicker::OnClick(const PointerEvent& event) {
  if (!open_) return Open();
  const auto fields = GetFieldViews();
  const int32_t x = GetView()->GetScreenX() + event.x;
  const int32_t y = GetView()->GetScreenY() + event.y;
  for (size_t field = 0; field < kFieldCount; ++field) {
    const CView* view = fields[field];
    const bool hit = event.hit && (event.hit == view || event.hit->IsDescendantOf(view));
    const bool inside = x >= view->GetScreenX() && x < view->GetScreenX() + view->GetWidth() &&
                        y >= view->GetScreenY() && y < view->GetScreenBottom();
    if (hit || (event.hit == GetView() && inside)) return FocusField(field);
  }
}

void CFieldPicker::OnPointerUpOutside(const PointerEvent& event) {
  if (event.hit && event.hit != GetView() && !event.hit->IsDescendantOf(GetView())) Close();
}

// A click between the buttons lands on the picker itself; the focus belongs on the field.
void CFieldPicker::OnFocusGained() {
  CResponsiveItem::OnFocusGained();
  if (open_) FocusField(focused_field_);
}

void CFieldPicker::OnCommand(GuiCommand command) {
  const std::optional<ActionCode> key = KeyOfCommand(command);
  if (open_ && key) {
    if (!OnKey(*key)) GetView()->SendCommandToAncestor(command);
    return;
  }
  CResponsiveItem::OnCommand(command);
}

void CFieldPicker::OnWidthChanged() {
  CControl::OnWidthChanged();
  FitLabelWidth(*this, *label_);
}
