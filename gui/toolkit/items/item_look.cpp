#include "gui/toolkit/items/item_look.h"

#include "gui/toolkit/views/view.h"

void ItemPicture::Set(const EFI_GUID& source, uint16_t image_id) {
  if (image_id == 0) {
    file = source;
  } else {
    package = source;
    id = image_id;
  }
}

bool ItemPicture::Take(const LayoutProperty& property, Prop file_id, Prop package_id,
                       Prop image_id) {
  const Prop given = property.Id();
  if (given == file_id) file = property.AsGuid();
  if (given == package_id) package = property.AsGuid();
  if (given == image_id) id = property.AsImageId();
  return given == file_id || given == package_id || given == image_id;
}

bool ItemPicture::ShowOn(CView* view) const {
  if (!Exists()) return false;
  view->SetShowImage(true);
  view->SetImageResource(file.value_or(package), file ? 0 : id);
  return true;
}
