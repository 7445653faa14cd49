#include "gui/toolkit/items/item_callback.h"

#include "platform/base/ref.h"

void CItemCallback::Release() {
  if (--references_ == 0) delete this;
}

void CItemCallback::Invoke(uint32_t argument) {
  const Ref<CItemCallback> keep_alive = this;
  action_(argument);
}
