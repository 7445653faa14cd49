/*
 * Draws a link to another page and follows it when it is selected. Follow reports the jump to the
 * owner first, and only then runs the driver's callback and any special action, either of which
 * can end the sequence early.
 */
#include "engine/forms/text_mode/controls/submenu_control.h"

#include "engine/core/boot/special_actions.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/ui/cell_text.h"

const ControlMethods SubmenuControlMethods = {CreateControl<SubmenuControl>};

EFI_STATUS SubmenuControl::DrawItem(uint8_t attribute) {
  constexpr std::u16string_view kMark = u"► ";
  ScreenDrawText(CellsLess(column_, kMark.size()), row_, attribute, kMark);
  DrawText(column_, width_, height_ > 1 ? Prompt() : Ellipsize(Prompt(), width_), attribute);
  return EFI_SUCCESS;
}

EFI_STATUS SubmenuControl::OnAction(ActionObject& action) {
  if (action.IsTimer()) return RefreshText();
  if (!IsEditable() || !IsSelectedBy(action)) return EFI_UNSUPPORTED;
  Follow();
  return EFI_SUCCESS;
}

void SubmenuControl::Follow() {
  // The copy stays readable whatever becomes of record_, which is read again only after Survives
  // has agreed. A callback error other than EFI_UNSUPPORTED reports a jump back to the link's own
  // page.
  ControlRecord link = record_;
  GoTo(link.target_page_id);
  if (link.Has(kControlCallback)) {
    const EFI_STATUS status =
        ControlInvokeCallback(link, link.question_id, EngineAction::kChanging);
    if (!Survives(link)) return;
    if (status != EFI_SUCCESS && status != EFI_UNSUPPORTED) return GoTo(link.page_id);
  }
  if (ControlRunSpecialAction(link) || !Survives(link)) return;
  if (link.target_page_id != record_.target_page_id) GoTo(link.target_page_id);
}

void SubmenuControl::GoTo(PageId page) {
  Report({.kind = ControlCallbackData::Kind::kGoto, .page = page});
}
