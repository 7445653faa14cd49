#include "engine/forms/ui/bindings.h"

#include "engine/core/setup_data/setup_data.h"
#include "engine/forms/text_mode/application.h"
#include "engine/forms/text_mode/page_object.h"

namespace {

bool PageTakesClicks() {
  if (!EngineForms().CurrentApplication) return false;
  const PageObject* page = ApplicationCurrentPage(*EngineForms().CurrentApplication);
  return page && !PageIsModal(page->page_id);
}

}  // namespace

void HotKeyObject::Initialize(const HotKeyEntry& entry) {
  key_ = {entry.key.ScanCode, entry.key.UnicodeChar, entry.shift_state};
}

EFI_STATUS HotKeyObject::HandleAction(ActionObject& action) {
  if (!action.Matches(key_)) return EFI_UNSUPPORTED;
  Report();
  action.ClearAction();
  return EFI_SUCCESS;
}

EFI_STATUS HotClickObject::HandleAction(ActionObject& action) {
  const ActionMouseData& mouse = action.mouse;
  const bool inside = mouse.column >= area_.left && mouse.column <= area_.right &&
                      mouse.row >= area_.top && mouse.row <= area_.bottom;
  if (!action.IsMouse() || !inside || !PageTakesClicks()) return EFI_UNSUPPORTED;
  Report();
  action.ClearAction();
  return EFI_SUCCESS;
}
