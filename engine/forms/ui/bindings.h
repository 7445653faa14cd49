// Objects that tie a key, or an area of the screen, to their callback.
#pragma once

#include "engine/core/screen/screen_draw.h"
#include "engine/forms/hot_keys.h"
#include "engine/forms/ui/object_base.h"

class HotKeyObject : public ObjectBase {
 public:
  void Initialize(const HotKeyEntry& entry);
  EFI_STATUS HandleAction(ActionObject& action) override;

 private:
  DialogKeyEntry key_;
};

struct HotClickEntry {
  ScreenRect area;
  void (*handler)(const ActionMouseData& mouse) = nullptr;
  uint32_t flag = 0;
};

// Takes any mouse event in its area, unless the page on show is modal.
class HotClickObject : public ObjectBase {
 public:
  void Initialize(const HotClickEntry& entry) { area_ = entry.area; }
  EFI_STATUS HandleAction(ActionObject& action) override;

 private:
  ScreenRect area_;
};
