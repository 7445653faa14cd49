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

bool ItemPicture::ShowOn(CView* view) const {
  if (!Exists()) return false;
  view->SetShowImage(true);
  view->SetImageResource(file.value_or(package), file ? 0 : id);
  return true;
}
