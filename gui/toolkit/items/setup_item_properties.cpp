// The layout properties that every item understands.
#include "gui/toolkit/items/setup_item.h"

namespace {

// The properties that fill in one look.
struct LookProperties {
  Look look;
  Prop text_color, background, fill_color, frame_color;
  Prop picture, picture_package, picture_file;
  Prop icon, icon_package;
};

constexpr LookProperties kLookProperties[] = {
    {Look::kNormal, Prop::kTextColor, Prop::kBackground, Prop::kFillColor, Prop::kFrameColor,
     Prop::kPicture, Prop::kPicturePackage, Prop::kPictureFile, Prop::kIcon, Prop::kIconPackage},
    {Look::kFocus, Prop::kFocusTextColor, Prop::kFocusBackground, Prop::kFocusFillColor,
     Prop::kFocusFrameColor, Prop::kFocusPicture, Prop::kFocusPicturePackage,
     Prop::kFocusPictureFile, Prop::kFocusIcon, Prop::kFocusIconPackage},
    {Look::kDisabled, Prop::kDisabledTextColor, Prop::kDisabledBackground, Prop::kDisabledFillColor,
     Prop::kDisabledFrameColor, Prop::kNone, Prop::kNone, Prop::kNone, Prop::kDisabledIcon,
     Prop::kDisabledIconPackage},
    {Look::kHover, Prop::kHoverTextColor, Prop::kHoverBackground, Prop::kHoverFillColor,
     Prop::kHoverFrameColor, Prop::kHoverPicture, Prop::kHoverPicturePackage,
     Prop::kHoverPictureFile, Prop::kHoverIcon, Prop::kHoverIconPackage},
    {Look::kHoverFocus, Prop::kHoverFocusTextColor, Prop::kHoverFocusBackground,
     Prop::kHoverFocusFillColor, Prop::kHoverFocusFrameColor, Prop::kHoverFocusPicture,
     Prop::kHoverFocusPicturePackage, Prop::kHoverFocusPictureFile, Prop::kHoverFocusIcon,
     Prop::kHoverFocusIconPackage},
};

void ApplyToLook(const LayoutProperty& property, const LookProperties& ids, ItemLook& look) {
  const Prop id = property.Id();
  if (id == ids.text_color) look.text_color = property.AsColor();
  if (id == ids.background) look.background_color = property.AsColor();
  if (id == ids.fill_color) look.fill_color = property.AsColor();
  if (id == ids.frame_color) look.frame_color = property.AsColor();
  look.picture.Take(property, ids.picture_file, ids.picture_package, ids.picture);
  look.icon.Take(property, Prop::kNone, ids.icon_package, ids.icon);
}

void ApplyToView(const LayoutProperty& property, CView* view, CView* content) {
  switch (property.Id()) {
    case Prop::kX:
      return view->SetX(property.AsInt());
    case Prop::kY:
      return view->SetY(property.AsInt());
    case Prop::kWidth:
      return view->SetWidth(property.AsInt());
    case Prop::kHeight:
      return view->SetHeight(property.AsInt());
    case Prop::kTextColor:
      return view->SetForegroundColor(property.AsColor());
    case Prop::kBackground:
      return view->SetBackgroundColor(property.AsColor());
    case Prop::kMarginX:
      view->SetMarginX(property.AsInt());
      content->SetMarginX(property.AsInt());
      return content->SetX(property.AsInt());
    case Prop::kMarginY:
      view->SetMarginY(property.AsInt());
      content->SetMarginY(property.AsInt());
      return content->SetY(property.AsInt());
    case Prop::kAlpha:
      return view->SetAlpha(property.As<uint8_t>());
    case Prop::kAutoHeight:
      return view->SetAutoHeight(property.AsBool());
    case Prop::kAutoWidth:
      return view->SetAutoWidth(property.AsBool());
    case Prop::kAutoSize:
      return view->SetAutoSize(property.AsBool());
    case Prop::kFocusable:
      return view->SetFocusable(property.AsBool());
    case Prop::kTracksActiveLeaf:
      return view->SetTracksActiveLeaf(property.AsBool());
    case Prop::kBordered:
      return view->SetBordered(property.AsBool());
    case Prop::kFilled:
      return view->SetFilled(property.AsBool());
    case Prop::kShadow:
      return view->SetShadow(property.AsBool());
    case Prop::kForwardKeysToNext:
      return view->SetForwardKeysToNext(property.AsBool());
    default:
      return;
  }
}

void ApplyToContainer(const LayoutProperty& property, ContainerParameters& container) {
  const Prop id = property.Id();
  if (id == Prop::kDirection) container.direction = property.As<ContainerDirection>();
  if (id == Prop::kExtraCrossSize) container.extra_cross_size = property.AsInt();
  if (id == Prop::kLayoutLeft) container.left = property.AsInt();
  if (id == Prop::kLayoutTop) container.top = property.AsInt();
  if (id == Prop::kColumnSpacing) container.column_spacing = property.AsInt();
  if (id == Prop::kRowSpacing) container.row_spacing = property.AsInt();
  if (id == Prop::kStartOffset) container.start_offset = property.AsInt();
  if (id == Prop::kSpacing) container.spacing = property.AsInt();
}

}  // namespace

void CSetupItem::ApplyLayoutProperties(LayoutProperties properties) {
  FreeLayoutStrings();
  for (const LayoutProperty& property : properties) {
    if (property.Id() == Prop::kNone) break;
    ApplyLookProperty(property);
    ApplyItemProperty(property);
    ApplyToContainer(property, container_);
    ApplyToView(property, GetView(), GetContentView());
  }
}

void CSetupItem::FreeLayoutStrings() {
  name_.reset();
  font_.reset();
  for (const LookProperties& ids : kLookProperties) {
    if (ids.picture_file != Prop::kNone) GetLook(ids.look).picture.file.reset();
  }
}

// The view is left with the picture that was named last; classes with looks choose again.
void CSetupItem::ApplyLookProperty(const LayoutProperty& property) {
  const Prop id = property.Id();
  for (const LookProperties& ids : kLookProperties) {
    ItemLook& look = GetLook(ids.look);
    ApplyToLook(property, ids, look);
    if (id == ids.picture_file) {
      GetView()->SetImageResource(property.AsGuid(), 0);
    } else if ((id == ids.picture || id == ids.picture_package) && look.picture.id != 0) {
      GetView()->SetImageResource(look.picture.package, look.picture.id);
    }
  }
}

void CSetupItem::ApplyItemProperty(const LayoutProperty& property) {
  const Prop id = property.Id();
  if (id == Prop::kName) name_ = property.AsGuid();
  if (id == Prop::kFont) font_ = property.AsGuid();
  if (id == Prop::kFontSize) font_size_ = property.AsInt();
  if (id == Prop::kHorizontalAlign) horizontal_align_ = property.AsUint();
  if (id == Prop::kActiveMarkTextColor) active_mark_text_color_ = property.AsColor();
}
